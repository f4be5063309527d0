// The horizontal scroll view: its normalized position, a drag that the content follows, the give
// and spring-back at the edges, its drag events, the clip rectangle it gives what is drawn below
// it, and buttons scrolled out of it.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/input/Input.hpp>
#include <engine/render/ClipArea.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Screen.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScrollRect.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::ClipRect;
using engine::GameObject;
using engine::ScrollRect;
using engine::UIRect;

// Each test builds a small scene, feeds it pointer input and runs it frame by frame, then compares
// where the content went, what was reported and what was drawn with hand-computed numbers. Pushed
// input and moved objects are followed by a frame before their effect is read, so the pointer
// helpers run one themselves. Results are read from the content's local x, the view's normalized
// position, the recorded events and the backend's last draw list. Pointer input and clip
// rectangles are in screen pixels while the content moves in canvas units, and the two agree only
// at canvas scale 1.
engine::SpriteRef plainSprite(glm::vec2 size) {
    return std::make_shared<engine::Sprite>(
        engine::Sprite{"plain", 0, {0, 0, 1, 1}, size, {0.5f, 0.5f}});
}

// On the reference screen (canvas scale 1, reference origin at pixel 540, 960): a 400 x 200 view
// in the middle (pixels 340..740 x 860..1060) over a content strip of three 400 x 200 pages, the
// first one in view. The view's drag events are recorded.
class AScrollView : public test::EngineFixture {
  protected:
    AScrollView() {
        recordDrawLists();
        canvasObject.addComponent<engine::Canvas>();
        viewObject.transform().setParent(&canvasObject.transform(), false);
        viewObject.addComponent<UIRect>().size = {400, 200};
        content.transform().setParent(&viewObject.transform(), false);
        auto& strip = content.addComponent<UIRect>();
        strip.size = {1200, 200};
        strip.pivot = {0, 0.5f};
        // With the pivot on the strip's left edge, local x is that edge. The view is 400 wide
        // about its own centre, so -200 lines the two left edges up.
        content.transform().localPosition = {-200, 0, 0};
        for (int i = 0; i < 3; ++i) {
            GameObject& page =
                scene().createObject("Page" + std::to_string(i), &content.transform());
            // The pages sit at 200, 600 and 1000 from the strip's left edge, so page 0 covers
            // 0..400 and exactly fills the view at the start.
            page.transform().localPosition = {200.0f + 400.0f * static_cast<float>(i), 0, 0};
            page.addComponent<engine::UIImage>().sprite = plainSprite({400, 200});
            pages.push_back(&page);
        }
        view.content = engine::Ref<GameObject>(content);
        // The listeners capture the fixture and append to one list, so a test can check the order
        // of begin and end as well as their pixels.
        view.onBeginDrag.push_back([this](glm::vec2 p) { events.push_back({"begin", p}); });
        view.onEndDrag.push_back([this](glm::vec2 p) { events.push_back({"end", p}); });
        runFrames(1);
    }

    // The cast is unchecked and holds only while the engine runs on the null backend. The result
    // refers to the backend's own list and is no copy, so finish reading it before running another
    // frame.
    const engine::DrawList& lastList() {
        return static_cast<engine::NullRenderBackend&>(engine.renderBackend()).lastList;
    }
    // This is the left edge only while the content's pivot x is 0. A test that moves the pivot has
    // to read the local position itself.
    float contentLeft() const { return content.transform().localPosition.x; }

    // `at` is relative to the parent, which is the canvas when none is given. There {0, 0} is the
    // middle of the screen.
    GameObject& element(const std::string& name, glm::vec2 at,
                        engine::Transform* parent = nullptr) {
        GameObject& object =
            scene().createObject(name, parent ? parent : &canvasObject.transform());
        object.transform().localPosition = {at, 0};
        return object;
    }
    void image(GameObject& object) {
        object.addComponent<engine::UIImage>().sprite = plainSprite({100, 100});
    }

    // Each pointer helper runs its own frame, so the view meets press, moves and release one after
    // another and not merged into one frame.
    void press(glm::vec2 pixel) {
        engine.input().pushPointerButton(true, pixel);
        runFrames(1);
    }
    void moveTo(glm::vec2 pixel) {
        engine.input().pushPointerMove(pixel);
        runFrames(1);
    }
    void release(glm::vec2 pixel) {
        engine.input().pushPointerButton(false, pixel);
        runFrames(1);
    }
    // Press, move to `to` in `steps` frames, release there.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        press(from);
        for (int i = 1; i <= steps; ++i) {
            // From x 540 to 340 in 4 steps the pointer stops at 490, 440, 390 and 340. The last
            // stop is `to` itself, so the release adds no movement.
            moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        release(to);
    }

