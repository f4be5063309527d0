/*
 * Builds the game's on-screen interface as a tree of objects under one canvas and connects the
 * components that drive it. The layout functions make the labels, buttons and caption rows that
 * other screens use too; the local builders put them together into the bars, the hammer layer and
 * the two popups. buildGameHud() runs the builders in an order where later ones fill in the
 * InGameGUI made by the first, and returns a GameHud of plain pointers. addScreenManager() then
 * takes that finished GameHud and links the screens to GUIManager, BackGesture and PauseTriggers.
 * Drawing order rises with the layers: bars from 10, hammer mode from 13, the mask at 15 and
 * popups from 20.
 */
#include <array>

#include <engine/core/Scene.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/GameHud.hpp>
#include <game/scenes/RewardEffects.hpp>
#include <game/scenes/SettingsScreen.hpp>
#include <game/scenes/StoreScreen.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/screens/BackGesture.hpp>
#include <game/screens/FittedLabel.hpp>
#include <game/screens/FittedRow.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/PauseTriggers.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/TutorialGUI.hpp>
#include <game/screens/UIEvent.hpp>
#include <game/tools/HammerOverlay.hpp>
#include <game/tools/InGameGUI.hpp>

namespace game {

using engine::Ref;

namespace layout {

// The text is created empty. Its wording is left to the FittedLabel on the same object, which
// receives the key, the English fallback and the greatest width. Text that a component writes
// itself, such as a score, is made with text() below and has no FittedLabel.
engine::TextRenderer& label(engine::Scene&, engine::Transform& parent, const char* name,
                            glm::vec2 position, const LabelStyle& style, std::string key,
                            std::string fallback) {
    engine::TextRenderer& text = engine::createText(parent, name, "", style.size, style.color);
    text.transform().localPosition = {position.x, position.y, 0.0f};
    text.alignment = style.align;
    text.sortingOrder = style.sortingOrder;
    auto& fitted = text.gameObject().addComponent<FittedLabel>();
    fitted.key = std::move(key);
    fitted.fallback = std::move(fallback);
    fitted.maxWidth = style.maxWidth;
    return text;
}

// The button's picture is drawn at sortingOrder and the icon one above it, so a caller must keep
// the next order free for the icon. The icon is a child object and so follows the button's scale.
// The pressed area is the sprite's full size, in the button's own units. iconImage may be null
// when the caller does not need the icon again.
engine::Button& iconButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                           glm::vec2 position, const engine::SpriteRef& sprite, engine::Color color,
                           const engine::SpriteRef& icon, float iconX, int sortingOrder,
                           engine::UIImage** iconImage) {
    engine::GameObject& object = ui::element(scene, name, parent, position);
    ui::addImage(object, sprite, color, sortingOrder);
    object.addComponent<engine::UIRect>().size = sprite->size;
    auto& button = object.addComponent<engine::Button>();
    auto& image = ui::addImage(ui::element(scene, "Icon", object.transform(), {iconX, 4}), icon,
                               {1, 1, 1, 1}, sortingOrder + 1);
    if (iconImage) {
        *iconImage = &image;
    }
    return button;
}

engine::Button& mainButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                           glm::vec2 position, const art::Art& art, const engine::SpriteRef& icon,
                           std::string key, std::string fallback, int sortingOrder) {
    // The label is centred at 40 and at most 340 wide, so it stays between -130 and 210 and leaves
    // the left end to the icon at -190.
    constexpr float kIconX = -190, kLabelX = 40, kLabelWidth = 340;
    engine::Button& button = iconButton(scene, parent, name, position, art.mainButton,
                                        art::Palette::accent, icon, kIconX, sortingOrder);
    label(scene, button.transform(), "Label", {kLabelX, 4},
          {62, {1, 1, 1, 1}, engine::TextRenderer::Align::Center, sortingOrder + 1, kLabelWidth},
          std::move(key), std::move(fallback));
    return button;
}

engine::Button& quietButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                            glm::vec2 position, const engine::SpriteRef& sprite,
                            const engine::SpriteRef& icon, float iconX, int sortingOrder,
                            engine::UIImage** iconImage) {
    // A local pointer is used because the icon has to be recoloured even when the caller passes no
    // iconImage; iconButton() makes icons white.
    engine::UIImage* image = nullptr;
    engine::Button& button = iconButton(scene, parent, name, position, sprite,
                                        art::Palette::quietFace, icon, iconX, sortingOrder, &image);
    image->color = art::Palette::quietIcon;
    if (iconImage) {
        *iconImage = image;
    }
    return button;
}

