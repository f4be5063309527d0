/*
 * Registers the factory that turns an empty object into the advertising carrier: a canvas with a
 * dimmer, an interstitial card, a rewarded card and a banner, plus the AdmobManager that works
 * with an ad service. The build functions create the pictures, texts and buttons and leave
 * references to them in one HouseAdCards component, through which the house ad service reaches
 * them. The dimmer, both cards and the banner are switched off once built, so nothing shows until
 * other code activates it. The ad settings are copied into the manager last.
 */
#include <array>
#include <string_view>

#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/board/GameManager.hpp>
#include <game/scenes/AdManagerTemplate.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/GameSettings.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/scenes/WideCanvas.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/services/HouseAdCards.hpp>
#include <game/services/HouseAdsService.hpp>

namespace game {

namespace {

using engine::Ref;
using Align = engine::TextRenderer::Align;
namespace Palette = art::Palette;

// Over every screen of the game (the store is drawn at 30 to 32).
constexpr int kDimmerOrder = 100;
constexpr int kCardOrder = 101;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr float kTextWidth = 740.0f;
// Narrower: the title stays clear of the close button in the corner.
constexpr float kTitleWidth = 640.0f;

// Turns the configured name into a position through its index in kBannerAdPositions. The local
// array must therefore keep the same order and length as that list: a name added or moved there
// needs the same change here. A name that is not found gives Bottom.
engine::ads::AdPosition bannerPosition(std::string_view name) {
    using engine::ads::AdPosition;
    constexpr std::array<AdPosition, 7> positions{
        AdPosition::Top,        AdPosition::Bottom,      AdPosition::TopLeft, AdPosition::TopRight,
        AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center};
    for (std::size_t i = 0; i < kBannerAdPositions.size(); ++i) {
        if (kBannerAdPositions[i] == name) {
            return positions[i];
        }
    }
    return AdPosition::Bottom;
}

// A picture on a card, `size` reference pixels wide whatever the sprite's own units.
void picture(engine::Scene& scene, engine::Transform& face, const char* name, glm::vec2 position,
             const engine::SpriteRef& sprite, float size, engine::Color color = kWhite) {
    engine::GameObject& object = ui::element(scene, name, face, position);
    // One factor from the width serves both axes, so the height follows the sprite's proportions:
    // a sprite 200 units wide asked for at 130 is scaled by 0.65. The sprite's width must not be
    // zero.
    const float scale = size / sprite->size.x;
    object.transform().localScale = {scale, scale, 1.0f};
    ui::addImage(object, sprite, color, kCardOrder + 1);
}

// What both cards share: the card, the "Ad" mark, the title, the call to action and the close
// button in the top corner.
struct CardParts {
    engine::GameObject* face = nullptr;
    engine::Button* close = nullptr;
    engine::GameObject* closeIcon = nullptr;
    engine::Button* action = nullptr;
    engine::TextRenderer* title = nullptr;
};

// Builds the frame common to the interstitial and the rewarded card and returns plain pointers to
// the parts, which the callers turn into Refs on HouseAdCards. The card's picture is at order 101,
// its contents start at 102, and the button icons and the action's label lie at 103. The face is
// returned inactive; callers go on adding children to it in that state.
CardParts buildCard(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                    const char* name, const char* titleKey, const char* title) {
    CardParts parts;
    parts.face = &ui::element(scene, name, canvas, {0, 0});
    ui::addImage(*parts.face, art.card, kWhite, kCardOrder);
    // Whole on a screen lower than the card (a phone held sideways).
    parts.face->addComponent<engine::UIAnchor>().fitSize = art.card->size + glm::vec2(40.0f);
    engine::Transform& face = parts.face->transform();

    layout::label(scene, face, "AdMark", {-360, 420},
                  {38, Palette::textSoft, Align::Left, kCardOrder + 1, 200}, "ad_mark", "Ad");
    parts.title = &layout::label(
        scene, face, "Title", {0, 300},
        {64, Palette::textStrong, Align::Center, kCardOrder + 1, kTitleWidth}, titleKey, title);

    // iconButton() hands the icon's image out through this pointer, so that the cross can be
    // hidden without hiding the button under it.
    engine::UIImage* icon = nullptr;
    parts.close = &layout::iconButton(scene, face, "AdClose", {345, 405}, art.roundButton,
                                      Palette::secondary, art.closeIcon, 0, kCardOrder + 1, &icon);
    // 0.85 of the round button: at least 44 points across on a phone 390 points wide.
    parts.close->transform().localScale = {0.85f, 0.85f, 1.0f};
    parts.closeIcon = &icon->gameObject();

    parts.action = &layout::iconButton(scene, face, "AdAction", {0, -310}, art.listButton,
                                       Palette::accent, art.moreGamesIcon, -250, kCardOrder + 1);
    layout::label(scene, parts.action->transform(), "Label", {30, 4},
                  {52, kWhite, Align::Center, kCardOrder + 2, 440}, "ad_action",
                  "See the game page");
    parts.face->setActive(false);
    return parts;
}

// The interstitial: a tip about the bomb, three 7s becoming a bomb.
void buildInterstitial(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                       HouseAdCards& cards) {
    const CardParts parts =
        buildCard(scene, canvas, art, "InterstitialAd", "ad_tip_title", "Did you know?");
    engine::Transform& face = parts.face->transform();
    // Faces are indexed from 0, so the die showing 7 is at index 6.
    const engine::SpriteRef& seven = art.diceFaces[6];
    // The three dice are 130 wide and 135 apart, which leaves a gap of 5 between neighbours.
    picture(scene, face, "Seven1", {-300, 130}, seven, 130);
    picture(scene, face, "Seven2", {-165, 130}, seven, 130);
    picture(scene, face, "Seven3", {-30, 130}, seven, 130);
    picture(scene, face, "Arrow", {110, 130}, art.tipArrow, 90, Palette::accent);
    picture(scene, face, "Bomb", {260, 130}, art.bombToken, 160);
    layout::label(scene, face, "Line1", {0, -40},
                  {50, Palette::textStrong, Align::Center, kCardOrder + 1, kTextWidth},
                  "ad_tip_line1", "Three 7s merge into a bomb.");
    layout::label(scene, face, "Line2", {0, -120},
                  {44, Palette::textSoft, Align::Center, kCardOrder + 1, kTextWidth},
                  "ad_tip_line2", "Drag it onto the board to clear a row.");

    // The locked close button counts down in place of its cross.
    engine::TextRenderer& countdown =
        layout::label(scene, parts.close->transform(), "Countdown", {0, 0},
                      {72, kWhite, Align::Center, kCardOrder + 2, 120});
    cards.interstitialFace = Ref<engine::GameObject>(parts.face);
    cards.interstitialClose = Ref<engine::Button>(parts.close);
    // The cross and the countdown both sit at the centre of the close button, so HouseAdCards gets
    // each of them and can show one without the other. The countdown is the button's child and
    // shares its 0.85 scale.
    cards.interstitialCloseIcon = Ref<engine::GameObject>(parts.closeIcon);
    cards.interstitialAction = Ref<engine::Button>(parts.action);
    cards.interstitialCountdown = Ref<engine::TextRenderer>(countdown);
}

// The rewarded card: a ring that empties over the seconds to the reward, the seconds in it.
void buildRewarded(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                   HouseAdCards& cards) {
    const CardParts parts = buildCard(scene, canvas, art, "RewardedAd", "ad_reward_title",
                                      "Watch to the end for 100 coins");
    engine::Transform& face = parts.face->transform();
    picture(scene, face, "RingBack", {0, 70}, art.countdownRing, 300, Palette::boardCellShade);
    engine::GameObject& ring = ui::element(scene, "Ring", face, {0, 70});
    // Three layers share one centre: the pale ring at order 102, this one at 103, the seconds at
    // 104. The pale ring is scaled to 300 wide, while this one keeps the sprite's own size, so the
    // two line up when the sprite is 300 wide. Radial filling lets a part of the circle be drawn
    // as the time runs down.
    auto& ringImage = ui::addImage(ring, art.countdownRing, Palette::accent, kCardOrder + 2);
    ringImage.fillMethod = engine::UIImage::FillMethod::Radial;
    engine::TextRenderer& seconds =
        layout::label(scene, face, "Seconds", {0, 70},
                      {130, Palette::textStrong, Align::Center, kCardOrder + 3, 170});
    picture(scene, face, "Coin", {-190, -150}, art.coinIcon, 80);
    engine::TextRenderer& caption =
        layout::label(scene, face, "Caption", {-130, -150},
                      {46, Palette::textSoft, Align::Left, kCardOrder + 1, 430});
    cards.rewardedFace = Ref<engine::GameObject>(parts.face);
    cards.rewardedClose = Ref<engine::Button>(parts.close);
    cards.rewardedAction = Ref<engine::Button>(parts.action);
    cards.rewardedRing = Ref<engine::UIImage>(ringImage);
    cards.rewardedCountdown = Ref<engine::TextRenderer>(seconds);
    cards.rewardedCaption = Ref<engine::TextRenderer>(caption);
    // The title and the caption are handed over as well, so their wording can change while the
    // card is in use; the interstitial keeps its texts as built.
    cards.rewardedTitle = Ref<engine::TextRenderer>(parts.title);
}

void buildBanner(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                 HouseAdCards& cards) {
    engine::GameObject& banner = scene.createObject("Banner", &canvas);
    // The anchor is passed on with the banner, since the place on the screen comes from the
    // settings and is not fixed here.
    auto& anchor = banner.addComponent<engine::UIAnchor>();
    ui::addImage(ui::element(scene, "Strip", banner.transform(), {0, 0}), art.adStrip, kWhite,
                 kDimmerOrder - 2);
    picture(scene, banner.transform(), "Dice", {-440, 0}, art.diceFaces[4], 72);
    layout::label(scene, banner.transform(), "Text", {40, 2},
                  {44, Palette::textStrong, Align::Center, kDimmerOrder - 1, 800}, "ad_banner",
                  "Merge the dice, clear the board!");
    cards.banner = Ref<engine::GameObject>(banner);
    cards.bannerAnchor = Ref<engine::UIAnchor>(anchor);
    banner.setActive(false);
}

}  // namespace

void registerAdManagerTemplate(engine::Resources& resources, const art::Art& art,
                               const GameSettings& settings) {
    // The factory runs later, when an "AdManager" is created. It keeps its own copy of settings
    // but holds art by reference, so the Art object must live for as long as the template can be
    // used.
    resources.registerTemplate("AdManager", [&art, settings](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        root.addComponent<engine::Canvas>();
        root.addComponent<WideCanvas>();
        auto& cards = root.addComponent<HouseAdCards>();
        cards.gamePageUrl = settings.links.gamePageUrl;
        // GameManager is looked up at each call and not captured, because a card's carrier can
        // exist while no game does; then the call does nothing. Both callbacks name the same
        // reason, AdCard, so that resume() answers the pause made here.
        cards.pauseGame = [] {
            if (GameManager::instance) {
                GameManager::instance->pause(PauseReason::AdCard);
            }
        };
        cards.resumeGame = [] {
            if (GameManager::instance) {
                GameManager::instance->resume(PauseReason::AdCard);
            }
        };

        engine::GameObject& dimmer = ui::element(scene, "AdDimmer", root.transform(), {0, 0});
        dimmer.addComponent<engine::ScreenCover>();
        ui::addImage(dimmer, art.dimmer, Palette::adDim, kDimmerOrder);
        dimmer.addComponent<engine::UIRect>().size = {1.0f, 1.0f};
        // A button without an onClick: it takes the presses that would otherwise reach the buttons
        // under the card. A pressedScale of 1 keeps the dimmer from changing size when touched.
        dimmer.addComponent<engine::Button>().pressedScale = 1.0f;
        dimmer.setActive(false);
        cards.dimmer = Ref<engine::GameObject>(dimmer);
        buildInterstitial(scene, root.transform(), art, cards);
        buildRewarded(scene, root.transform(), art, cards);
        buildBanner(scene, root.transform(), art, cards);

        const AdSettings& ads = settings.ads;
        auto& manager = root.addComponent<AdmobManager>();
        manager.BannerAndroidAdUnitId = ads.BannerAndroidAdUnitId;
        manager.bannerAdPosition = bannerPosition(ads.bannerAdPosition);
        manager.canShowBanner = ads.canShowBanner;
        manager.InterstitialAndroidAdUnitId = ads.InterstitialAndroidAdUnitId;
        manager.canShowInt = ads.canShowInt;
        manager.MinimumToShowInt = ads.MinimumToShowInt;
        manager.MaxmumToShowInt = ads.MaxmumToShowInt;
        manager.RewardedAndroidAdUnitId = ads.RewardedAndroidAdUnitId;
        // Only the exact word "none" turns ads off; any other value, an empty one included,
        // selects the house ads. The functions are stored here for the manager to call. The second
        // one looks for HouseAdCards on the carrier it is given, so that component has to stay on
        // the same object as the manager.
        if (ads.service == "none") {
            manager.makeService = [](engine::GameObject&) {
                return std::make_shared<engine::ads::NoAdsService>();
            };
        } else {
            manager.makeService = [](engine::GameObject& carrier) {
                return std::make_shared<HouseAdsService>(
                    Ref<HouseAdCards>(carrier.getComponent<HouseAdCards>()));
            };
        }
    });
}

}  // namespace game
