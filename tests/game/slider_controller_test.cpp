// The paged scroll view: the page list rebuilt from the active pages, the glide to the target
// page, the page change of a drag by its direction, the dots, and the store's pages dragged with
// real pointer input.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScrollRect.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>
#include <game/art/Art.hpp>
#include <game/scenes/StorePages.hpp>
#include <game/screens/SliderController.hpp>
#include <game/shared/LanguageHelper.hpp>

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using game::SliderController;

// Drives the paged scroll view in two settings: a bare view of equal pages built by hand, and the
// store's pages made by buildStorePages. The tests turn pages by calling the drag handlers
// directly or by queueing pointer events and running frames, then read the page index, the target
// position and the colours of the dots. The index is a static of SliderController that some tests
// also write, while the page list, the target and the dots belong to one slider. Each build() ends
// with one frame, which starts the components the tests then read.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
// The middle of the 1080 x 1920 reference screen. The 400 x 200 view around it covers pixels
// 340..740 by 860..1060, so a press here and moves to x 440 or 640 stay inside the view.
constexpr glm::vec2 kCentre{540, 960};

engine::SpriteRef plainSprite() {
    return std::make_shared<engine::Sprite>(
        engine::Sprite{"plain", 0, {0, 0, 1, 1}, {10, 10}, {0.5f, 0.5f}});
}

// On the reference screen: a 400 x 200 view in the middle over a strip of pages 400 wide (the
// strip is sized for three), with the three dots of "Point".
class APagedView : public test::EngineFixture {
  protected:
    // The slider is handed neither its view nor its dots and has to pick them up itself, so the
    // ScrollRect and the "Point" object must exist before the frame that ends this method.
    void build(int pageCount = 3, bool withPoint = true) {
        GameObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        GameObject& viewObject = scene().createObject("View", &canvas.transform());
        viewObject.addComponent<engine::UIRect>().size = {400, 200};
        content = &scene().createObject("Content", &viewObject.transform());
        auto& strip = content->addComponent<engine::UIRect>();
        strip.size = {1200, 200};
        strip.pivot = {0, 0.5f};
        // With the pivot on the strip's left edge, -200 lines that edge up with the left edge of
        // the 400 wide view, which is normalized position 0. The strip can travel 1200 - 400 = 800
        // pixels, so a drag of 100 pixels shifts the position by 0.125.
        content->transform().localPosition.x = -200;
        for (int i = 0; i < pageCount; ++i) {
            addPage();
        }
        view = &viewObject.addComponent<engine::ScrollRect>();
        view->content = engine::Ref<GameObject>(*content);
        slider = &viewObject.addComponent<SliderController>();
        if (withPoint) {
            GameObject& point = scene().createObject("Point", &canvas.transform());
            for (int i = 0; i < 3; ++i) {
                GameObject& dot = scene().createObject("Dot", &point.transform());
                dot.addComponent<engine::UIImage>().sprite = plainSprite();
                dots.push_back(&dot);
            }
        }
        runFrames(1);
    }
    GameObject& addPage() {
        GameObject& page = scene().createObject("Page", &content->transform());
        // Pages stand side by side, centred at 200, 600, 1000 and so on from the strip's left
        // edge.
        page.transform().localPosition.x = 200.0f + 400.0f * static_cast<float>(pageCount_++);
        return page;
    }
    Color dotColour(std::size_t i) const { return dots[i]->getComponent<engine::UIImage>()->color; }
    // Which dots are lit, as a string of 'o' (lit) and '.' (dim).
    std::string lit() const {
        std::string out;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const Color c = dotColour(i);
            // The comparison is exact, and a colour that is neither of the two shows as '?', so it
            // fails the test instead of passing for a dim dot.
            out += c == kWhite ? 'o' : c == kGrey ? '.' : '?';
        }
        return out;
    }

    // Presses at `from`, visits each point and releases at the last one, with a frame after every
    // event so that the slider meets them one at a time. Without points the release falls on the
    // press.
    void drag(glm::vec2 from, std::vector<glm::vec2> through) {
        engine.input().pushPointerButton(true, from);
        runFrames(1);
        for (const glm::vec2& pixel : through) {
            engine.input().pushPointerMove(pixel);
            runFrames(1);
        }
        engine.input().pushPointerButton(false, through.empty() ? from : through.back());
        runFrames(1);
    }

    GameObject* content = nullptr;
    engine::ScrollRect* view = nullptr;
    SliderController* slider = nullptr;
    std::vector<GameObject*> dots;

  private:
    // Counts the pages ever added, inactive ones included, so a later page never lands on a place
    // already taken: the fourth is centred at 200 + 3 * 400 = 1400.
    int pageCount_ = 0;
};

