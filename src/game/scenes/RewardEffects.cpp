#include <cmath>
#include <numbers>

#include <engine/core/Scene.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/ui/UIImage.hpp>
#include <game/art/Art.hpp>
#include <game/art/IconArt.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/RewardEffects.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/tools/CoinCounter.hpp>
#include <game/tools/InGameGUI.hpp>
#include <game/tools/TrashFlight.hpp>

namespace game {

namespace {

using engine::Ref;

// Over the popups (to 23) and the store (to 32), so that a payout is seen over the screen that
// brought it.
constexpr int kFlyingCoinOrder = 40;
constexpr int kFlyingCoins = 8;
constexpr engine::Color kWhite{1, 1, 1, 1};

void buildCoinCounter(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                      GameHud& hud) {
    engine::GameObject& flights = ui::element(scene, "CoinFlights", canvas, {0, 0});
    auto& counter = flights.addComponent<CoinCounter>();
    counter.label = hud.display->coinsText;
    counter.counterIcon = Ref<engine::GameObject>(hud.coin->gameObject());
    for (int i = 0; i < kFlyingCoins; ++i) {
        engine::GameObject& coin = ui::element(scene, "FlyingCoin", flights.transform(), {0, 0});
        counter.coins.emplace_back(ui::addImage(coin, art.coinIcon, kWhite, kFlyingCoinOrder));
        coin.setActive(false);
    }
    hud.display->coinCounter = Ref<CoinCounter>(counter);
}

// The can's gulp: the open lid falls shut, then rebounds twice, less each time, while the can
// squashes and springs back.
void addEatClip(engine::GameObject& can, engine::GameObject& lid) {
    can.addComponent<engine::ClipAnimation>().clips["eat"] = {
        0.5, [lid = Ref<engine::GameObject>(lid)](engine::GameObject& object, float t) {
            constexpr float kShut = 0.2f;
            constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
            float angle = 0.0f, bounce = 0.0f;
            if (t < kShut) {
                const float u = t / kShut;
                angle = TrashFlight::kLidOpen * (1.0f - u * u);
            } else {
                const float w = (t - kShut) / (1.0f - kShut);
                angle = 0.3f * TrashFlight::kLidOpen * std::abs(std::sin(kTurn * w)) * (1.0f - w) *
                        (1.0f - w);
                bounce = std::sin(kTurn * w) * (1.0f - w);
            }
            if (lid) {
                lid->transform().localEulerAngles.z = angle;
            }
            object.transform().localScale = {1.0f + 0.2f * bounce, 1.0f - 0.2f * bounce, 1.0f};
        }};
}

void buildTrashFlight(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                      GameHud& hud) {
    engine::GameObject& can = *hud.trashIcon;
    auto* canImage = can.getComponent<engine::UIImage>();
    canImage->sprite = art.trashCan;
    // The lid stands at its hinge, so that it turns there; drawn after the flying dice.
    const glm::vec2 hinge = (art::kTrashLidHinge - 0.5f) * art.trashLid->size;
    engine::GameObject& lid = ui::element(scene, "Lid", can.transform(), hinge);
    lid.transform().localPosition.z = -1.0f;
    ui::addImage(lid, art.trashLid, kWhite, canImage->sortingOrder);
    addEatClip(can, lid);

    // Drawn with the can and after it (made later, at the same depth): over the can, under the lid.
    engine::GameObject& root = ui::element(scene, "TrashFlight", canvas, {0, 0});
    auto& flight = root.addComponent<TrashFlight>();
    flight.can = Ref<engine::GameObject>(can);
    flight.lid = Ref<engine::GameObject>(lid);
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& ghost = ui::element(scene, "TrashedDie", root.transform(), {0, 0});
        flight.ghosts.emplace_back(
            ui::addImage(ghost, art.diceFaces[0], kWhite, canImage->sortingOrder));
        ghost.setActive(false);
    }
    hud.display->trashFlight = Ref<TrashFlight>(flight);
}

}  // namespace

void buildRewardEffects(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                        GameHud& hud) {
    buildCoinCounter(scene, canvas, art, hud);
    buildTrashFlight(scene, canvas, art, hud);
}

}  // namespace game