// Makes one text per caption and lists them in a single FittedRow, so that the row can be fitted
// as a whole and not label by label. style.maxWidth is the width of one caption's slot, not of the
// row. Each caption's x is measured from the row's centre and has to match the x of the button it
// belongs to.
FittedRow& captionRow(engine::Scene& scene, engine::Transform& parent, const char* name,
                      glm::vec2 position, const LabelStyle& style,
                      std::span<const Caption> captions, bool growDown) {
    engine::GameObject& row = ui::element(scene, name, parent, position);
    auto& fitted = row.addComponent<FittedRow>();
    fitted.designSize = style.size;
    fitted.slotWidth = style.maxWidth;
    fitted.growDown = growDown;
    for (const Caption& caption : captions) {
        engine::TextRenderer& text =
            engine::createText(row.transform(), caption.name, "", style.size, style.color);
        text.transform().localPosition = {caption.x, 0.0f, 0.0f};
        text.alignment = style.align;
        text.sortingOrder = style.sortingOrder;
        fitted.labels.push_back({Ref<engine::TextRenderer>(text), caption.key, caption.english});
    }
    return fitted;
}

// Makes an invisible button over the whole screen that has no onClick and so swallows presses.
// sortingOrder has to lie above the buttons to be shielded and below those that must still answer.
engine::GameObject& pressBlocker(engine::Scene& scene, engine::Transform& parent,
                                 const engine::SpriteRef& plain, int sortingOrder) {
    // The picture is clear: it only gives the layer its place in the drawing order, which
    // decides which button is topmost.
    engine::GameObject& blocker = ui::element(scene, "Blocker", parent, {0, 0});
    blocker.addComponent<engine::ScreenCover>();
    ui::addImage(blocker, plain, {0, 0, 0, 0}, sortingOrder);
    blocker.addComponent<engine::UIRect>().size = {1.0f, 1.0f};
    blocker.addComponent<engine::Button>().pressedScale = 1.0f;
    return blocker;
}

}  // namespace layout