// [SECTION] start and the page list

TEST_F(APagedView, takes_its_view_and_the_dots_of_point_and_lights_the_first) {
    build();
    EXPECT_EQ(slider->rect.get(), view);
    ASSERT_EQ(slider->points.size(), 3u);
    EXPECT_EQ(slider->points[2].get(), dots[2]);
    EXPECT_EQ(lit(), "o..");
    EXPECT_FLOAT_EQ(slider->smooting, 4.0f);
}

TEST_F(APagedView, starts_without_dots_when_there_is_no_point) {
    build(3, false);
    EXPECT_TRUE(slider->points.empty());
    // Moved off the left edge first, because a leftward drag that ends at position 0 or less keeps
    // its page, as the DragEnd cases show. From 500 to 400 the finger goes left, so index 0
    // becomes 1.
    view->setHorizontalNormalizedPosition(0.4f);
    slider->OnBeginDrag({500, 960});
    slider->OnEndDrag({400, 960});
    EXPECT_EQ(*SliderController::index, 1);
}

struct PageListCase {
    const char* name;
    int pages;
    int inactive;  // of those, the last ones made inactive
    // The active pages share the range 0 to 1 evenly: page i of n lies at i / (n - 1), so three
    // give 0, 0.5 and 1. A single page has no such step and gets 0.
    std::vector<float> positions;
};

class PageList : public APagedView, public testing::WithParamInterface<PageListCase> {};