    struct Event {
        std::string kind;
        glm::vec2 pixel;
        // Compares kind and pixel exactly, which lets a whole recorded sequence be checked with
        // one EXPECT_EQ.
        bool operator==(const Event&) const = default;
    };

    // The order of these members matters: they are initialized as declared, and `view` is added to
    // `viewObject`, which must exist by then. All of them are ready before the constructor body
    // links them.
    GameObject& canvasObject = scene().createObject("Canvas");
    GameObject& viewObject = scene().createObject("View");
    ScrollRect& view = viewObject.addComponent<ScrollRect>();
    GameObject& content = scene().createObject("Content");
    std::vector<GameObject*> pages;
    std::vector<Event> events;
};

constexpr glm::vec2 kCentre{540, 960};

// [SECTION] the normalized position

struct PositionCase {
    float normalized;
    float contentX;  // the content's left edge in the view's units (the view's left edge is -200)
};

class NormalizedPosition : public AScrollView, public testing::WithParamInterface<PositionCase> {};

TEST_P(NormalizedPosition, PlacesTheContentAndReadsBack) {
    const PositionCase& c = GetParam();
    view.setHorizontalNormalizedPosition(c.normalized);
    EXPECT_FLOAT_EQ(contentLeft(), c.contentX);
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalizedPosition,
                         testing::Values(PositionCase{0, -200}, PositionCase{0.5f, -600},
                                         PositionCase{1, -1000}, PositionCase{-0.25f, 0},
                                         PositionCase{1.25f, -1200}));

// Content 300 wide in a view of 400 leaves nothing to scroll. A plain width difference would be
// -100 and push the strip to the right, so any position must keep the left edges together.
TEST_F(AScrollView, ReadsZeroAndKeepsItsLeftEdgeForContentNoWiderThanTheView) {
    content.getComponent<UIRect>()->size = {300, 200};
    view.setHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(contentLeft(), -200);
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0);
}

TEST_F(AScrollView, IgnoresAPositionThatIsNotANumber) {
    view.setHorizontalNormalizedPosition(0.5f);
    // Neither value may reach the content's position: a NaN there would carry into every later
    // sum, and the earlier 0.5 has to survive both calls.
    view.setHorizontalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    view.setHorizontalNormalizedPosition(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0.5f);
}

TEST_F(AScrollView, ReadsItsContentsScaleAndPivot) {
    content.transform().localScale = {0.5f, 1, 1};  // 600 wide: 200 to cover
    content.getComponent<UIRect>()->pivot = {0.5f, 0.5f};
    content.transform().localPosition.x = 100;  // left edge at 100 - 300 = -200
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0);
    view.setHorizontalNormalizedPosition(1);
    // Position 1 moves the left edge by the 200 units of travel to -400. The pivot is 300 to the
    // right of it, hence -100.
    EXPECT_FLOAT_EQ(content.transform().localPosition.x, -100);
}

// [SECTION] drags

TEST_F(AScrollView, ContentFollowsADragOneForOneAndReportsItsBeginAndEnd) {
    press(kCentre);
    EXPECT_FALSE(view.dragging());
    EXPECT_TRUE(events.empty()) << "a press alone is no drag";
    moveTo({490, 990});
    EXPECT_TRUE(view.dragging());
    // The pointer went 50 left and 30 in y, and only the 50 shows: -200 - 50 = -250.
    EXPECT_FLOAT_EQ(contentLeft(), -250) << "horizontal only";
    moveTo({300, 900});  // outside the view: the drag goes on
    EXPECT_FLOAT_EQ(contentLeft(), -440);
    // The left edge has moved 240 of the 800 units of travel, which is 0.3.
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0.3f);
    release({300, 900});
    EXPECT_FALSE(view.dragging());
    // The begin event carries the pixel of the press, not that of the first move that turned it
    // into a drag.
    EXPECT_EQ(events, (std::vector<Event>{{"begin", kCentre}, {"end", {300, 900}}}));
    runFrames(30);
    EXPECT_FLOAT_EQ(contentLeft(), -440) << "within bounds it stays where it was left";
}

