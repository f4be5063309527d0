// The UI layer: the canvas fit, anchors, hit rectangles, buttons, group alpha and image fills.

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <engine/input/Input.hpp>
#include <engine/render/Screen.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/Text.hpp>
#include <engine/ui/UIAnchor.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::UIAnchor;
using engine::UIImage;
using engine::UIRect;

// The screen-pixel box around everything the last frame drew, and the texture coordinates used.
struct Drawn {
    // Both corners start inverted, so the first vertex replaces them. An empty list leaves min
    // above max.
    glm::vec2 min{1e9f}, max{-1e9f};
    glm::vec2 uvMin{1e9f}, uvMax{-1e9f};
    // Sums triangles one by one, so overlapping triangles count twice.
    float area = 0;  // in square pixels
};

// Vertices come in the range -1 to 1 and are mapped back to pixels: x = 0 on a 1080-wide list
// gives 540. The y axis isn't flipped, so pixel y grows upwards here, as in the positions the
// tests expect.
Drawn drawn(const engine::DrawList& list) {
    auto toPixel = [&](const engine::Vertex& v) {
        return glm::vec2((v.x + 1) * 0.5f * list.pixelWidth, (v.y + 1) * 0.5f * list.pixelHeight);
    };
    Drawn out;
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::Vertex& v = list.vertices[i];
        out.min = glm::min(out.min, toPixel(v));
        out.max = glm::max(out.max, toPixel(v));
        out.uvMin = glm::min(out.uvMin, glm::vec2(v.u, v.v));
        out.uvMax = glm::max(out.uvMax, glm::vec2(v.u, v.v));
        // Every third vertex closes a triangle. The absolute cross product makes the winding
        // irrelevant: a 400 x 200 image in two triangles gives 40000 + 40000 = 80000.
        if (i % 3 == 2) {
            const glm::vec2 a = toPixel(list.vertices[i - 2]), b = toPixel(list.vertices[i - 1]);
            const glm::vec2 c = toPixel(v);
            out.area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
    }
    return out;
}

// Alpha is the top byte of the packed colour, so an alpha of 0.8 reads as 204.
std::uint32_t alphaByte(const engine::Vertex& v) {
    return v.rgba >> 24;
}

// The sprite covers its whole texture and has its pivot in the middle. An image therefore spans
// half its size to each side of its object, and its texture coordinates read as fractions of the
// image.
engine::SpriteRef plainSprite(glm::vec2 size) {
    return std::make_shared<engine::Sprite>(
        engine::Sprite{"plain", 0, {0, 0, 1, 1}, size, {0.5f, 0.5f}});
}

// A canvas on the reference screen (1080 x 1920, the size of a fresh engine's screen, so reference
// pixels are screen pixels offset by the centre, 540, 960), and helpers that place elements on it
// in reference pixels.
class ACanvas : public test::EngineFixture {
  protected:
    // The members declared below are initialised before this body runs, so the canvas already
    // exists. Recording is on before any test runs a frame, which lastList() depends on.
    ACanvas() { recordDrawLists(); }
    // The cast is unchecked and holds only while the fixture's engine runs on the null backend.
    // The result is a reference to the backend's own list, not a copy.
    const engine::DrawList& lastList() {
        return static_cast<engine::NullRenderBackend&>(engine.renderBackend()).lastList;
    }

    // The position is local to the parent. Without a parent the object goes directly under the
    // canvas, so its position is in reference pixels from the screen's centre.
    GameObject& element(const std::string& name, glm::vec2 at,
                        engine::Transform* parent = nullptr) {
        GameObject& object =
            scene().createObject(name, parent ? parent : &canvasObject.transform());
        object.transform().localPosition = {at, 0};
        return object;
    }
    UIImage& image(GameObject& object, glm::vec2 size, engine::Color color = {1, 1, 1, 1}) {
        auto& picture = object.addComponent<UIImage>();
        picture.sprite = plainSprite(size);
        picture.color = color;
        return picture;
    }
    // A 200 x 100 button drawn at a sorting order, counting its clicks.
    Button& button(const std::string& name, glm::vec2 at, int sortingOrder, int& clicks,
                   engine::Transform* parent = nullptr) {
        GameObject& object = element(name, at, parent);
        image(object, {200, 100}).sortingOrder = sortingOrder;
        // The hit rectangle has the image's size, so the button can be pressed exactly where it is
        // drawn.
        object.addComponent<UIRect>().size = {200, 100};
        auto& pressable = object.addComponent<Button>();
        // The callback holds a reference to the caller's counter, which must outlive every frame
        // in which the button can still be clicked.
        pressable.onClick.push_back([&clicks] { ++clicks; });
        return pressable;
    }

