#include <array>

#include <engine/core/Scene.hpp>
#include <engine/math/Ease.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/StorePages.hpp>
#include <game/scenes/StoreScreen.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/screens/SliderController.hpp>
#include <game/screens/Store.hpp>

namespace game {

using engine::Ref;

namespace {

using Align = engine::TextRenderer::Align;

// Drawing orders: above the popups (20 to 24), so that it covers the game-over popup.
constexpr int kBlockerOrder = 30;
constexpr int kCardOrder = 31;
// Where the panel waits: far enough below that no part of it shows on a screen of any shape.
constexpr float kAwayY = -3000.0f;
// The offer and the close button are pressed on a band taller than their pills, up to their
// neighbours: the tall card is shrunk most on a phone held sideways.
constexpr float kTallHit = 170;
// The paged view's size and place on the card.
constexpr glm::vec2 kPagesSize{760.0f, 420.0f};
constexpr float kPagesY = -20.0f;
constexpr float kCloseScale = 0.9f;

// The panel slides in from below and back out; while it is out of view its face (the card and
// everything on it) is switched off, so that a closed store costs nothing to draw or update.
void addClips(engine::GameObject& panel, engine::GameObject& face) {
    // The animation sits on the panel, so switching the face off leaves the object that plays the
    // clips active.
    auto& animation = panel.addComponent<engine::ClipAnimation>();
    const auto place = [](engine::GameObject& object, float y) {
        object.transform().localPosition.y = y;
    };
    const engine::Ref<engine::GameObject> shown(face);
    animation.clips["open"] = {
        0.35, [place, shown](engine::GameObject& object, float t) {
            if (shown) {
                shown->setActive(true);
            }
            // The ease runs from 0 to 1, so y goes from -3000 to 0; at t = 0.5 OutQuad gives 0.75
            // and the panel is already at -750.
            place(object, kAwayY * (1.0f - engine::applyEase(engine::Ease::OutQuad, t)));
        }};
    animation.clips["O2"] = {0.3, [place, shown](engine::GameObject& object, float t) {
                                 place(object, kAwayY * engine::applyEase(engine::Ease::InQuad, t));
                                 // The face goes off only on the step that reaches the end, with
                                 // the panel back at -3000; any earlier and the card would vanish
                                 // in mid-slide.
                                 if (shown && t >= 1.0f) {
                                     shown->setActive(false);
                                 }
                             }};
    animation.defaultClip = "open";
}

}  // namespace

Store& buildStoreScreen(engine::Scene& scene, engine::Transform& canvas, const art::Art& art) {
    engine::GameObject& root = scene.createObject("Store", &canvas);
    engine::GameObject& blocker =
        layout::pressBlocker(scene, root.transform(), art.dimmer, kBlockerOrder);
    engine::GameObject& panel = ui::element(scene, "StorePanel", root.transform(), {0, kAwayY});
    engine::GameObject& card = ui::element(scene, "Face", panel.transform(), {0, 0});
    ui::addImage(card, art.storeCard, {1, 1, 1, 1}, kCardOrder);
    addClips(panel, card);
    engine::Transform& face = card.transform();

    engine::TextRenderer& title =
        layout::label(scene, face, "Title", {0, 540},
                      {76, art::Palette::textStrong, Align::Center, kCardOrder + 1, 780});

    engine::Button& reward =
        layout::iconButton(scene, face, "RewardOffer", {0, 390}, art.listButton,
                           art::Palette::accent, art.playIcon, -250, kCardOrder + 1);
    reward.gameObject().getComponent<engine::UIRect>()->size.y = kTallHit;
    // A long offer takes a second line in the pill before it is drawn smaller.
    constexpr std::array<layout::Caption, 1> kOffer = {
        {{"Label", 0, "reward_offer", "Watch an ad for 100 coins"}}};
    layout::captionRow(scene, reward.transform(), "Offer", {-170, 4},
                       {46, {1, 1, 1, 1}, Align::Left, kCardOrder + 2, 460}, kOffer, false);

    layout::label(scene, face, "ToolsTitle", {0, 230},
                  {50, art::Palette::textStrong, Align::Center, kCardOrder + 1, 780}, "tools",
                  "How the tools work");
    engine::GameObject& pages = ui::element(scene, "Pages", face, {0, kPagesY});
    SliderController& slider = buildStorePages(scene, pages.transform(), art, kPagesSize);
    engine::TextRenderer& swipeHint =
        layout::label(scene, face, "SwipeHint", {0, -335},
                      {38, art::Palette::textSoft, Align::Center, kCardOrder + 1, 780}, "swipe",
                      "Swipe for more");
    slider.moreHint = engine::Ref<engine::GameObject>(swipeHint.gameObject());

    // The rewarded offer is the store's main action; closing is a quieter, smaller button.
    engine::Button& close = layout::quietButton(scene, face, "StoreClose", {0, -500}, art.button,
                                                art.closeIcon, -120, kCardOrder + 1);
    close.transform().localScale = {kCloseScale, kCloseScale, 1.0f};
    close.gameObject().getComponent<engine::UIRect>()->size.y = kTallHit;
    layout::label(scene, close.transform(), "Label", {30, 4},
                  {56, art::Palette::textStrong, Align::Center, kCardOrder + 2, 220}, "close",
                  "Close");

    auto& store = root.addComponent<Store>();
    store.storeText = Ref<engine::TextRenderer>(title);
    store.animation = Ref<engine::ClipAnimation>(panel.getComponent<engine::ClipAnimation>());
    store.closeButton = Ref<engine::Button>(close);
    store.rewardButton = Ref<engine::Button>(reward);
    store.blocker = Ref<engine::GameObject>(blocker);
    blocker.setActive(false);
    card.setActive(false);
    return store;
}

}  // namespace game