namespace {

using layout::LabelStyle;
using ui::addImage;
using ui::element;
using Align = engine::TextRenderer::Align;

constexpr engine::Color kWhite{1, 1, 1, 1};

// For texts whose content comes from a component at run time; the string starts empty. The default
// order, 11, places it on the bars, whose backing is at 10; popups pass 22 to get above their
// card.
engine::TextRenderer& text(engine::Transform& parent, const char* name, glm::vec2 position,
                           float size, engine::Color color, Align align = Align::Center,
                           int sortingOrder = 11) {
    engine::TextRenderer& label = engine::createText(parent, name, "", size, color);
    label.transform().localPosition = {position.x, position.y, 0.0f};
    label.alignment = align;
    label.sortingOrder = sortingOrder;
    return label;
}

// A round accent button of the top bar with a white icon. It is pressed on a square a little
// larger than its disc: 146 reference pixels, 52 points on a phone 390 points wide.
engine::Button& barButton(engine::Scene& scene, engine::Transform& bar, const char* name, float x,
                          const engine::SpriteRef& sprite, const engine::SpriteRef& icon) {
    engine::GameObject& object = element(scene, name, bar, {x, 0});
    object.transform().localScale = {0.86f, 0.86f, 1.0f};
    addImage(object, sprite, art::Palette::accent, 11);
    // The size is in the button's own units, before its scale: 170 x 0.86 gives about 146 on the
    // canvas. Changing the scale changes the touch area with it.
    object.addComponent<engine::UIRect>().size = {170.0f, 170.0f};
    auto& button = object.addComponent<engine::Button>();
    addImage(element(scene, "Icon", object.transform(), {0, 0}), icon, kWhite, 12);
    return button;
}

// The bar over the board: the gear and the best score with a cup on the left, the score in the
// middle, coins with a coin and the pause button on the right.
InGameGUI& buildTopBar(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                       GameHud& hud) {
    engine::GameObject& bar = scene.createObject("InGameGUI", &canvas);
    auto& anchor = bar.addComponent<engine::UIAnchor>();
    anchor.vertical = engine::UIAnchor::Vertical::Top;
    anchor.offset = {0.0f, -140.0f};
    auto& display = bar.addComponent<InGameGUI>();

    hud.topBar = &addImage(element(scene, "TopBar", bar.transform(), {0, 0}), art.topBar,
                           art::Palette::barTint, 10);
    hud.cup = &addImage(element(scene, "Cup", bar.transform(), {-318, 0}), art.cupIcon, kWhite, 11);
    hud.coin =
        &addImage(element(scene, "Coin", bar.transform(), {160, 0}), art.coinIcon, kWhite, 11);

    // Left-aligned beside its cup, so a longer number grows to the right, towards the score, and
    // never over the cup. The coins follow the same pattern beside their coin.
    display.highScoreText = Ref<engine::TextRenderer>(
        text(bar.transform(), "HighScore", {-262, 0}, 56, art::Palette::textSoft, Align::Left));
    display.scoreText = Ref<engine::TextRenderer>(
        text(bar.transform(), "Score", {0, 0}, 104, art::Palette::textStrong));
    display.coinsText = Ref<engine::TextRenderer>(
        text(bar.transform(), "Coins", {220, 0}, 56, art::Palette::textSoft, Align::Left));

    engine::Button& gear =
        barButton(scene, bar.transform(), "SettingsButton", -430, art.roundButton, art.gearIcon);
    // UIEvent is looked up when the gear is pressed, so the bar can be built without a reference
    // to it. buildGameHud() puts one on the canvas; without it a press does nothing.
    gear.onClick.push_back([] {
        if (UIEvent::instance) {
            UIEvent::instance->OpenSetting();
        }
    });
    // No action is attached yet, since the pause window does not exist at this point;
    // buildGameHud() adds it once the window is built.
    display.pauseButton = Ref<engine::Button>(
        barButton(scene, bar.transform(), "Pause", 430, art.roundButton, art.pauseIcon));
    return display;
}

// One paid tool: a pill with the tool's icon and its price beside a coin.
engine::Button& buildToolButton(engine::Scene& scene, engine::Transform& bar, const art::Art& art,
                                const char* name, float x, const engine::SpriteRef& icon,
                                engine::Ref<engine::TextRenderer>& price,
                                engine::UIImage*& coinImage,
                                engine::GameObject** iconObject = nullptr) {
    // The icon's image is caught here so that its object can be handed on when iconObject is
    // given. price and coinImage are results as well: the caller passes the fields to be filled,
    // and the price text stays empty until the display writes it.
    engine::UIImage* iconImage = nullptr;
    engine::Button& button = layout::iconButton(scene, bar, name, {x, 0}, art.toolButton,
                                                art::Palette::accent, icon, -96, 11, &iconImage);
    if (iconObject) {
        *iconObject = &iconImage->gameObject();
    }
    engine::Transform& pill = button.transform();
    engine::GameObject& coin = element(scene, "Coin", pill, {-6, 6});
    coin.transform().localScale = {0.6f, 0.6f, 1.0f};
    coinImage = &addImage(coin, art.coinIcon, kWhite, 12);
    price = Ref<engine::TextRenderer>(
        text(pill, "Price", {32, 6}, 60, kWhite, engine::TextRenderer::Align::Left, 12));
    return button;
}

// The bar under the board: the trash can on the left, the store in the middle, the hammer on
// the right.
void buildToolBar(engine::Scene& scene, engine::Transform& canvas, const art::Art& art,
                  InGameGUI& display, GameHud& hud) {
    engine::GameObject& bar = scene.createObject("BottomBtn", &canvas);
    auto& anchor = bar.addComponent<engine::UIAnchor>();
    anchor.vertical = engine::UIAnchor::Vertical::Bottom;
    anchor.offset = {0.0f, 140.0f};
    // Fills the button and price fields of the InGameGUI that buildTopBar() made, so the top bar
    // has to come first. The trash can also gives out its icon's object through hud.trashIcon,
    // which the hammer has no need of here.
    display.trashButton = Ref<engine::Button>(
        buildToolButton(scene, bar.transform(), art, "Trash", -270, art.trashIcon,
                        display.trashPrice, hud.trashCoin, &hud.trashIcon));
    display.hammerButton =
        Ref<engine::Button>(buildToolButton(scene, bar.transform(), art, "Hammer", 270,
                                            art.hammerIcon, display.hammerText, hud.hammerCoin));
    display.storeButton = Ref<engine::Button>(
        layout::iconButton(scene, bar.transform(), "StoreButton", {0, 0}, art.roundButton,
                           art::Palette::accent, art.storeIcon, 0, 11));
}

// Hammer mode's layer (the display's UIMask), over the display and under the screens: the dim
// around the board, and over it the hint line and the round cancel button, a touch target of more
// than 44 points on a phone.
HammerOverlay& buildHammerOverlay(engine::Scene& scene, engine::Transform& canvas,
                                  const art::Art& art, InGameGUI& display) {
    constexpr int kDimOrder = 13, kRowOrder = 14;
    constexpr float kCancelScale = 0.9f;
    engine::GameObject& layer = scene.createObject("UIMask", &canvas);
    auto& overlay = layer.addComponent<HammerOverlay>();
    // HammerOverlay gets the dimmer sprite's width because the four dims are all created at the
    // centre in their natural size; placing and stretching them around the board is left to the
    // overlay.
    overlay.dimSize = art.dimmer->size.x;
    constexpr std::array<const char*, 4> kDimNames = {"DimAbove", "DimBelow", "DimLeft",
                                                      "DimRight"};
    // A dim's index in overlay.dims comes from the order of kDimNames: above, below, left, right.
    // Reordering the names would put the panels on other sides than the overlay expects.
    for (std::size_t i = 0; i < kDimNames.size(); ++i) {
        engine::GameObject& dim = element(scene, kDimNames[i], layer.transform(), {0, 0});
        addImage(dim, art.dimmer, art::Palette::toolDim, kDimOrder);
        overlay.dims[i] = Ref<engine::GameObject>(dim);
    }
    // The style is kept in a variable because its width, 760, is used twice: as the label's limit
    // and as overlay.hintWidth. Both have to agree for the hint and the cancel button to be laid
    // out as one row.
    const LabelStyle hintStyle{52, kWhite, Align::Center, kRowOrder, 760};
    engine::TextRenderer& hint = layout::label(scene, layer.transform(), "HammerHint", {0, 0},
                                               hintStyle, "hammer_hint", "Tap a die to break it");
    overlay.hint = Ref<engine::GameObject>(hint.gameObject());
    engine::Button& cancel =
        layout::iconButton(scene, layer.transform(), "CancelHammer", {0, 0}, art.roundButton,
                           art::Palette::accent, art.closeIcon, 0, kRowOrder);
    cancel.transform().localScale = {kCancelScale, kCancelScale, 1.0f};
    overlay.cancel = Ref<engine::GameObject>(cancel.gameObject());
    // The drawn width after scaling, which the overlay needs for its layout: a sprite 170 wide
    // would give 153. The scale is a shared constant so that this number and the button cannot
    // drift apart.
    overlay.cancelSize = art.roundButton->size.x * kCancelScale;
    overlay.hintWidth = hintStyle.maxWidth;
    overlay.rowGap = 80;
    // The same layer is known to the display as UIMask, which switches hammer mode's picture on
    // and off, and to HammerOverlay, which arranges it. It starts switched off.
    display.UIMask = Ref<engine::GameObject>(layer);
    display.cancelHammer = Ref<engine::Button>(cancel);
    layer.setActive(false);
    return overlay;
}

// What both popups stand on: a dimming layer over everything (it takes presses, so that they do
// not reach buttons under the popup) and the animated group, transparent and lowered until shown.
engine::CanvasGroup& addPopupBase(engine::Scene& scene, engine::GameObject& root,
                                  const art::Art& art) {
    engine::GameObject& dimmer = element(scene, "Dimmer", root.transform(), {0, 0});
    dimmer.addComponent<engine::ScreenCover>();
    addImage(dimmer, art.dimmer, art::Palette::dim, 20);
    dimmer.addComponent<engine::UIRect>().size = {1.0f, 1.0f};
    dimmer.addComponent<engine::Button>().pressedScale = 1.0f;

    // The card is a sibling of the dimmer, not its parent, so the group's alpha and the slide from
    // -360 affect the card and leave the dimmer alone. Callers must put their content on the
    // returned group's object, at order 21 or above, for it to move and fade with the card and to
    // be drawn over the dimmer at 20.
    engine::GameObject& card = element(scene, "PopupObj", root.transform(), {0, -360});
    auto& group = card.addComponent<engine::CanvasGroup>();
    group.alpha = 0.0f;
    return group;
}

// The quiet round buttons of a popup card, smaller than its main action; their captions go
// under them in one row (captionRow).
constexpr float kQuietRoundScale = 0.86f;
// The captions' place under a quiet round button's centre.
constexpr float kCaptionBelow = 105.0f;
// Their style, in the colours of the set in use.
LabelStyle captionStyle() {
    // The last value is the slot width, which depends on the row; captions() replaces the 0 before
    // the style is used.
    return {40, art::Palette::textSoft, Align::Center, 22, 0};
}

engine::Button& quietRoundButton(engine::Scene& scene, engine::Transform& card, const char* name,
                                 glm::vec2 position, const art::Art& art,
                                 const engine::SpriteRef& icon,
                                 engine::UIImage** iconImage = nullptr) {
    engine::Button& button =
        layout::quietButton(scene, card, name, position, art.roundButton, icon, 0, 23, iconImage);
    button.transform().localScale = {kQuietRoundScale, kQuietRoundScale, 1.0f};
    // Drawn smaller, pressed on the whole size of a round button: a finger's size on a phone.
    button.gameObject().getComponent<engine::UIRect>()->size /= kQuietRoundScale;
    return button;
}

// The captions under a row of quiet round buttons at `y`, each in a slot `slot` wide.
void captions(engine::Scene& scene, engine::Transform& card, const char* name, float y, float slot,
              std::span<const layout::Caption> row) {
    LabelStyle style = captionStyle();
    style.maxWidth = slot;
    // `y` is the centre of the buttons, not of the text: with buttons at -355 the captions lie at
    // -460.
    layout::captionRow(scene, card, name, {0, y - kCaptionBelow}, style, row);
}

// One line of the game-over result: an icon, a label and the number on the right.
engine::Ref<engine::TextRenderer> resultRow(engine::Scene& scene, engine::Transform& card,
                                            const char* name, float y,
                                            const engine::SpriteRef& icon, float iconScale,
                                            engine::Ref<engine::TextRenderer>* labelText,
                                            const char* key, const char* english) {
    // Icon, label and number are named from the same prefix, so the three objects of a row stay
    // recognisable and differ between rows. The left-aligned label starts at -230 and may reach
    // 70.
    engine::GameObject& picture =
        element(scene, (std::string(name) + "Icon").c_str(), card, {-300, y});
    picture.transform().localScale = {iconScale, iconScale, 1.0f};
    addImage(picture, icon, kWhite, 22);
    const LabelStyle style{46, art::Palette::textSoft, Align::Left, 22, 300};
    engine::TextRenderer& rowLabel = layout::label(
        scene, card, (std::string(name) + "Label").c_str(), {-230, y}, style, key, english);
    // Asked for when the wording has to change later; the popup then writes the label itself.
    if (labelText) {
        *labelText = Ref<engine::TextRenderer>(rowLabel);
    }
    // Right-aligned at 330, so that numbers of different length end at the same edge and grow to
    // the left, towards the label.
    return Ref<engine::TextRenderer>(text(card, (std::string(name) + "Text").c_str(), {330, y}, 56,
                                          art::Palette::textStrong, Align::Right, 22));
}

// The game-over popup: a card that slides up over a dimmed board, with the title, the result, a
// new game as its main action, and quieter buttons to start today's daily game, to open the
// store, to share the result and to see more games, each labelled.
GameOver& buildGameOver(engine::Scene& scene, engine::Transform& canvas, const art::Art& art) {
    // Raised so that the buttons stay clear of the compound's spawn spot (a press there also
    // reaches the compound), its top under the display's bar.
    engine::GameObject& root = element(scene, "GameOver", canvas, {0, 100});
    // The base comes first: its dimmer lies under the card and its group becomes PopupObj, the
    // part that GameOver animates. GameOver itself sits on the root, outside the group.
    engine::CanvasGroup& group = addPopupBase(scene, root, art);
    engine::GameObject& card = group.gameObject();
    addImage(card, art.resultCard, kWhite, 21);
    auto& popup = root.addComponent<GameOver>();
    popup.PopupObj = Ref<engine::CanvasGroup>(group);
    engine::Transform& face = card.transform();

    layout::label(scene, face, "Title", {0, 525},
                  {72, art::Palette::textStrong, Align::Center, 22, 700}, "game_over", "Game over");
    addImage(element(scene, "Cup", face, {0, 415}), art.cupIcon, kWhite, 22);
    popup.score = Ref<engine::TextRenderer>(
        text(face, "ScoreLabel", {0, 330}, 52, art::Palette::textSoft, Align::Center, 22));
    popup.ScoreText = Ref<engine::TextRenderer>(
        text(face, "ScoreText", {0, 245}, 128, art::Palette::textStrong, Align::Center, 22));
    // The die stands for the merges; its face is a world sprite, scaled to the icons' 96 pixels.
    const float dieScale = 80.0f / art.diceFaces[2]->size.x;
    // The key and the English text are empty because the popup supplies this line's wording
    // through popup.merged. The three rows are 88 apart: 125, 37 and -51.
    popup.mergedText =
        resultRow(scene, face, "Merged", 125, art.diceFaces[2], dieScale, &popup.merged, "", "");
    popup.coinsText =
        resultRow(scene, face, "Coins", 37, art.coinIcon, 0.9f, nullptr, "coins", "Coins");
    popup.HighScore =
        resultRow(scene, face, "Best", -51, art.cupIcon, 0.9f, nullptr, "best", "Best");

    popup.restart = Ref<engine::Button>(layout::mainButton(
        scene, face, "Restart", {0, -185}, art, art.restartIcon, "new_game", "New game", 23));

    // Four buttons at steps of 200 centred on the card: -300, -100, 100 and 300. The captions
    // below repeat the same expressions, so a button and its caption must be moved together.
    constexpr float kStep = 200, kRowY = -355;
    popup.daily = Ref<engine::Button>(
        quietRoundButton(scene, face, "Daily", {-1.5f * kStep, kRowY}, art, art.dailyIcon));
    popup.store = Ref<engine::Button>(
        quietRoundButton(scene, face, "GameOverStore", {-0.5f * kStep, kRowY}, art, art.storeIcon));
    popup.shareButtons.emplace_back(
        quietRoundButton(scene, face, "Share", {0.5f * kStep, kRowY}, art, art.shareIcon));
    popup.moreGames = Ref<engine::Button>(
        quietRoundButton(scene, face, "MoreGames", {1.5f * kStep, kRowY}, art, art.moreGamesIcon));
    constexpr std::array<layout::Caption, 4> kCaptions = {{
        {"DailyLabel", -1.5f * kStep, "daily", "Daily"},
        {"GameOverStoreLabel", -0.5f * kStep, "store", "Store"},
        {"ShareLabel", 0.5f * kStep, "share", "Share"},
        {"MoreGamesLabel", 1.5f * kStep, "more_games", "More games"},
    }};
    // A slot is 16 narrower than the step, 184 of 200, so that neighbouring captions keep a gap
    // even when both fill their slots.
    captions(scene, face, "GameOverCaptions", kRowY, kStep - 16, kCaptions);

    // Switched off last, when the tree is complete. The popup still lacks its settingsScreen,
    // which buildGameHud() sets after the settings screen is built.
    root.setActive(false);
    return popup;
}

// The pause window: a card titled "Paused" with resume as its main action and quieter buttons to
// restart and to switch the sound effects, each labelled.
PauseWindow& buildPauseWindow(engine::Scene& scene, engine::Transform& canvas,
                              const art::Art& art) {
    engine::GameObject& root = scene.createObject("PauseWindow", &canvas);
    engine::CanvasGroup& group = addPopupBase(scene, root, art);
    engine::GameObject& card = group.gameObject();
    addImage(element(scene, "Panel", card.transform(), {0, 0}), art.wideCard, kWhite, 21);
    auto& window = root.addComponent<PauseWindow>();
    window.PopupObj = Ref<engine::CanvasGroup>(group);
    engine::Transform& face = card.transform();

    layout::label(scene, face, "Title", {0, 230},
                  {68, art::Palette::textStrong, Align::Center, 22, 560}, "paused", "Paused");
    window.resumeButton = Ref<engine::Button>(layout::mainButton(
        scene, face, "Resume", {0, 80}, art, art.playIcon, "resume", "Resume", 23));

    // The two buttons stand at -150 and 150, so they are 300 apart; a caption slot of 2 x 150 - 30
    // = 270 leaves 30 between the captions.
    constexpr float kStep = 150, kRowY = -100;
    window.restartButton = Ref<engine::Button>(
        quietRoundButton(scene, face, "Restart", {-kStep, kRowY}, art, art.restartIcon));
    engine::UIImage* soundIcon = nullptr;
    window.soundButton = Ref<engine::Button>(
        quietRoundButton(scene, face, "Sound", {kStep, kRowY}, art, art.soundOnIcon, &soundIcon));
    constexpr std::array<layout::Caption, 2> kCaptions = {{
        {"RestartLabel", -kStep, "restart", "Restart"},
        {"SoundLabel", kStep, "effects", "Effects"},
    }};
    captions(scene, face, "PauseCaptions", kRowY, 2 * kStep - 30, kCaptions);
    // The window gets the icon's image and both pictures so that it can swap them as the sound is
    // switched; the button is built showing the "on" picture.
    window.soundImg = Ref<engine::UIImage>(soundIcon);
    window.soundOn = art.soundOnIcon;
    window.soundOff = art.soundOffIcon;
    root.setActive(false);
    return window;
}

}  // namespace

