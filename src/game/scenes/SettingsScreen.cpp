#include <engine/core/Scene.hpp>
#include <engine/math/Ease.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/SettingsScreen.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/screens/FittedRow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/UIEvent.hpp>
#include <game/services/ShareManager.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

using engine::Ref;

namespace {

using Align = engine::TextRenderer::Align;

// Drawing orders: above the popups (20 to 24), as the store.
constexpr int kBlockerOrder = 30;
constexpr int kCardOrder = 31;
constexpr float kCloseScale = 0.9f;
// The close button is pressed on a band taller than its pill (short of the last row's), so that
// it stays a finger's size where the card is shrunk to a sideways phone's height.
constexpr float kCloseHit = 170;

// The card pops up from a little smaller and fades in; "S2" is the reverse, shorter.
void addClips(engine::GameObject& card) {
    auto& animation = card.addComponent<engine::ClipAnimation>();
    const auto pose = [](engine::GameObject& object, float shown) {
        // shown runs from 0 (hidden) to 1 (open), so the scale goes from 0.85 to 1; at 0.5 it is
        // 0.925.
        const float scale = 0.85f + 0.15f * shown;
        object.transform().localScale = {scale, scale, 1.0f};
        // A card without a CanvasGroup would still scale, but not fade.
        if (auto* group = object.getComponent<engine::CanvasGroup>()) {
            group->alpha = shown;
        }
    };
    // OutBack overshoots 1 before it settles, which makes the card swell slightly past full size.
    animation.clips["open"] = {0.25, [pose](engine::GameObject& object, float t) {
                                   pose(object, engine::applyEase(engine::Ease::OutBack, t));
                               }};
    // Starts slowly and speeds up: halfway through, InQuad gives 0.25, so shown is 0.75 and the
    // scale 0.9625.
    animation.clips["S2"] = {0.2, [pose](engine::GameObject& object, float t) {
                                 pose(object, 1.0f - engine::applyEase(engine::Ease::InQuad, t));
                             }};
    animation.defaultClip = "open";
}

// One row of the screen: a long pill with an icon and its label, which the screen's list fits
// together with the other rows' labels. It is pressed anywhere on its share of the column (the
// rows stand kRowPitch apart), so that it stays a finger's size on a phone held sideways, where
// the card is shrunk to the screen's height.
constexpr float kRowPitch = 140;
engine::Button& row(engine::Scene& scene, engine::Transform& card, const char* name, float y,
                    const art::Art& art, const engine::SpriteRef& icon, const char* key,
                    const char* english, FittedRow& list, engine::UIImage** iconImage = nullptr,
                    engine::TextRenderer** labelText = nullptr) {
    engine::Button& button =
        layout::iconButton(scene, card, name, {0, y}, art.listButton, art::Palette::accent, icon,
                           -250, kCardOrder + 1, iconImage);
    button.gameObject().getComponent<engine::UIRect>()->size.y = kRowPitch;
    engine::TextRenderer& text =
        engine::createText(button.transform(), "Label", "", list.designSize, {1, 1, 1, 1});
    text.transform().localPosition = {-170, 4, 0};
    text.alignment = Align::Left;
    text.sortingOrder = kCardOrder + 2;
    list.labels.push_back({Ref<engine::TextRenderer>(text), key, english});
    if (labelText) {
        *labelText = &text;
    }
    return button;
}

}  // namespace

SettingsGUI& buildSettingsScreen(engine::Scene& scene, engine::Transform& canvas,
                                 const art::Art& art) {
    engine::GameObject& root = scene.createObject("SettingsGUI", &canvas);
    layout::pressBlocker(scene, root.transform(), art.dimmer, kBlockerOrder);
    engine::GameObject& card = ui::element(scene, "Card", root.transform(), {0, 0});
    card.addComponent<engine::CanvasGroup>();
    ui::addImage(card, art.tallCard, {1, 1, 1, 1}, kCardOrder);
    addClips(card);
    engine::Transform& face = card.transform();

    // The rows' labels share one size, on one line each inside their pills.
    auto& list = ui::element(scene, "Rows", face, {0, 0}).addComponent<FittedRow>();
    list.designSize = 52;
    list.slotWidth = 430;
    list.maxLines = 1;
    list.growDown = false;
    engine::UIImage* soundIcon = nullptr;
    engine::TextRenderer* contact = nullptr;
    engine::Button& sound = row(scene, face, "MasterSound", 300, art, art.soundOnIcon, "sound",
                                "Sound", list, &soundIcon);
    engine::Button& contactButton =
        row(scene, face, "Contact", 160, art, art.chatIcon, "", "", list, nullptr, &contact);
    engine::Button& rate = row(scene, face, "Rate", 20, art, art.starIcon, "rate", "Rate us", list);
    engine::Button& gamePage =
        row(scene, face, "GamePage", -120, art, art.moreGamesIcon, "game_page", "Game page", list);
    engine::Button& feedback = row(scene, face, "Feedback", -260, art, art.mailIcon,
                                   "send_feedback", "Send feedback", list);
    feedback.onClick.push_back([] {
        playSoundEffect(0);
        if (ShareManager::instance) {
            ShareManager::instance->SendEmail();
        }
    });

    // A list of equal rows has no main action: closing is a quieter, smaller button under it.
    engine::Button& close = layout::quietButton(scene, face, "SettingsClose", {0, -420}, art.button,
                                                art.closeIcon, -120, kCardOrder + 1);
    close.transform().localScale = {kCloseScale, kCloseScale, 1.0f};
    close.gameObject().getComponent<engine::UIRect>()->size.y = kCloseHit;
    layout::label(scene, close.transform(), "Label", {30, 4},
                  {56, art::Palette::textStrong, Align::Center, kCardOrder + 2, 220}, "close",
                  "Close");
    close.onClick.push_back([] {
        if (UIEvent::instance) {
            UIEvent::instance->CloseSetting();
        }
    });

    // Created after its buttons, so that it binds them as it wakes.
    auto& screen = root.addComponent<SettingsGUI>();
    screen.animation = Ref<engine::ClipAnimation>(card.getComponent<engine::ClipAnimation>());
    screen.audioButtonImage = Ref<engine::UIImage>(soundIcon);
    screen.audioButtonImageEnabled = art.soundOnIcon;
    screen.audioButtonImageDisabled = art.soundOffIcon;
    engine::GameObject& soundSwitch = ui::element(scene, "Switch", sound.transform(), {235, 0});
    screen.switchImage =
        Ref<engine::UIImage>(ui::addImage(soundSwitch, art.switchOn, {1, 1, 1, 1}, kCardOrder + 2));
    screen.switchOnImage = art.switchOn;
    screen.switchOffImage = art.switchOff;
    screen.contactText = Ref<engine::TextRenderer>(contact);
    screen.soundButton = Ref<engine::Button>(sound);
    screen.contactButton = Ref<engine::Button>(contactButton);
    screen.rateButton = Ref<engine::Button>(rate);
    screen.gamePageButton = Ref<engine::Button>(gamePage);
    screen.closeButton = Ref<engine::Button>(close);
    screen.settingText = Ref<engine::TextRenderer>(
        layout::label(scene, face, "Title", {0, 450},
                      {72, art::Palette::textStrong, Align::Center, kCardOrder + 1, 700}));
    root.setActive(false);
    return screen;
}

}  // namespace game