TEST_F(AScrollView, FollowsInTheViewsOwnUnitsOnAScaledCanvas) {
    engine::Screen::setSize(540, 960);  // canvas scale 0.5: the view spans 170..370 x 430..530
    runFrames(1);
    drag({270, 480}, {220, 480});
    // 50 pixels at canvas scale 0.5 are 100 units, so the edge goes from -200 to -300. Using
    // pixels directly would give -250.
    EXPECT_FLOAT_EQ(contentLeft(), -300);
}

// The first drag starts right of the view (x 800, the view ends at 740) and moves into it, so
// where the press lands decides. The second starts at y 1100, past the edge at 1060. The third
// never leaves its pixel.
TEST_F(AScrollView, StartsNoDragForAPressOutsideItOrATapInPlace) {
    drag({800, 960}, {600, 960});
    drag({540, 1100}, {400, 1100});
    drag(kCentre, kCentre);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(contentLeft(), -200);
}

// A drag is recognized by movement in either direction, so listeners hear of this one although the
// content has nothing to follow.
TEST_F(AScrollView, CountsADragWithNoHorizontalMovement) {
    drag(kCentre, {540, 1000});
    EXPECT_EQ(events, (std::vector<Event>{{"begin", kCentre}, {"end", {540, 1000}}}));
    EXPECT_FLOAT_EQ(contentLeft(), -200);
}

TEST_F(AScrollView, GivesLessThanThePullPastAnEdgeAndSpringsBackAfterTheRelease) {
    press(kCentre);
    moveTo({640, 960});  // 100 past the left edge
    const float shown = view.horizontalNormalizedPosition();
    EXPECT_LT(shown, 0.0f);
    // Followed one for one, 100 units past the edge would read -100 / 800 = -0.125. The give has
    // to keep the value between that and 0.
    EXPECT_GT(shown, -100.0f / 800.0f);
    moveTo({740, 960});
    EXPECT_LT(view.horizontalNormalizedPosition(), shown) << "farther pulled, farther shown";
    release({740, 960});
    runFrames(1);
    EXPECT_LT(view.horizontalNormalizedPosition(), 0.0f) << "it springs back over a few frames";
    runFrames(60);
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0.0f);

    view.setHorizontalNormalizedPosition(1);
    // From position 1 a pull of 200 to the left passes the right edge, so the same give and spring
    // are checked with the signs turned round.
    drag(kCentre, {340, 960});
    EXPECT_GT(view.horizontalNormalizedPosition(), 1.0f);
    runFrames(60);
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 1.0f);
}

TEST_F(AScrollView, CarriesOnWithoutAJumpWhenPressedWhileSpringingBack) {
    drag(kCentre, {740, 960});
    runFrames(2);
    const float before = contentLeft();
    press(kCentre);
    moveTo({541, 960});
    // `before` was read ahead of the press, and two frames have run since. The press must
    // therefore stop the spring, and the drag must start from where the content is shown, or it
    // would be off by more than the one pixel moved.
    EXPECT_NEAR(contentLeft(), before, 1.0f);
}

TEST_F(AScrollView, DropsADragWhenItIsDisabledAndStartsAfreshWhenEnabledAgain) {
    press(kCentre);
    moveTo({500, 960});
    viewObject.setActive(false);
    // The drag is dropped inside setActive, with no frame in between.
    EXPECT_FALSE(view.dragging());
    release({500, 960});
    viewObject.setActive(true);
    runFrames(1);
    // A dropped drag reports no end, so a listener cannot count on each begin being followed by
    // one.
    EXPECT_EQ(events, (std::vector<Event>{{"begin", kCentre}}));
    EXPECT_FLOAT_EQ(contentLeft(), -240);
    drag(kCentre, {600, 960});
    // The new drag adds its own begin and end to the one begin kept from before.
    EXPECT_EQ(events.size(), 3u);
}

// The listeners capture this fixture and belong to the original view. The content is a child of
// the view and is cloned along with it, so the copy must scroll its own child and not the
// original's.
TEST_F(AScrollView, LeavesItsListenersOutOfAClone) {
    GameObject& copy = scene().instantiate(viewObject, &canvasObject.transform());
    EXPECT_TRUE(copy.getComponent<ScrollRect>()->onBeginDrag.empty());
    EXPECT_TRUE(copy.getComponent<ScrollRect>()->content)
        << "the content reference is remapped to the copy's";
    EXPECT_NE(copy.getComponent<ScrollRect>()->content.get(), &content);
}

// [SECTION] clipping

