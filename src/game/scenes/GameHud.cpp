#include <engine/core/Scene.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/TutorialGUI.hpp>

namespace game {

using engine::Ref;

namespace {

using ui::addImage;
using ui::element;

// The display's own colours: the top bar's tint and the dimming layer.
constexpr engine::Color kBarTint = engine::Color::rgb(255, 252, 246, 0.85f);
constexpr engine::Color kDim = engine::Color::rgb(40, 28, 20, 0.45f);

engine::TextRenderer& text(engine::Transform& parent, const char* name, glm::vec2 position,
                           float size, engine::Color color,
                           engine::TextRenderer::Align align = engine::TextRenderer::Align::Center,
                           int sortingOrder = 11) {
    engine::TextRenderer& label = engine::createText(parent, name, "", size, color);
    label.transform().localPosition = {position.x, position.y, 0.0f};
    label.alignment = align;
    label.sortingOrder = sortingOrder;
    return label;
}

// The bar over the board: best score with a cup on the left, the score in the middle, coins with
// a coin on the right.
InGameGUI& buildTopBar(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                       GameHud& hud) {
    engine::GameObject& bar = scene.createObject("InGameGUI", &canvas);
    auto& anchor = bar.addComponent<engine::UIAnchor>();
    anchor.vertical = engine::UIAnchor::Vertical::Top;
    anchor.offset = {0.0f, -140.0f};
    auto& display = bar.addComponent<InGameGUI>();

    hud.topBar =
        &addImage(element(scene, "TopBar", bar.transform(), {0, 0}), art.topBar, kBarTint, 10);
    hud.cup =
        &addImage(element(scene, "Cup", bar.transform(), {-420, 0}), art.cupIcon, {1, 1, 1, 1}, 11);
    hud.coin = &addImage(element(scene, "Coin", bar.transform(), {160, 0}), art.coinIcon,
                         {1, 1, 1, 1}, 11);

    using Align = engine::TextRenderer::Align;
    display.highScoreText = Ref<engine::TextRenderer>(
        text(bar.transform(), "HighScore", {-360, 0}, 56, art::Palette::textSoft, Align::Left));
    display.scoreText = Ref<engine::TextRenderer>(
        text(bar.transform(), "Score", {0, 0}, 104, art::Palette::textStrong));
    display.coinsText = Ref<engine::TextRenderer>(
        text(bar.transform(), "Coins", {220, 0}, 56, art::Palette::textSoft, Align::Left));

    engine::GameObject& pause = element(scene, "Pause", bar.transform(), {430, 0});
    pause.transform().localScale = {0.8f, 0.8f, 1.0f};
    addImage(pause, art.roundButton, art::Palette::accent, 11);
    pause.addComponent<engine::UIRect>().size = {150.0f, 150.0f};
    display.pauseButton = Ref<engine::Button>(pause.addComponent<engine::Button>());
    addImage(element(scene, "Icon", pause.transform(), {0, 0}), art.pauseIcon, {1, 1, 1, 1}, 12);
    return display;
}

// One paid tool: a pill with the tool's icon and its price beside a coin.
engine::Button& buildToolButton(engine::Scene& scene, engine::Transform& bar, const art::Art& art,
                                const char* name, float x, const engine::SpriteRef& icon,
                                engine::Ref<engine::TextRenderer>& price,
                                engine::UIImage*& coinImage) {
    engine::GameObject& pill = element(scene, name, bar, {x, 0});
    addImage(pill, art.button, art::Palette::accent, 11);
    pill.addComponent<engine::UIRect>().size = {420.0f, 140.0f};
    auto& button = pill.addComponent<engine::Button>();
    addImage(element(scene, "Icon", pill.transform(), {-120, 6}), icon, {1, 1, 1, 1}, 12);
    engine::GameObject& coin = element(scene, "Coin", pill.transform(), {10, 6});
    coin.transform().localScale = {0.6f, 0.6f, 1.0f};
    coinImage = &addImage(coin, art.coinIcon, {1, 1, 1, 1}, 12);
    price = Ref<engine::TextRenderer>(text(pill.transform(), "Price", {50, 6}, 60, {1, 1, 1, 1},
                                           engine::TextRenderer::Align::Left, 12));
    return button;
}

// The bar under the board: the trash can on the left, the hammer on the right.
void buildToolBar(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                  InGameGUI& display, GameHud& hud) {
    engine::GameObject& bar = scene.createObject("BottomBtn", &canvas);
    auto& anchor = bar.addComponent<engine::UIAnchor>();
    anchor.vertical = engine::UIAnchor::Vertical::Bottom;
    anchor.offset = {0.0f, 140.0f};
    display.trashButton =
        Ref<engine::Button>(buildToolButton(scene, bar.transform(), art, "Trash", -260,
                                            art.trashIcon, display.trashPrice, hud.trashCoin));
    display.hammerButton =
        Ref<engine::Button>(buildToolButton(scene, bar.transform(), art, "Hammer", 260,
                                            art.hammerIcon, display.hammerText, hud.hammerCoin));
}

// What both popups stand on: a dimming layer over everything (it takes presses, so that they do
// not reach buttons under the popup) and the animated group, transparent and lowered until shown.
engine::CanvasGroup& addPopupBase(engine::Scene& scene, engine::GameObject& root,
                                  const art::Art& art) {
    engine::GameObject& dimmer = element(scene, "Dimmer", root.transform(), {0, 0});
    dimmer.transform().localScale = {1200.0f, 2400.0f, 1.0f};
    addImage(dimmer, art.dimmer, kDim, 20);
    dimmer.addComponent<engine::UIRect>().size = {1.0f, 1.0f};
    dimmer.addComponent<engine::Button>().pressedScale = 1.0f;

    engine::GameObject& card = element(scene, "PopupObj", root.transform(), {0, -360});
    auto& group = card.addComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    return group;
}

// The game-over popup: a card that slides up over a dimmed board, with the result and a restart
// button.
GameOver& buildGameOver(engine::Scene& scene, engine::Transform& canvas, const art::Art& art) {
    // Raised a little so that the restart button stays clear of the compound's spawn spot: a
    // press there also reaches the compound.
    engine::GameObject& root = element(scene, "GameOver", canvas, {0, 80});
    engine::CanvasGroup& group = addPopupBase(scene, root, art);
    engine::GameObject& card = group.gameObject();
    addImage(card, art.card, {1, 1, 1, 1}, 21);
    auto& popup = root.addComponent<GameOver>();
    popup.PopupObj = Ref<engine::CanvasGroup>(group);

    addImage(element(scene, "Cup", card.transform(), {0, 330}), art.cupIcon, {1, 1, 1, 1}, 22);
    using Align = engine::TextRenderer::Align;
    popup.score = Ref<engine::TextRenderer>(text(card.transform(), "ScoreLabel", {0, 190}, 52,
                                                 art::Palette::textSoft, Align::Center, 22));
    popup.ScoreText = Ref<engine::TextRenderer>(text(card.transform(), "ScoreText", {0, 90}, 128,
                                                     art::Palette::textStrong, Align::Center, 22));
    popup.merged = Ref<engine::TextRenderer>(text(card.transform(), "MergedLabel", {-300, -60}, 46,
                                                  art::Palette::textSoft, Align::Left, 22));
    popup.mergedText =
        Ref<engine::TextRenderer>(text(card.transform(), "MergedText", {300, -60}, 56,
                                       art::Palette::textStrong, Align::Right, 22));
    addImage(element(scene, "Coin", card.transform(), {-270, -160}), art.coinIcon, {1, 1, 1, 1},
             22);
    popup.coinsText = Ref<engine::TextRenderer>(text(card.transform(), "CoinsText", {300, -160}, 56,
                                                     art::Palette::textStrong, Align::Right, 22));
    addImage(element(scene, "Best", card.transform(), {-270, -260}), art.cupIcon, {1, 1, 1, 1}, 22);
    popup.HighScore = Ref<engine::TextRenderer>(text(card.transform(), "HighScore", {300, -260}, 56,
                                                     art::Palette::textStrong, Align::Right, 22));

    engine::GameObject& restart = element(scene, "Restart", card.transform(), {0, -400});
    addImage(restart, art.roundButton, art::Palette::accent, 23);
    restart.addComponent<engine::UIRect>().size = {150.0f, 150.0f};
    popup.restart = Ref<engine::Button>(restart.addComponent<engine::Button>());
    addImage(element(scene, "Icon", restart.transform(), {0, 0}), art.restartIcon, {1, 1, 1, 1},
             24);

    root.setActive(false);
    return popup;
}

// A round accent button with a white icon, on a popup card.
engine::Button& roundButton(engine::Scene& scene, engine::Transform& card, const char* name,
                            glm::vec2 position, const engine::SpriteRef& sprite,
                            const engine::SpriteRef& icon, engine::UIImage** iconImage = nullptr) {
    engine::GameObject& object = element(scene, name, card, position);
    addImage(object, sprite, art::Palette::accent, 23);
    object.addComponent<engine::UIRect>().size = {150.0f, 150.0f};
    auto& button = object.addComponent<engine::Button>();
    auto& image =
        addImage(element(scene, "Icon", object.transform(), {0, 0}), icon, {1, 1, 1, 1}, 24);
    if (iconImage) {
        *iconImage = &image;
    }
    return button;
}

// The pause window: a card with restart, resume and the sound effects switch.
PauseWindow& buildPauseWindow(engine::Scene& scene, engine::Transform& canvas,
                              const art::Art& art) {
    engine::GameObject& root = scene.createObject("PauseWindow", &canvas);
    engine::CanvasGroup& group = addPopupBase(scene, root, art);
    engine::GameObject& card = group.gameObject();
    engine::GameObject& panel = element(scene, "Panel", card.transform(), {0, 0});
    panel.transform().localScale = {0.8f, 0.42f, 1.0f};
    addImage(panel, art.card, {1, 1, 1, 1}, 21);
    auto& window = root.addComponent<PauseWindow>();
    window.PopupObj = Ref<engine::CanvasGroup>(group);

    window.restartButton = Ref<engine::Button>(roundButton(
        scene, card.transform(), "Restart", {-220, 0}, art.roundButton, art.restartIcon));
    window.resumeButton = Ref<engine::Button>(
        roundButton(scene, card.transform(), "Resume", {0, 0}, art.roundButton, art.playIcon));
    engine::UIImage* soundIcon = nullptr;
    window.soundButton = Ref<engine::Button>(roundButton(
        scene, card.transform(), "Sound", {220, 0}, art.roundButton, art.soundOnIcon, &soundIcon));
    window.soundImg = Ref<engine::UIImage>(soundIcon);
    window.soundOn = art.soundOnIcon;
    window.soundOff = art.soundOffIcon;
    root.setActive(false);
    return window;
}

}  // namespace

GameHud buildGameHud(engine::Scene& scene, const art::Art& art) {
    engine::GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    GameHud hud;
    hud.display = &buildTopBar(scene, canvasObject.transform(), art, hud);
    buildToolBar(scene, canvasObject.transform(), art, *hud.display, hud);
    hud.gameOver = &buildGameOver(scene, canvasObject.transform(), art);
    PauseWindow& pause = buildPauseWindow(scene, canvasObject.transform(), art);
    hud.display->pauseButton->onClick.push_back([window = Ref<PauseWindow>(pause)] {
        if (window) {
            window->show();
        }
    });

    // The dimming layer of the screens that open over the board.
    engine::GameObject& mask = scene.createObject("MaskLayer", &canvasObject.transform());
    mask.transform().localScale = {1200.0f, 2400.0f, 1.0f};
    auto& maskLayer = mask.addComponent<MaskLayerController>();
    maskLayer.mask = Ref<engine::UIImage>(addImage(mask, art.dimmer, kDim, 15));
    mask.setActive(false);
    hud.maskLayer = &maskLayer;

    engine::GameObject& tutorial = scene.createObject("TutorialGUI", &canvasObject.transform());
    hud.tutorial = &tutorial.addComponent<TutorialGUI>();
    return hud;
}

GUIManager& addScreenManager(engine::Scene& scene, const GameHud& hud) {
    engine::GameObject& manager = scene.createObject("GUIManager");
    auto& screens = manager.addComponent<GUIManager>();
    screens.inGameGUI = Ref<InGameGUI>(hud.display);
    screens.tutorialGUI = Ref<TutorialGUI>(hud.tutorial);
    screens.gameOver = Ref<GameOver>(hud.gameOver);
    screens.maskGUI = Ref<MaskLayerController>(hud.maskLayer);
    return screens;
}

}  // namespace game