// Builds the layers from back to front and collects them in `hud`. buildTopBar() must run first,
// since the tool bar, the hammer layer and the pause button all use hud.display. The pointers
// returned belong to objects of the scene and are valid only while those exist.
GameHud buildGameHud(engine::Scene& scene, const art::Art& art) {
    engine::GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<engine::Canvas>();
    canvasObject.addComponent<UIEvent>();
    GameHud hud;
    hud.display = &buildTopBar(scene, canvasObject.transform(), art, hud);
    buildToolBar(scene, canvasObject.transform(), art, *hud.display, hud);
    buildRewardEffects(scene, canvasObject.transform(), art, hud);
    hud.hammerOverlay = &buildHammerOverlay(scene, canvasObject.transform(), art, *hud.display);
    hud.gameOver = &buildGameOver(scene, canvasObject.transform(), art);
    PauseWindow& pause = buildPauseWindow(scene, canvasObject.transform(), art);
    hud.pause = &pause;
    // Joins the top bar's pause button to the window built just before. The handler holds a Ref
    // and tests it at each press, so a press without a window does nothing.
    hud.display->pauseButton->onClick.push_back([window = Ref<PauseWindow>(pause)] {
        if (window) {
            window->show();
        }
    });

    // The dimming layer of the screens that open over the board.
    engine::GameObject& mask = scene.createObject("MaskLayer", &canvasObject.transform());
    auto& maskLayer = mask.addComponent<MaskLayerController>();
    // Order 15 dims the bars and the board but stays under the popups, which begin at 20.
    maskLayer.mask = Ref<engine::UIImage>(addImage(mask, art.dimmer, art::Palette::dim, 15));
    mask.addComponent<engine::ScreenCover>();
    mask.setActive(false);
    hud.maskLayer = &maskLayer;

    // Above the popups: the store opens over the game-over popup.
    hud.settings = &buildSettingsScreen(scene, canvasObject.transform(), art);
    hud.store = &buildStoreScreen(scene, canvasObject.transform(), art);
    // Set here because the settings screen is built after the game-over popup that refers to it.
    hud.gameOver->settingsScreen = Ref<SettingsGUI>(hud.settings);

    engine::GameObject& tutorial = scene.createObject("TutorialGUI", &canvasObject.transform());
    hud.tutorial = &tutorial.addComponent<TutorialGUI>();
    return hud;
}

