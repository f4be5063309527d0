#include <cstddef>
#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/NoticeScene.hpp>
#include <game/scenes/StartupLook.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/shared/LanguageHelper.hpp>

namespace game {

namespace {

using ui::addImage;
using ui::element;

using namespace NoticeLayout;

// White: the OK label on the accent.
constexpr engine::Color kWhite{1, 1, 1, 1};

constexpr float kTitleY = 215.0f;
constexpr float kFirstLineY = 95.0f;
constexpr float kLineSpacing = 64.0f;
// Three dice stand on the card's top edge; the die sprite, 0.8 world units across, is scaled to
// 136 reference pixels.
constexpr float kDieScale = 170.0f;
constexpr float kDiceY = kCardHeight / 2 + 20.0f;
constexpr float kDiceSpacing = 150.0f;
// The pill's label sits a little high, on its face above the lip.
constexpr float kOkLabelY = 6.0f;
constexpr float kOkLabelWidth = 340.0f;

struct Line {
    const char* key;
    const char* english;
};
constexpr Line kWindowLines[] = {
    {"already_running_line1", "Quonterra is already open"},
    {"already_running_line2", "with this data folder."},
    {"already_running_line3", "Close the other window first."},
};
constexpr Line kTabLines[] = {
    {"already_running_tab_line1", "Quonterra is already open"},
    {"already_running_tab_line2", "in another tab of this browser."},
    {"already_running_tab_line3", "Close the other tab first."},
};

// A centred line of the language table's text for `key`, made smaller when a translation is
// wider than `maxWidth`.
engine::TextRenderer& line(engine::Transform& parent, const char* name, float y, const char* key,
                           const char* english, float size, engine::Color color,
                           float maxWidth = kTextWidth, int sortingOrder = 22) {
    engine::TextRenderer& label =
        engine::createText(parent, name, LanguageHelper::GetString(key, english), size, color);
    label.transform().localPosition = {0.0f, y, 0.0f};
    label.sortingOrder = sortingOrder;
    if (const float width = label.width(); width > maxWidth) {
        label.size *= maxWidth / width;
    }
    return label;
}

}  // namespace

void buildNoticeScene(engine::Scene& scene, const art::Art& art, OtherCopy other) {
    // Without the game controller, which otherwise loads it, the scene loads the language table.
    LanguageHelper::SetLanguage(engine::Engine::current().deviceLanguage());

    StartupLook::addCameraAndBackground(scene, art);

    // [SECTION] the card
    engine::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& card = element(scene, "Card", canvas.transform(), {0, 0});
    engine::GameObject& face = element(scene, "Face", card.transform(), {0, 0});
    face.transform().localScale = {kCardWidth / art.card->size.x, kCardHeight / art.card->size.y,
                                   1.0f};
    addImage(face, art.card, kWhite, 21);

    for (int value = 1; value <= 3; ++value) {
        const std::string name = "Die" + std::to_string(value);
        engine::GameObject& die =
            element(scene, name.c_str(), card.transform(), {(value - 2) * kDiceSpacing, kDiceY});
        die.transform().localScale = {kDieScale, kDieScale, 1.0f};
        addImage(die, art.diceFaces[static_cast<std::size_t>(value - 1)], kWhite, 22);
    }

    // The notice in words too, for a host whose screen readers cannot read the canvas.
    std::string words = line(card.transform(), "Title", kTitleY, "already_running_title",
                             "Already running", 76, art::Palette::textStrong)
                            .text.str();
    const auto& lines = other == OtherCopy::Tab ? kTabLines : kWindowLines;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const std::string name = "Line" + std::to_string(i + 1);
        words += "\n" + line(card.transform(), name.c_str(),
                             kFirstLineY - static_cast<float>(i) * kLineSpacing, lines[i].key,
                             lines[i].english, 46, art::Palette::textSoft)
                            .text.str();
    }
    engine::Engine::current().host().describeScreen(words);

    // [SECTION] the button: closes the window
    engine::GameObject& ok = element(scene, "OK", card.transform(), {0, kOkButtonY});
    addImage(ok, art.button, art::Palette::accent, 23);
    ok.addComponent<engine::UIRect>().size = art.button->size;
    ok.addComponent<engine::Button>().onClick.push_back(
        [] { engine::Engine::current().requestQuit(); });
    line(ok.transform(), "Label", kOkLabelY, "ok", "OK", 64, kWhite, kOkLabelWidth, 24);
}

}  // namespace game
