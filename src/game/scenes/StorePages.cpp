#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include <engine/core/Scene.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/ScrollRect.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/art/Palette.hpp>
#include <game/scenes/StorePages.hpp>
#include <game/scenes/UiParts.hpp>
#include <game/screens/FittedLabel.hpp>
#include <game/screens/SliderController.hpp>

namespace game {

namespace {

using ui::addImage;
using ui::element;

// Drawn over the store's card (31).
constexpr int kWindowOrder = 32;
constexpr int kPageOrder = 33;
constexpr int kIconOrder = 34;

// The page layout is designed on a 760 x 420 window and scaled with the size given.
constexpr glm::vec2 kDesignSize{760.0f, 420.0f};
constexpr float kBadgeY = 112.0f;
constexpr float kBadgeDiameter = 140.0f;
constexpr float kIconSize = 92.0f;
constexpr float kTitleY = 4.0f;
constexpr float kTitleSize = 62.0f;
constexpr float kFirstLineY = -80.0f;
constexpr float kLineSpacing = 60.0f;
constexpr float kLineSize = 46.0f;
constexpr float kTextMargin = 30.0f;  // on each side of a page
// The dots, below the window, on a dark strip: the current page's dot is white and larger, the
// others grey and small, so that the current one reads as the filled one.
constexpr float kDotsBelow = 44.0f;
constexpr float kDotSpacing = 48.0f;
constexpr float kLitDotDiameter = 30.0f;
constexpr float kDimDotDiameter = 18.0f;

constexpr engine::Color kWhite{1, 1, 1, 1};

struct Page {
    const char* name;
    const char* title;
    const char* titleEnglish;
    std::array<const char*, 2> lines;
    std::array<const char*, 2> linesEnglish;
};
constexpr std::array<Page, 3> kPages = {{
    {"HammerPage",
     "page_hammer_title",
     "Hammer",
     {"page_hammer_line1", "page_hammer_line2"},
     {"Tap the hammer, then a die:", "that die is removed."}},
    {"TrashPage",
     "page_trash_title",
     "Trash can",
     {"page_trash_line1", "page_trash_line2"},
     {"Throw away the waiting dice", "and get a new single die."}},
    {"BombPage",
     "page_bomb_title",
     "Bomb",
     {"page_bomb_line1", "page_bomb_line2"},
     {"Merge three 7s to earn a bomb.", "Drag it over a row to clear it."}},
}};

// A centred line of the language table's text, made smaller when it would be wider than
// `maxWidth`.
void line(engine::Transform& page, const char* name, float y, const char* key, const char* english,
          float size, engine::Color color, float maxWidth) {
    engine::TextRenderer& label = engine::createText(page, name, "", size, color);
    label.transform().localPosition = {0.0f, y, 0.0f};
    label.sortingOrder = kPageOrder;
    auto& text = label.gameObject().addComponent<FittedLabel>();
    text.key = key;
    text.fallback = english;
    text.maxWidth = maxWidth;
}

// An image of `sprite` scaled to `extent` reference pixels across its longer side.
engine::GameObject& picture(engine::Scene& scene, const char* name, engine::Transform& parent,
                            glm::vec2 position, const engine::SpriteRef& sprite, float extent,
                            engine::Color color, int sortingOrder) {
    engine::GameObject& object = element(scene, name, parent, position);
    const float longer = std::max(sprite->size.x, sprite->size.y);
    const float scale = longer > 0.0f ? extent / longer : 1.0f;
    object.transform().localScale = {scale, scale, 1.0f};
    addImage(object, sprite, color, sortingOrder);
    return object;
}

void buildPage(engine::Scene& scene, engine::Transform& content, const art::Art& art,
               const Page& page, const engine::SpriteRef& icon, float x, float width, float scale) {
    engine::GameObject& root = element(scene, page.name, content, {x, 0.0f});
    root.transform().localScale = {scale, scale, 1.0f};
    engine::Transform& at = root.transform();

    picture(scene, "Badge", at, {0.0f, kBadgeY}, art.roundButton, kBadgeDiameter,
            art::Palette::accent, kPageOrder);
    picture(scene, "Icon", at, {0.0f, kBadgeY}, icon, kIconSize, kWhite, kIconOrder);

    const float textWidth = width / scale - 2.0f * kTextMargin;
    line(at, "Title", kTitleY, page.title, page.titleEnglish, kTitleSize, art::Palette::textStrong,
         textWidth);
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        const std::string name = "Line" + std::to_string(i + 1);
        line(at, name.c_str(), kFirstLineY - static_cast<float>(i) * kLineSpacing, page.lines[i],
             page.linesEnglish[i], kLineSize, art::Palette::textSoft, textWidth);
    }
}

}  // namespace

SliderController& buildStorePages(engine::Scene& scene, engine::Transform& parent,
                                  const art::Art& art, glm::vec2 size) {
    const float scale = std::min(size.x / kDesignSize.x, size.y / kDesignSize.y);

    // [SECTION] the window: a scroll view the pages slide through
    engine::GameObject& window = element(scene, "StorePages", parent, {0.0f, 0.0f});
    window.addComponent<engine::UIRect>().size = size;
    engine::GameObject& backdrop = element(scene, "Backdrop", window.transform(), {0.0f, 0.0f});
    backdrop.transform().localScale = {size.x / art.dimmer->size.x, size.y / art.dimmer->size.y,
                                       1.0f};
    addImage(backdrop, art.dimmer, art::Palette::inset, kWindowOrder);

    // [SECTION] the content: the pages side by side, the first one in the window
    engine::GameObject& content = element(scene, "Content", window.transform(), {0.0f, 0.0f});
    auto& strip = content.addComponent<engine::UIRect>();
    strip.size = {size.x * static_cast<float>(kPages.size()), size.y};
    strip.pivot = {0.0f, 0.5f};
    content.transform().localPosition.x = -0.5f * size.x;
    const std::array<engine::SpriteRef, 3> icons = {art.hammerIcon, art.trashIcon, art.bombIcon};
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        buildPage(scene, content.transform(), art, kPages[i], icons[i],
                  (static_cast<float>(i) + 0.5f) * size.x, size.x, scale);
    }

    auto& view = window.addComponent<engine::ScrollRect>();
    view.content = engine::Ref<engine::GameObject>(content);
    auto& slider = window.addComponent<SliderController>();

    // [SECTION] the page dots, below the window; the controller lights the current one
    engine::GameObject& point =
        element(scene, "Point", parent, {0.0f, -0.5f * size.y - kDotsBelow * scale});
    point.transform().localScale = {scale, scale, 1.0f};
    addImage(point, art.dotTrack, art::Palette::textStrong, kWindowOrder);
    const float dotSize = art.roundButton->size.x;
    slider.litDotScale = kLitDotDiameter / dotSize;
    slider.dimDotScale = kDimDotDiameter / dotSize;
    for (std::size_t i = 0; i < kPages.size(); ++i) {
        const std::string name = "Dot" + std::to_string(i);
        const float x = (static_cast<float>(i) - 1.0f) * kDotSpacing;
        picture(scene, name.c_str(), point.transform(), {x, 0.0f}, art.roundButton,
                i == 0 ? kLitDotDiameter : kDimDotDiameter,
                i == 0 ? SliderController::kLitDot : SliderController::kDimDot, kPageOrder);
    }
    return slider;
}

}  // namespace game