// Needs the GameHud that buildGameHud() returned, with its fields filled. The manager is an object
// of its own outside the canvas, so it stays active while the screens it refers to are switched on
// and off.
GUIManager& addScreenManager(engine::Scene& scene, const GameHud& hud) {
    engine::GameObject& manager = scene.createObject("GUIManager");
    auto& screens = manager.addComponent<GUIManager>();
    screens.inGameGUI = Ref<InGameGUI>(hud.display);
    screens.tutorialGUI = Ref<TutorialGUI>(hud.tutorial);
    screens.gameOver = Ref<GameOver>(hud.gameOver);
    screens.maskGUI = Ref<MaskLayerController>(hud.maskLayer);
    screens.settingGUI = Ref<SettingsGUI>(hud.settings);
    auto& back = manager.addComponent<BackGesture>();
    back.pauseWindow = Ref<PauseWindow>(hud.pause);
    back.store = Ref<Store>(hud.store);
    back.settings = Ref<SettingsGUI>(hud.settings);
    auto& triggers = manager.addComponent<PauseTriggers>();
    triggers.pauseWindow = Ref<PauseWindow>(hud.pause);
    // PauseTriggers refers to the BackGesture on the same object, which is why that one is added
    // and filled first.
    triggers.popups = Ref<BackGesture>(back);
    return screens;
}

}  // namespace game