    // The event is pushed before the frame runs, so that this frame is the one that handles it.
    void pointer(bool pressed, glm::vec2 pixel) {
        engine.input().pushPointerButton(pressed, pixel);
        runFrames(1);
    }
    // Press and release fall in two consecutive frames. A tap inside a single frame has to push
    // its events by hand, as the button click test does.
    void tap(glm::vec2 pixel) {
        pointer(true, pixel);
        pointer(false, pixel);
    }

    // Members are initialised in declaration order, after the fixture base. This object must stay
    // above the canvas, whose initialiser uses it.
    GameObject& canvasObject = scene().createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
};

// [SECTION] the canvas fit

struct FitCase {
    int width, height;
    // The smaller of width / 1080 and height / 1920, so the whole reference rectangle fits: 1920 x
    // 1080 gives min(1.78, 0.5625) = 0.5625.
    float scale;
    glm::vec2 visible;    // the visible reference rectangle's size
    glm::vec2 topRight;   // where reference point (540, 960) lands, in pixels
    glm::vec2 layoutMin;  // where the reference rectangle lands, in pixels
    glm::vec2 layoutMax;
};

// GoogleTest finds this by argument-dependent lookup and prints its text for the parameter in
// failure messages, in place of the raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.width << " x " << c.height;
}

class ACanvasFit : public ACanvas, public testing::WithParamInterface<FitCase> {};

// Checks the fit from three sides: the canvas's own numbers, the position of an object in the
// reference corner, and the pixels actually drawn. The size is set before the frame because the
// layout is read after it.
TEST_P(ACanvasFit, MapsReferencePixelsOntoTheScreen) {
    const FitCase& c = GetParam();
    engine::Screen::setSize(c.width, c.height);
    // The corner has no image, so the backdrop alone makes up the box measured from the draw list.
    GameObject& corner = element("corner", {540, 960});
    image(element("backdrop", {0, 0}), {1080, 1920});
    runFrames(1);

    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
    EXPECT_NEAR(canvas.visibleRect().size.x, c.visible.x, 0.01f);
    EXPECT_NEAR(canvas.visibleRect().size.y, c.visible.y, 0.01f);
    EXPECT_NEAR(corner.transform().position().x, c.topRight.x, 0.01f);
    EXPECT_NEAR(corner.transform().position().y, c.topRight.y, 0.01f);
    // The inverse mapping has to lead from the expected pixel back to the reference corner.
    const glm::vec2 back = canvas.screenToCanvas(c.topRight);
    EXPECT_NEAR(back.x, 540, 0.01f);
    EXPECT_NEAR(back.y, 960, 0.01f);

    const Drawn backdrop = drawn(lastList());
    EXPECT_NEAR(backdrop.min.x, c.layoutMin.x, 0.05f);
    EXPECT_NEAR(backdrop.min.y, c.layoutMin.y, 0.05f);
    EXPECT_NEAR(backdrop.max.x, c.layoutMax.x, 0.05f);
    EXPECT_NEAR(backdrop.max.y, c.layoutMax.y, 0.05f);
}

// The last case is limited by height. The reference rectangle is 1080 * 0.5625 = 607.5 pixels wide
// and centred at 960, so it runs from 656.25 to 1263.75. The visible rectangle takes in the bars
// beside it and is 1920 / 0.5625 = 3413.33 wide.
INSTANTIATE_TEST_SUITE_P(
    OnScreens, ACanvasFit,
    testing::Values(FitCase{1080, 1920, 1, {1080, 1920}, {1080, 1920}, {0, 0}, {1080, 1920}},
                    FitCase{540, 960, 0.5f, {1080, 1920}, {540, 960}, {0, 0}, {540, 960}},
                    FitCase{1920,
                            1080,
                            0.5625f,
                            {3413.33f, 1920},
                            {1263.75f, 1080},
                            {656.25f, 0},
                            {1263.75f, 1080}}));

// [SECTION] anchors

struct AnchorCase {
    const char* name;
    int width, height;
    UIAnchor::Horizontal horizontal;
    UIAnchor::Vertical vertical;
    glm::vec2 offset;
    bool nested;      // under a moved and scaled panel rather than on the canvas itself
    glm::vec2 pixel;  // where the element's origin lands
};

void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class AnAnchor : public ACanvas, public testing::WithParamInterface<AnchorCase> {};