TEST_F(AScrollView, GivesEveryCommandBelowItItsRectangleInScreenPixels) {
    image(element("outside", {0, 400}));
    runFrames(1);
    const engine::DrawList& list = lastList();
    ASSERT_EQ(list.commands.size(), 2u) << "the three pages in one command, the outside image";
    EXPECT_EQ(list.commands[0].clip, (ClipRect{340, 860, 400, 200}));
    // Three quads of 6 vertices: the pages share texture and clip and so fit one command. The
    // change of clip starts the second command, where nullopt means no clipping at all.
    EXPECT_EQ(list.commands[0].vertexCount, 18u);
    EXPECT_EQ(list.commands[1].clip, std::nullopt);

    engine::Screen::setSize(540, 960);
    runFrames(1);
    EXPECT_EQ(lastList().commands[0].clip, (ClipRect{170, 430, 200, 100}));
}

TEST_F(AScrollView, CutsItsRectangleToTheScreenAndDrawsNothingOffIt) {
    viewObject.transform().localPosition = {-500, 0, 0};  // pixels -160..240
    runFrames(1);
    // The view spans -160..240, and cutting at 0 has to shorten the width to 240 as well as move
    // the left edge.
    EXPECT_EQ(lastList().commands.at(0).clip, (ClipRect{0, 860, 240, 200}));

    viewObject.transform().localPosition = {-1000, 0, 0};
    runFrames(1);
    // At -1000 the view spans pixels -660..-260. Its pages are left out altogether, not sent with
    // an empty rectangle.
    EXPECT_TRUE(lastList().commands.empty());
    EXPECT_EQ(engine.renderer().drawnCount(), 0u);
}

TEST_F(AScrollView, SharesOnlyTheOverlapWithAnEnclosingView) {
    GameObject& innerObject = scene().createObject("Inner", &pages[0]->transform());
    innerObject.transform().localPosition = {150, 0, 0};  // pixels 540..840 x 910..1010
    innerObject.addComponent<UIRect>().size = {300, 100};
    innerObject.addComponent<ScrollRect>();
    // The inner view reaches to 840 but the outer one ends at 740, leaving 540..740, 200 wide. The
    // height 910..1010 lies wholly inside. No frame has run since the inner view was made, so the
    // answer comes from the hierarchy as it stands.
    EXPECT_EQ(engine::ClipArea::clipAt(innerObject.transform()), (ClipRect{540, 910, 200, 100}));
}

TEST_F(AScrollView, KeepsTheDrawCommandsOfAnUnclippedFrame) {
    viewObject.setActive(false);
    image(element("a", {0, 400}));
    image(element("b", {0, -400}));
    runFrames(1);
    // With the view inactive the two images share a texture and have no clip, so they must still
    // merge into one command.
    ASSERT_EQ(lastList().commands.size(), 1u);
    EXPECT_EQ(lastList().commands[0].clip, std::nullopt);
}

// [SECTION] buttons below the view

TEST_F(AScrollView, LetsOnlyTheButtonsItShowsBePressed) {
    // Beside the view, under where the page's button lies hidden; made first, so the page's
    // button would cover it if it were hit there.
    int besideClicks = 0;
    GameObject& beside = element("Beside", {400, 0});
    beside.addComponent<UIRect>().size = {100, 100};
    beside.addComponent<engine::Button>().onClick.push_back([&besideClicks] { ++besideClicks; });
    int clicks = 0;
    GameObject& buttonObject = scene().createObject("Button", &pages[1]->transform());
    buttonObject.addComponent<UIRect>().size = {200, 100};  // on page 2: pixels 840..1040 now
    buttonObject.addComponent<engine::Button>().onClick.push_back([&clicks] { ++clicks; });
    runFrames(1);

    // Press and release fall on the same pixel, so the view below starts no drag.
    auto tap = [&](glm::vec2 pixel) {
        press(pixel);
        release(pixel);
    };
    tap({940, 960});
    EXPECT_EQ(clicks, 0) << "scrolled out of the view";
    EXPECT_EQ(besideClicks, 1) << "and covering nothing there";
    // A quarter of 800 moves the page 200 to the left. The view ends at 740, so the tap at 760 is
    // on the button but hidden, and the one at 700 is on the part shown.
    view.setHorizontalNormalizedPosition(0.25f);  // the button now spans 640..840
    runFrames(1);
    tap({760, 960});
    EXPECT_EQ(clicks, 0) << "the part outside the view";
    tap({700, 960});
    EXPECT_EQ(clicks, 1) << "the part inside it";
}

}  // namespace