TEST_P(PageList, holds_the_normalized_positions_of_the_active_pages) {
    const PageListCase& c = GetParam();
    build(c.pages);
    const auto& children = content->transform().children();
    for (int i = 0; i < c.inactive; ++i) {
        children[children.size() - 1 - static_cast<std::size_t>(i)]->gameObject().setActive(false);
    }
    runFrames(1);
    ASSERT_EQ(slider->pages.size(), c.positions.size());
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
        EXPECT_FLOAT_EQ(slider->pages[i], c.positions[i]) << "page " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageList,
                         testing::Values(PageListCase{"three", 3, 0, {0, 0.5f, 1}},
                                         PageListCase{"one", 1, 0, {0}},
                                         PageListCase{"four", 4, 0, {0, 1.0f / 3, 2.0f / 3, 1}},
                                         PageListCase{"three_of_four_active", 4, 1, {0, 0.5f, 1}},
                                         PageListCase{"none", 0, 0, {}}),
                         [](const testing::TestParamInfo<PageListCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(APagedView, rebuilds_its_page_list_when_a_fourth_page_becomes_active) {
    build();
    GameObject& fourth = addPage();
    fourth.setActive(false);
    runFrames(1);
    EXPECT_EQ(slider->pages.size(), 3u);
    fourth.setActive(true);
    runFrames(1);
    EXPECT_EQ(slider->pages, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
    // With every page gone the list stays as it was.
    for (engine::Transform* page : content->transform().children()) {
        page->gameObject().setActive(false);
    }
    runFrames(1);
    // Unlike the "none" case, where a view that never had a page has an empty list, a list once
    // filled is not emptied: the four positions survive.
    EXPECT_EQ(slider->pages.size(), 4u);
}

// [SECTION] the end of a drag

struct DragCase {
    const char* name;
    int index;       // before the drag
    float position;  // the view's normalized position when the drag ends
    // Press and release in pixels. An endX below preX means the finger went left, towards the next
    // page, and a single pixel, 500 to 499, is already enough.
    float preX, endX;
    int expected;
    std::string lit;
};

class DragEnd : public APagedView, public testing::WithParamInterface<DragCase> {};

TEST_P(DragEnd, moves_one_page_by_the_direction_of_the_finger) {
    const DragCase& c = GetParam();
    build();
    // No frame runs from here to OnEndDrag, so no glide can alter the position and the handler
    // judges exactly the index and position of the case.
    SliderController::index = c.index;
    slider->OnBeginDrag({c.preX, 960});
    EXPECT_TRUE(slider->isDrag);
    view->setHorizontalNormalizedPosition(c.position);
    slider->OnEndDrag({c.endX, 960});

    EXPECT_FALSE(slider->isDrag);
    EXPECT_FLOAT_EQ(slider->preX, c.preX);
    EXPECT_FLOAT_EQ(slider->endX, c.endX);
    EXPECT_EQ(*SliderController::index, c.expected);
    EXPECT_FLOAT_EQ(slider->targethorizontal, slider->pages[static_cast<std::size_t>(c.expected)]);
    EXPECT_EQ(lit(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragEnd,
    testing::Values(DragCase{"left_on_the_first_page", 0, 0.1f, 500, 499, 1, ".o."},
                    DragCase{"right_on_the_last_page", 2, 0.9f, 300, 700, 1, ".o."},
                    DragCase{"left_on_the_last_page_stays", 2, 1.1f, 700, 300, 2, "..o"},
                    DragCase{"right_on_the_first_page_stays", 0, -0.05f, 300, 700, 0, "o.."},
                    DragCase{"left_pulled_past_the_left_edge_stays", 1, -0.01f, 700, 300, 1, ".o."},
                    DragCase{"left_at_exactly_the_left_edge_stays", 1, 0, 700, 300, 1, ".o."},
                    DragCase{"without_horizontal_movement_stays", 1, 0.5f, 500, 500, 1, ".o."},
                    DragCase{"an_index_beyond_the_pages_comes_back_to_the_last", 5, 0.5f, 500, 500,
                             2, "..o"}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// [SECTION] the glide

TEST_F(APagedView, closes_a_fifteenth_of_the_distance_each_frame_at_60_fps) {
    build();
    // The share closed is smooting times the frame time, 4 / 60 = 1 / 15. From position 0 toward 1
    // the distance left goes 1, 0.9333, 0.8711 and so on, shrinking to 14 / 15 of itself each
    // frame.
    slider->targethorizontal = 1;
    float before = view->horizontalNormalizedPosition();
    for (int frame = 0; frame < 5; ++frame) {
        runFrames(1);
        const float now = view->horizontalNormalizedPosition();
        EXPECT_NEAR(1 - now, (1 - before) * 14.0f / 15.0f, 1e-5f) << "frame " << frame;
        before = now;
    }
}

TEST_F(APagedView, holds_still_while_dragged_and_glides_to_the_page_after) {
    build();
    SliderController::index = 1;
    // Index and target are set together so that they agree on the middle page. After 240 frames
    // less than a millionth of the distance is left.
    slider->targethorizontal = 0.5f;
    runFrames(240);
    ASSERT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    // Out and back to where the press was: no direction, so back to the same page.
    engine.input().pushPointerButton(true, kCentre);
    runFrames(1);
    engine.input().pushPointerMove({440, 960});
    // Ten frames with the finger held away expose a glide: 100 pixels to the left give 0.5 + 100 /
    // 800 = 0.625, and a glide running meanwhile would have pulled this back to about 0.563.
    runFrames(10);
    EXPECT_TRUE(slider->isDrag);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.625f, 1e-4f) << "no glide during a drag";
    // Returning through 520 makes the last movement a rightward one while press and release share
    // the same x. The page staying put shows that the two end points decide, not the last stretch.
    engine.input().pushPointerMove({520, 960});
    runFrames(1);
    engine.input().pushPointerMove(kCentre);
    runFrames(1);
    engine.input().pushPointerButton(false, kCentre);
    runFrames(1);
    EXPECT_EQ(*SliderController::index, 1);
    runFrames(240);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    drag(kCentre, {{540, 1000}});  // straight up
    runFrames(240);
    EXPECT_EQ(*SliderController::index, 1);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(APagedView, glides_again_after_its_view_was_disabled_during_a_drag) {
    build();
    engine.input().pushPointerButton(true, kCentre);
    runFrames(1);
    engine.input().pushPointerMove({440, 960});
    runFrames(1);
    ASSERT_TRUE(slider->isDrag);
    // The release below arrives while the slider is inactive. The slider must not come back still
    // dragged, or the glide would stay blocked, and the 100 pixels to the left turn no page: the
    // view returns to 0, not to 0.5.
    slider->gameObject().setActive(false);
    engine.input().pushPointerButton(false, {440, 960});
    runFrames(1);
    slider->gameObject().setActive(true);
    runFrames(240);
    EXPECT_FALSE(slider->isDrag);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(APagedView, steps_through_the_pages_with_real_drags) {
    build();
    std::vector<std::string> seen;
    // Three drags each way over three pages: the third in each direction has no page left to reach
    // and leaves index and dots as they are.
    for (float to : {440.0f, 440.0f, 440.0f, 640.0f, 640.0f, 640.0f}) {
        drag(kCentre, {{to, 960}});
        runFrames(120);
        seen.push_back(std::to_string(*SliderController::index) + lit());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1.o.", "2..o", "2..o", "1.o.", "0o..", "0o.."}));
}

TEST_F(APagedView, a_view_that_starts_later_lights_its_first_dot_whatever_the_index) {
    // The index can be 2 before this slider exists. Starting neither resets it nor lights the dot
    // that belongs to it, so the two disagree at first.
    SliderController::index = 2;
    build();
    EXPECT_EQ(lit(), "o..");
    EXPECT_EQ(*SliderController::index, 2) << "the index is kept for the run";
}

// [SECTION] the store's pages

// The store's pages built on a canvas of the reference screen, the window 760 x 420 in the
// middle (pixels 160..920 x 750..1170).
class StorePages : public test::EngineFixture {
  protected:
    void build() {
        GameObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        GameObject& panel = scene().createObject("Store", &canvas.transform());
        game::buildStorePages(scene(), panel.transform(), art, {760, 420});
        game::LanguageHelper::SetLanguage("English");
        runFrames(1);
    }
    GameObject& object(const char* name) {
        GameObject* found = scene().find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::string lit() {
        std::string out;
        for (engine::Transform* dot : object("Point").transform().children()) {
            const Color c = dot->gameObject().getComponent<engine::UIImage>()->color;
            out += c == kWhite ? 'o' : c == kGrey ? '.' : '?';
        }
        return out;
    }
    // A swipe across the window's middle, the finger moving by `dx` pixels.
    void swipe(float dx) {
        const glm::vec2 from{540, 960};
        engine.input().pushPointerButton(true, from);
        runFrames(1);
        for (int i = 1; i <= 5; ++i) {
            // Five equal steps with a frame each: -300 passes 480, 420, 360 and 300 on the way to
            // 240, inside the window's 160..920. With a `dx` of 0 press and release coincide and
            // the page stays.
            engine.input().pushPointerMove(from + glm::vec2(dx * static_cast<float>(i) / 5, 0));
            runFrames(1);
        }
        engine.input().pushPointerButton(false, from + glm::vec2(dx, 0));
        // At the glide rate checked above, 90 frames leave about 0.002 of the distance, well
        // within the 0.01 the position is later checked to.
        runFrames(90);
    }
    float position() {
        return object("StorePages")
            .getComponent<engine::ScrollRect>()
            ->horizontalNormalizedPosition();
    }

    // Made from the fixture's engine: the base class is constructed before this member and
    // destroyed after it, so the engine outlives the art.
    game::art::Art art{engine.renderBackend()};
};

TEST_F(StorePages, swipes_through_the_hammer_trash_and_bomb_pages_and_lights_their_dots) {
    build();
    EXPECT_EQ(lit(), "o..");
    std::vector<std::string> seen;
    for (float dx : {-300.0f, -300.0f, -300.0f, 300.0f, 300.0f, 300.0f}) {
        swipe(dx);
        const int page = *SliderController::index;
        seen.push_back(std::to_string(page) + lit());
        EXPECT_NEAR(position(), 0.5f * static_cast<float>(page), 0.01f);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1.o.", "2..o", "2..o", "1.o.", "0o..", "0o.."}));
}

TEST_F(StorePages, the_current_pages_dot_is_drawn_larger_than_the_others_on_a_dark_strip) {
    build();
    // The dots' drawn widths, current first marked by its colour.
    const auto widths = [&] {
        std::vector<float> out;
        for (engine::Transform* dot : object("Point").transform().children()) {
            const auto* image = dot->gameObject().getComponent<engine::UIImage>();
            out.push_back(image->sprite->size.x * dot->lossyScale().x);
        }
        return out;
    };
    // The swipe by 0 leaves page 0 in place and the other two lead to pages 1 and 2, so each dot
    // is the large one once.
    for (float dx : {0.0f, -300.0f, -300.0f}) {
        swipe(dx);
        const auto page = static_cast<std::size_t>(*SliderController::index);
        const std::vector<float> drawn = widths();
        ASSERT_EQ(drawn.size(), 3u);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (i != page) {
                EXPECT_LT(drawn[i], 0.7f * drawn[page]) << "page " << page << ", dot " << i;
            }
        }
    }
    // The strip under the dots is darker than the white of the current one.
    const Color strip = object("Point").getComponent<engine::UIImage>()->color;
    // White sums to 3 and the grey of a dim dot to 1.5, so a strip below 1.5 is darker than both.
    EXPECT_LT(strip.r + strip.g + strip.b, 1.5f);
}

TEST_F(StorePages, shows_each_tool_with_its_icon_title_and_two_lines) {
    build();
    const char* titles[] = {"Hammer", "Trash can", "Bomb"};
    const char* pages[] = {"HammerPage", "TrashPage", "BombPage"};
    for (int i = 0; i < 3; ++i) {
        engine::Transform& page = object(pages[i]).transform();
        ASSERT_NE(page.find("Icon"), nullptr);
        EXPECT_TRUE(page.find("Icon")->gameObject().getComponent<engine::UIImage>()->sprite);
        EXPECT_EQ(page.find("Title")->gameObject().getComponent<engine::TextRenderer>()->text,
                  titles[i]);
        for (const char* name : {"Line1", "Line2"}) {
            EXPECT_FALSE(
                page.find(name)->gameObject().getComponent<engine::TextRenderer>()->text.empty())
                << pages[i] << " " << name;
        }
    }
}

// The store's pages in an engine whose assets hold page texts in English and Chinese.
class StorePagesInLanguage : public testing::Test {
  protected:
    StorePagesInLanguage() {
        namespace fs = std::filesystem;
        fs::create_directories(assets / "Lang");
        if (const fs::path fonts = fs::path(QUONTERRA_ASSETS_DIR) / "fonts"; fs::exists(fonts)) {
            fs::copy(fonts, assets / "fonts", fs::copy_options::recursive);
        }
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the engine is made. Only two keys are given, which leaves the others to
        // their built-in English text.
        std::ofstream(assets / "Lang" / "English.txt")
            << "page_hammer_title=Mallet\n"
               "page_bomb_line2=Drag it over a row to clear it.\n";
        std::ofstream(assets / "Lang" / "ChineseSimplified.txt")
            << "page_hammer_title=锤子\npage_hammer_line1=点锤子，再点一个骰子，\n"
               "page_hammer_line2=它就会被敲掉。\npage_trash_title=垃圾桶\n"
               "page_trash_line1=扔掉等待中的骰子，\npage_trash_line2=换一个新的单个骰子。\n"
               "page_bomb_title=炸弹\npage_bomb_line1=合成三个 7 可得一颗炸弹。\n"
               "page_bomb_line2=把它拖到一行上即可清空该行。\n";
        engine::EngineConfig config;
        config.assetsFolder = assets;
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        art_ = std::make_unique<game::art::Art>(engine_->renderBackend());
    }
    ~StorePagesInLanguage() override {
        // Released before the engine whose render backend it was made from.
        art_.reset();
        engine_.reset();
    }

    // Loads the language's table, as the game controller does when the scene wakes, then
    // builds the pages and starts the scene.
    engine::Scene& build(const char* language) {
        engine::Scene& scene = engine_->world().scenes.active();
        game::LanguageHelper::SetLanguage(language);
        GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        game::buildStorePages(scene, canvas.transform(), *art_, {760, 420});
        engine_->frame(test::kFrameSeconds);
        return scene;
    }
    static const engine::TextRenderer& label(engine::Scene& scene, const char* page,
                                             const char* name) {
        // Searches below the page, because the pages have children of the same names and a search
        // of the whole scene could not tell them apart.
        return *scene.find(page)
                    ->transform()
                    .find(name)
                    ->gameObject()
                    .getComponent<engine::TextRenderer>();
    }

    // Declared first, so it exists before the constructor fills it and is destroyed last, after
    // the engine that was given its path.
    testsupport::TempFolder assets{"store-pages"};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::art::Art> art_;
};

TEST_F(StorePagesInLanguage, reads_its_texts_from_the_language_table) {
    engine::Scene& scene = build("English");
    EXPECT_EQ(label(scene, "HammerPage", "Title").text, "Mallet");
    EXPECT_EQ(label(scene, "HammerPage", "Line1").text, "Tap the hammer, then a die:")
        << "a key the table lacks keeps its English text";
}

TEST_F(StorePagesInLanguage, fits_the_longest_english_and_chinese_lines_at_one_size) {
    for (const char* language : {"English", "ChineseSimplified"}) {
        engine::Scene& scene = build(language);
        for (const char* page : {"HammerPage", "TrashPage", "BombPage"}) {
            const float scale = scene.find(page)->transform().lossyScale().x;
            for (const char* name : {"Title", "Line1", "Line2"}) {
                const engine::TextRenderer& text = label(scene, page, name);
                // Width times the page's scale gives the drawn width; 700 leaves 60 of the 760
                // wide window free.
                EXPECT_LE(text.width() * scale, 700.0f) << language << " " << page << " " << name;
            }
            EXPECT_FLOAT_EQ(label(scene, page, "Line1").size,
                            label(scene, "HammerPage", "Line2").size)
                << language << " " << page << ": no line had to be drawn smaller";
            EXPECT_FLOAT_EQ(label(scene, page, "Line2").size,
                            label(scene, "HammerPage", "Line2").size)
                << language << " " << page;
        }
        EXPECT_EQ(label(scene, "BombPage", "Title").text,
                  std::string(language) == "English" ? "Bomb" : "炸弹");
        // Both languages build into the same active scene, so the first set has to go, or the
        // searches by name could find its pages again.
        engine_->world().scenes.active().destroyAll();
    }
}

TEST_F(StorePagesInLanguage, draws_a_translation_too_wide_for_its_page_smaller_to_fit) {
    // Replaces the constructor's whole table, so its two keys are gone as well. It has to be
    // written before build(), where SetLanguage loads the table.
    std::ofstream(assets / "Lang" / "English.txt")
        << "page_trash_line1=" << std::string(80, 'W') << "\n";
    engine::Scene& scene = build("English");
    const engine::TextRenderer& wide = label(scene, "TrashPage", "Line1");
    const float scale = scene.find("TrashPage")->transform().lossyScale().x;
    // The line is shrunk just enough to fill the allowed 700, and the shrinking is its own: Line2
    // of the same page keeps a larger size.
    EXPECT_NEAR(wide.width() * scale, 700.0f, 1.0f);
    EXPECT_LT(wide.size, label(scene, "TrashPage", "Line2").size);
}

}  // namespace