TEST_P(AnAnchor, KeepsItsElementAtItsEdgeOfTheVisibleRectangle) {
    const AnchorCase& c = GetParam();
    GameObject& panel = element("panel", {200, -300});
    // The panel's offset and scale must not show in the result. Writing the canvas position 860
    // straight into the nested bar's local position would put it at -300 + 0.5 * 860 = 130 on the
    // canvas. To land at 860 its local y has to be (860 + 300) / 0.5 = 2320.
    panel.transform().localScale = {0.5f, 0.5f, 1};
    GameObject& bar = element("bar", {0, 0}, c.nested ? &panel.transform() : nullptr);
    auto& anchor = bar.addComponent<UIAnchor>();
    anchor.horizontal = c.horizontal;
    anchor.vertical = c.vertical;
    anchor.offset = c.offset;
    // This frame lays the bar out on the 1080 x 1920 screen. The expected pixels are for the new
    // size, so the test passes only if the next frame lays it out again.
    runFrames(1);

    engine::Screen::setSize(c.width, c.height);
    runFrames(1);
    EXPECT_NEAR(bar.transform().position().x, c.pixel.x, 0.01f);
    EXPECT_NEAR(bar.transform().position().y, c.pixel.y, 0.01f);
}

using H = UIAnchor::Horizontal;
using V = UIAnchor::Vertical;
// On 1080 x 2400 the width keeps the scale at 1, and the reference rectangle ends at pixel 1200 +
// 960 = 2160. The expected 2300 is 100 below the screen's own top, so anchors follow the visible
// rectangle and not the reference one. Likewise the left anchor at 1920 x 1080 lands at 40 *
// 0.5625 = 22.5, far left of 656.25.
INSTANTIATE_TEST_SUITE_P(
    AfterTheScreenChanges, AnAnchor,
    testing::Values(
        // 100 reference pixels below the top: 56.25 pixels at scale 0.5625, 100 at scale 1.
        AnchorCase{"top_on_a_wider_screen",
                   1920,
                   1080,
                   H::Center,
                   V::Top,
                   {0, -100},
                   false,
                   {960, 1023.75f}},
        AnchorCase{
            "top_on_a_taller_screen", 1080, 2400, H::Center, V::Top, {0, -100}, false, {540, 2300}},
        AnchorCase{"top_left_on_a_wider_screen",
                   1920,
                   1080,
                   H::Left,
                   V::Top,
                   {40, -100},
                   false,
                   {22.5f, 1023.75f}},
        AnchorCase{"bottom_right_on_a_taller_screen",
                   1080,
                   2400,
                   H::Right,
                   V::Bottom,
                   {-40, 100},
                   false,
                   {1040, 100}},
        AnchorCase{"top_under_a_panel_on_a_wider_screen",
                   1920,
                   1080,
                   H::Center,
                   V::Top,
                   {0, -100},
                   true,
                   {960, 1023.75f}},
        AnchorCase{"top_under_a_panel_on_a_taller_screen",
                   1080,
                   2400,
                   H::Center,
                   V::Top,
                   {0, -100},
                   true,
                   {540, 2300}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST_F(ACanvas, LaysOutOnlyTheAnchorsBelowItAndNoneWhileDisabled) {
    GameObject& otherRoot = scene().createObject("Other canvas");
    Canvas& other = otherRoot.addComponent<Canvas>();
    // Half the reference size on the same screen doubles this canvas's scale, so its top edge is
    // at 480 where the other canvas has 960. An anchor laid out by the wrong canvas would show the
    // wrong one of the two numbers.
    other.referenceResolution = {540, 960};
    GameObject& mine = element("mine", {0, 0});
    mine.addComponent<UIAnchor>().vertical = UIAnchor::Vertical::Top;
    GameObject& theirs = scene().createObject("theirs", &otherRoot.transform());
    theirs.addComponent<UIAnchor>().vertical = UIAnchor::Vertical::Top;
    runFrames(1);
    EXPECT_FLOAT_EQ(mine.transform().localPosition.y, 960);
    EXPECT_FLOAT_EQ(theirs.transform().localPosition.y, 480);

    other.setEnabled(false);
    // The 7 is a marker: a layout pass by the disabled canvas would overwrite it with 480.
    theirs.transform().localPosition.y = 7;
    runFrames(1);
    EXPECT_FLOAT_EQ(theirs.transform().localPosition.y, 7);
    EXPECT_FLOAT_EQ(mine.transform().localPosition.y, 960);
}

// [SECTION] the safe area

// Insets on a screen: the layout fits inside them, anchored elements keep to their edges, and
// the visible rectangle still reaches every edge of the screen.
struct InsetCase {
    const char* name;
    int width, height;
    // The cases below write the two side insets first, then the bottom, then the top.
    engine::Screen::SafeInsets insets;
    // The smaller of the safe width / 1080 and the safe height / 1920. For 390 x 844 with 34 and
    // 47 taken off the height, that is min(390 / 1080, 763 / 1920) = 0.361.
    float scale;
    glm::vec2 topBar;     // where an element anchored 100 below the top centre lands, in pixels
    glm::vec2 bottomBar;  // and one anchored 100 above the bottom right, 40 in from it
};

void PrintTo(const InsetCase& c, std::ostream* out) {
    *out << c.name;
}

class ACanvasInsideInsets : public ACanvas, public testing::WithParamInterface<InsetCase> {};

TEST_P(ACanvasInsideInsets, FitsTheSafeAreaAndAnchorsToItsEdges) {
    const InsetCase& c = GetParam();
    GameObject& top = element("top", {0, 0});
    auto& topAnchor = top.addComponent<UIAnchor>();
    topAnchor.vertical = UIAnchor::Vertical::Top;
    topAnchor.offset = {0, -100};
    GameObject& bottom = element("bottom", {0, 0});
    auto& bottomAnchor = bottom.addComponent<UIAnchor>();
    bottomAnchor.horizontal = UIAnchor::Horizontal::Right;
    bottomAnchor.vertical = UIAnchor::Vertical::Bottom;
    bottomAnchor.offset = {-40, 100};
    // Size and insets both change before the single frame, so one layout pass has to take in both.
    engine::Screen::setSize(c.width, c.height);
    engine.setSafeInsets(c.insets);
    runFrames(1);

    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(top.transform().position().x, c.topBar.x, 0.01f);
    EXPECT_NEAR(top.transform().position().y, c.topBar.y, 0.01f);
    EXPECT_NEAR(bottom.transform().position().x, c.bottomBar.x, 0.01f);
    EXPECT_NEAR(bottom.transform().position().y, c.bottomBar.y, 0.01f);
    // Insets shrink the layout but not the visible rectangle, whose corners must still map to the
    // screen's corners, pixel (0, 0) and (width, height).
    const engine::Bounds visible = canvas.visibleRect();
    const glm::vec2 low = canvas.canvasToScreen(glm::vec2(visible.min()));
    const glm::vec2 high = canvas.canvasToScreen(glm::vec2(visible.max()));
    EXPECT_NEAR(low.x, 0, 0.01f);
    EXPECT_NEAR(low.y, 0, 0.01f);
    EXPECT_NEAR(high.x, c.width, 0.01f);
    EXPECT_NEAR(high.y, c.height, 0.01f);
    // The safe rectangle is in reference pixels, so multiplying by the scale gives the pixels left
    // between the insets.
    const engine::Bounds safe = canvas.safeRect();
    EXPECT_NEAR(safe.size.x * c.scale, c.width - c.insets.left - c.insets.right, 0.01f);
    EXPECT_NEAR(safe.size.y * c.scale, c.height - c.insets.bottom - c.insets.top, 0.01f);
}

// Held sideways, the safe area is 750 x 369 and the height limits the scale to 0.1922. The top
// element is centred at 47 + 750 / 2 = 422. The bottom one lands 40 * 0.1922 = 7.7 left of 797 and
// 19.2 above 21, at about (789.3, 40.2).
INSTANTIATE_TEST_SUITE_P(
    OnPhones, ACanvasInsideInsets,
    testing::Values(
        // Width-limited: the scale stays 390 / 1080; the bars keep clear of the notch and the
        // home bar.
        InsetCase{"a_phone_with_a_notch_and_a_home_bar",
                  390,
                  844,
                  {0, 0, 34, 47},
                  390.0f / 1080.0f,
                  {195, 844 - 47 - 100 * 390.0f / 1080.0f},
                  {390 - 40 * 390.0f / 1080.0f, 34 + 100 * 390.0f / 1080.0f}},
        // The notch on the left: the layout centres in the 750 pixels right of it and left of the
        // rounded corner on the right.
        InsetCase{"a_phone_held_sideways",
                  844,
                  390,
                  {47, 47, 21, 0},
                  369.0f / 1920.0f,
                  {422, 390 - 100 * 369.0f / 1920.0f},
                  {844 - 47 - 40 * 369.0f / 1920.0f, 21 + 100 * 369.0f / 1920.0f}},
        InsetCase{"no_insets", 540, 960, {0, 0, 0, 0}, 0.5f, {270, 910}, {520, 50}}),
    [](const testing::TestParamInfo<InsetCase>& info) { return std::string(info.param.name); });

// Insets a broken host could report: the safe area stays on the screen, at least a pixel across,
// and the canvas keeps a finite, positive scale.
TEST_F(ACanvas, KeepsASafeAreaOfAtLeastAPixelWhateverTheInsets) {
    // NaN compares false with everything, so whether a min or max clamp lets it through depends on
    // the order of its arguments.
    const float nan = std::nanf("");
    // Each set strains the clamp differently. Negative insets would push the area off the screen.
    // Insets of 300 on both sides of a 540-wide screen put the left edge at 300 and the right at
    // 240, crossed over. Insets of 540 and 960 leave nothing from either side, and the huge ones
    // swamp the screen size in float arithmetic.
    const engine::Screen::SafeInsets hostile[] = {
        {nan, nan, nan, nan}, {-50, -50, -50, -50}, {1e9f, 0, 0, 1e9f},
        {300, 300, 500, 500}, {540, 540, 960, 960}, {1e38f, 1e38f, 1e38f, 1e38f}};
    engine::Screen::setSize(540, 960);
    for (const engine::Screen::SafeInsets& insets : hostile) {
        engine.setSafeInsets(insets);
        runFrames(1);
        const engine::Screen::PixelRect safe = engine::Screen::safeArea(canvas.context());
        // These comparisons also fail for NaN, so they check that the edges are real numbers as
        // well as in range.
        EXPECT_GE(safe.min.x, 0.0f);
        EXPECT_GE(safe.min.y, 0.0f);
        EXPECT_LE(safe.max.x, 540.0f);
        EXPECT_LE(safe.max.y, 960.0f);
        EXPECT_GE(safe.size().x, 1.0f);
        EXPECT_GE(safe.size().y, 1.0f);
        // A safe area one pixel across still gives a positive scale, 1 / 1920 at the smallest.
        EXPECT_TRUE(std::isfinite(canvas.scaleFactor()) && canvas.scaleFactor() > 0.0f);
    }
}

// A card anchored with a fit size shrinks just enough to stay inside the safe rectangle, and
// never grows.
TEST_F(ACanvas, ShrinksAFittedElementToTheSafeRectangleAndNeverGrowsIt) {
    struct Case {
        glm::vec2 offset, fitSize;
        float scale;
    };
    // Matching the reference resolution to the screen keeps the canvas scale at 1, so the expected
    // values come from the fit alone.
    canvas.referenceResolution = {2000, 1000};
    engine::Screen::setSize(2000, 1000);
    GameObject& card = element("card", {0, 0});
    auto& anchor = card.addComponent<UIAnchor>();
    // The first card has room to spare and stays at 1, not 1000 / 900. The third sits 100 above
    // the centre, leaving 400 to the top edge, so its half height of 560 must shrink by 400 / 560
    // = 800 / 1120. The last is limited by width.
    for (const Case& c :
         {Case{{0, 0}, {860, 900}, 1.0f}, Case{{0, 0}, {860, 1120}, 1000.0f / 1120},
          Case{{0, 100}, {860, 1120}, 800.0f / 1120}, Case{{0, 0}, {3000, 500}, 2000.0f / 3000}}) {
        // One card goes through all the cases, so each scale must come afresh from the fit size.
        // Multiplying onto the previous scale would give 0.893 * 0.714 = 0.638 in the third case.
        anchor.offset = c.offset;
        anchor.fitSize = c.fitSize;
        runFrames(1);
        EXPECT_NEAR(card.transform().localScale.x, c.scale, 1e-4f) << c.fitSize.y;
        EXPECT_NEAR(card.transform().localScale.y, c.scale, 1e-4f) << c.fitSize.y;
    }
}

// [SECTION] hit rectangles

TEST_F(ACanvas, HitTestsARectangleThroughTheWholeTransform) {
    engine::Screen::setSize(540, 960);  // canvas scale 0.5
    GameObject& object = element("box", {0, 0});
    // The object's scale of 2 cancels the canvas scale of 0.5. A hit test that left out either one
    // would get the size of the box wrong.
    object.transform().localScale = {2, 2, 1};
    auto& rect = object.addComponent<UIRect>();
    rect.size = {100, 60};
    rect.pivot = {0, 0};  // the box runs right and up from the origin, 100 x 60 pixels here
    runFrames(1);

    // The box spans 270..370 x 480..540. The points lie a pixel inside two opposite corners and a
    // pixel beyond the right, top and left edges.
    EXPECT_TRUE(rect.containsScreenPoint({271, 481}));
    EXPECT_TRUE(rect.containsScreenPoint({369, 539}));
    EXPECT_FALSE(rect.containsScreenPoint({371, 500}));
    EXPECT_FALSE(rect.containsScreenPoint({300, 541}));
    EXPECT_FALSE(rect.containsScreenPoint({269, 500}));
}

// [SECTION] buttons

struct ClickCase {
    const char* name;
    glm::vec2 pressAt, releaseAt;  // screen pixels; the button spans 440..640 x 910..1010
    bool oneFrame = false;         // press and release arrive within one frame
    bool interactable = true;
    bool groupInteractable = true;
    bool groupBlocksRaycasts = true;
    // Read only when press and release arrive in separate frames, since a tap within one frame
    // leaves no held state to look at.
    bool pressed = false;  // shown pressed while the pointer is held
    int clicks = 0;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class AButtonClick : public ACanvas, public testing::WithParamInterface<ClickCase> {};

// The button sits under a group in every case, so the group's two flags can be varied alone.
// Whatever the case, the button must end up unpressed and at full scale.
TEST_P(AButtonClick, FiresOnlyForAPressAndAReleaseOverIt) {
    const ClickCase& c = GetParam();
    GameObject& panel = element("panel", {0, 0});
    auto& group = panel.addComponent<CanvasGroup>();
    group.interactable = c.groupInteractable;
    group.blocksRaycasts = c.groupBlocksRaycasts;
    int clicks = 0;
    Button& ok = button("ok", {0, 0}, 0, clicks, &panel.transform());
    ok.interactable = c.interactable;
    runFrames(1);

    // Pushed directly because pointer() would run a frame at once. In the one-frame case the press
    // waits and is handled together with the release below.
    engine.input().pushPointerButton(true, c.pressAt);
    if (!c.oneFrame) {
        runFrames(1);
        EXPECT_EQ(ok.pressed(), c.pressed);
        // A held button is drawn at 0.94 of its size, and one that refuses the press keeps its
        // size.
        EXPECT_FLOAT_EQ(ok.transform().localScale.x, c.pressed ? 0.94f : 1.0f);
    }
    pointer(false, c.releaseAt);

    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(ok.pressed());
    EXPECT_FLOAT_EQ(ok.transform().localScale.x, 1.0f);
}

// The button's edges are at 640 and 1010, so the second point is just inside its top right corner,
// and the third is 190 pixels above it.
constexpr glm::vec2 kOver{540, 960}, kAlsoOver{630, 1000}, kOutside{540, 1200};
// Fields left out keep their defaults, so a case that names no clicks expects none. A release over
// the button isn't enough when the press began elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, AButtonClick,
    testing::Values(ClickCase{.name = "released_over_it",
                              .pressAt = kOver,
                              .releaseAt = kAlsoOver,
                              .pressed = true,
                              .clicks = 1},
                    ClickCase{.name = "tapped_within_one_frame",
                              .pressAt = kOver,
                              .releaseAt = kOver,
                              .oneFrame = true,
                              .clicks = 1},
                    ClickCase{.name = "released_outside",
                              .pressAt = kOver,
                              .releaseAt = kOutside,
                              .pressed = true},
                    ClickCase{.name = "pressed_outside", .pressAt = kOutside, .releaseAt = kOver},
                    ClickCase{.name = "not_interactable",
                              .pressAt = kOver,
                              .releaseAt = kOver,
                              .interactable = false},
                    ClickCase{.name = "under_a_group_not_interactable",
                              .pressAt = kOver,
                              .releaseAt = kOver,
                              .groupInteractable = false},
                    ClickCase{.name = "under_a_group_letting_the_pointer_through",
                              .pressAt = kOver,
                              .releaseAt = kOver,
                              .groupBlocksRaycasts = false}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The pointer state one update() saw.
class PointerReader : public engine::ComponentOf<PointerReader> {
  public:
    int downs = 0, ups = 0;
    void update() override {
        const engine::Input& input = engine::Engine::current().input();
        // The flags add up as 0 or 1 per update, so a press that stayed down for two frames would
        // count twice.
        downs += input.pointerDown();
        ups += input.pointerUp();
    }
};

TEST_F(ACanvas, LeavesThePressForTheGameToReadToo) {
    int clicks = 0;
    button("ok", {0, 0}, 0, clicks);
    // The reader sits outside the canvas and sees the input as game code would. Exactly one press
    // and one release over three frames shows that the button's click neither swallows nor repeats
    // them.
    PointerReader& game = scene().createObject("game").addComponent<PointerReader>();
    runFrames(1);
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(game.downs, 1);
    EXPECT_EQ(game.ups, 1);
}

struct OverlapCase {
    const char* name;
    int firstOrder = 0, secondOrder = 0;  // sorting orders; the second button is created later
    bool secondInteractable = true;
    bool secondLetsThrough = false;  // under a group with blocksRaycasts false
    int firstClicks = 0, secondClicks = 0;
};

void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

class OverlappingButtons : public ACanvas, public testing::WithParamInterface<OverlapCase> {};

// The first button spans 440..640 x 910..1010 and the second 490..690 x 930..1030, so the tap at
// (560, 970) is inside both. The second is always under a group, and only its blocksRaycasts
// changes.
TEST_P(OverlappingButtons, FireOnlyTheTopmost) {
    const OverlapCase& c = GetParam();
    int first = 0, second = 0;
    button("first", {0, 0}, c.firstOrder, first);
    GameObject& layer = element("layer", {0, 0});
    layer.addComponent<CanvasGroup>().blocksRaycasts = !c.secondLetsThrough;
    button("second", {50, 20}, c.secondOrder, second, &layer.transform()).interactable =
        c.secondInteractable;
    runFrames(1);

    tap({560, 970});  // over both
    EXPECT_EQ(first, c.firstClicks);
    EXPECT_EQ(second, c.secondClicks);
}

// Being disabled and letting the pointer through differ: a disabled top button still takes the
// tap, so neither fires, while one under a group that doesn't block passes it to the button below.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlappingButtons,
    testing::Values(
        OverlapCase{.name = "same_order_the_later_wins", .secondClicks = 1},
        OverlapCase{.name = "higher_order_wins_though_earlier", .firstOrder = 3, .firstClicks = 1},
        OverlapCase{.name = "higher_order_wins_when_later", .secondOrder = 3, .secondClicks = 1},
        OverlapCase{.name = "a_disabled_top_button_covers_the_one_below",
                    .secondInteractable = false},
        OverlapCase{.name = "a_top_button_letting_the_pointer_through",
                    .secondLetsThrough = true,
                    .firstClicks = 1}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST_F(ACanvas, SurvivesAButtonDeactivatedOrDestroyedByItsOwnClick) {
    int clicks = 0, after = 0;
    Button& hide = button("hide", {0, -300}, 0, clicks);
    // Inserted at the front, so the button is already inactive when the counting callbacks run.
    // They must run all the same.
    hide.onClick.insert(hide.onClick.begin(), [&] { hide.gameObject().setActive(false); });
    hide.onClick.push_back([&] { ++after; });
    Button& gone = button("gone", {0, 300}, 0, clicks);
    // This destroys the button while its own callbacks are being called, so the call loop can't
    // depend on the button's list staying alive. The callbacks after it touch only the test's
    // local counters. The reference to the button dangles after the tap and must not be used
    // again.
    gone.onClick.insert(gone.onClick.begin(), [&] { scene().destroyImmediate(gone.gameObject()); });
    gone.onClick.push_back([&] { ++after; });
    runFrames(1);

    // The buttons are 300 below and above the centre, at pixel y 960 - 300 = 660 and 960 + 300 =
    // 1260.
    tap({540, 660});
    tap({540, 1260});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(after, 2);
    EXPECT_FALSE(hide.gameObject().activeSelf());
    // The click came while the button was shrunk, so hiding it must not leave the pressed scale
    // behind.
    EXPECT_FLOAT_EQ(hide.transform().localScale.x, 1.0f);

    // The hidden button gets a second tap where it used to be, and the count has to stay at 2.
    tap({540, 660});
    runFrames(1);
    EXPECT_EQ(clicks, 2);
}

// [SECTION] group alpha

struct AlphaCase {
    // The expected byte is 255 * 0.8 * outer * inner, where 0.8 is the renderers' own alpha: 0.5
    // and 0.5 give 51. A disabled group counts as 1, which makes the same pair 102.
    float outer, inner;
    bool outerEnabled;
    int alpha;  // of every vertex, as a byte; -1 when nothing is drawn
};

void PrintTo(const AlphaCase& c, std::ostream* out) {
    *out << "outer " << c.outer << (c.outerEnabled ? "" : " (disabled)") << ", inner " << c.inner;
}

class GroupAlpha : public ACanvas, public testing::WithParamInterface<AlphaCase> {};

TEST_P(GroupAlpha, MultipliesIntoEveryRendererBelow) {
    const AlphaCase& c = GetParam();
    GameObject& outer = element("outer", {0, 0});
    auto& outerGroup = outer.addComponent<CanvasGroup>();
    outerGroup.alpha = c.outer;
    outerGroup.setEnabled(c.outerEnabled);
    GameObject& inner = element("inner", {0, 0}, &outer.transform());
    inner.addComponent<CanvasGroup>().alpha = c.inner;
    // The image is on the inner group's own object and the text on a child of it, so a group has
    // to affect both its own object and those below. The colour channels differ from 204, so
    // reading the wrong byte would show.
    image(inner, {300, 200}, {1, 0.5f, 0, 0.8f});
    engine::createText(inner.transform(), "label", "Play", 80, {1, 1, 1, 0.8f});
    runFrames(1);

    const engine::DrawList& list = lastList();
    // At zero alpha the renderers must add no vertices at all, not transparent ones.
    if (c.alpha < 0) {
        EXPECT_TRUE(list.vertices.empty());
        return;
    }
    // A plain image takes six vertices, so more than six shows that the text was drawn too. The
    // assertion stops the test here, since the loop below would pass on an empty list.
    ASSERT_GT(list.vertices.size(), 6u) << "the image and the text's glyphs";
    for (const engine::Vertex& v : list.vertices) {
        EXPECT_EQ(alphaByte(v), static_cast<std::uint32_t>(c.alpha));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupAlpha,
                         testing::Values(AlphaCase{1, 1, true, 204}, AlphaCase{0.5f, 1, true, 102},
                                         AlphaCase{0.5f, 0.5f, true, 51},
                                         AlphaCase{0.5f, 0.5f, false, 102},
                                         AlphaCase{0, 1, true, -1}, AlphaCase{1, 0, true, -1}));

// [SECTION] image fills

struct FillCase {
    const char* name;
    UIImage::FillMethod method;
    float amount;
    // Zero means that nothing is drawn, and the test then returns before reading the boxes below.
    float areaFraction;
    glm::vec2 min, max;      // pixels; the whole image spans 340..740 x 860..1060
    glm::vec2 uvMin, uvMax;  // texture coordinates, v = 0 at the top
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class AnImageFill : public ACanvas, public testing::WithParamInterface<FillCase> {};

TEST_P(AnImageFill, DrawsItsPartOfTheImage) {
    const FillCase& c = GetParam();
    UIImage& bar = image(element("bar", {0, 0}), {400, 200});
    bar.fillMethod = c.method;
    bar.fillAmount = c.amount;
    runFrames(1);

    const engine::DrawList& list = lastList();
    if (c.areaFraction == 0) {
        EXPECT_TRUE(list.vertices.empty());
        return;
    }
    const Drawn part = drawn(list);
    // The area catches what the bounding box can't, such as a wedge that reaches the right corners
    // but leaves part of the box empty.
    EXPECT_NEAR(part.area, c.areaFraction * 400 * 200, 1.0f);
    EXPECT_NEAR(part.min.x, c.min.x, 0.01f);
    EXPECT_NEAR(part.min.y, c.min.y, 0.01f);
    EXPECT_NEAR(part.max.x, c.max.x, 0.01f);
    EXPECT_NEAR(part.max.y, c.max.y, 0.01f);
    // Pixel y grows upwards while v grows downwards, so the top half of the image has v from 0 to
    // 0.5. Checking both shows that the image is cut and not squeezed into the smaller box.
    EXPECT_NEAR(part.uvMin.x, c.uvMin.x, 1e-5f);
    EXPECT_NEAR(part.uvMin.y, c.uvMin.y, 1e-5f);
    EXPECT_NEAR(part.uvMax.x, c.uvMax.x, 1e-5f);
    EXPECT_NEAR(part.uvMax.y, c.uvMax.y, 1e-5f);
}

using Fill = UIImage::FillMethod;
// The radial fill starts at the top and turns clockwise about the centre (540, 960): a quarter
// covers the top right and a half the whole right side. The horizontal fill grows from the left
// edge, 340 + 0.5 * 400 = 540.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnImageFill,
    testing::Values(
        FillCase{"horizontal_half_is_the_left_half",
                 Fill::Horizontal,
                 0.5f,
                 0.5f,
                 {340, 860},
                 {540, 1060},
                 {0, 0},
                 {0.5f, 1}},
        FillCase{"horizontal_nothing", Fill::Horizontal, 0, 0, {}, {}, {}, {}},
        FillCase{"radial_quarter_is_the_top_right",
                 Fill::Radial,
                 0.25f,
                 0.25f,
                 {540, 960},
                 {740, 1060},
                 {0.5f, 0},
                 {1, 0.5f}},
        FillCase{"radial_half_is_the_right_half",
                 Fill::Radial,
                 0.5f,
                 0.5f,
                 {540, 860},
                 {740, 1060},
                 {0.5f, 0},
                 {1, 1}},
        FillCase{"radial_whole", Fill::Radial, 1, 1, {340, 860}, {740, 1060}, {0, 0}, {1, 1}},
        FillCase{"radial_nothing", Fill::Radial, 0, 0, {}, {}, {}, {}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

}  // namespace
