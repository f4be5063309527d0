// Full-screen layers: a layer in the world and one on a canvas cover every pixel of windows of
// any shape, the canvas's catches presses in every corner, and `reach` widens the cover.

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <engine/input/Input.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/render/null/NullRenderBackend.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/Canvas.hpp>
#include <engine/ui/ScreenCover.hpp>
#include <engine/ui/UIImage.hpp>
#include <engine/ui/UIRect.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::ScreenCover;

engine::SpriteRef plainSprite(glm::vec2 size) {
    return std::make_shared<engine::Sprite>(
        engine::Sprite{"plain", 0, {0, 0, 1, 1}, size, {0.5f, 0.5f}});
}

struct Shape {
    const char* name;
    int width, height;
};

void PrintTo(const Shape& c, std::ostream* out) {
    *out << c.name;
}

// A main camera (orthographicSize 5) moved off the world's origin and a canvas, on a screen of
// the case's shape once the layer under test is built.
class AScreenCover : public test::EngineFixture, public testing::WithParamInterface<Shape> {
  protected:
    AScreenCover() {
        recordDrawLists();
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = {0.3f, -0.2f, -10.0f};
    }

    // The box of pixels the last frame drew.
    glm::vec4 drawnBox() {
        const engine::DrawList& list =
            static_cast<engine::NullRenderBackend&>(engine.renderBackend()).lastList;
        glm::vec4 box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const engine::Vertex& v : list.vertices) {
            const float x = (v.x + 1) * 0.5f * static_cast<float>(list.pixelWidth);
            const float y = (v.y + 1) * 0.5f * static_cast<float>(list.pixelHeight);
            box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
        }
        return box;
    }
    void expectCoversTheScreen() {
        const Shape& shape = GetParam();
        const glm::vec4 box = drawnBox();
        EXPECT_LE(box.x, 0.0f);
        EXPECT_LE(box.y, 0.0f);
        EXPECT_GE(box.z, static_cast<float>(shape.width));
        EXPECT_GE(box.w, static_cast<float>(shape.height));
    }

    GameObject& cameraObject = scene().createObject("Main Camera");
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    GameObject& canvasObject = scene().createObject("Canvas");
    engine::Canvas& canvas = canvasObject.addComponent<engine::Canvas>();
};

TEST_P(AScreenCover, KeepsAWorldLayerOverTheWholeViewOfAMovedCamera) {
    GameObject& layer = scene().createObject("Layer");
    layer.transform().localPosition = {0.0f, 0.4f, 5.0f};
    layer.addComponent<engine::SpriteRenderer>().sprite = plainSprite({4, 4});
    layer.addComponent<ScreenCover>();
    runFrames(1);
    engine::Screen::setSize(GetParam().width, GetParam().height);
    runFrames(1);
    expectCoversTheScreen();
}

TEST_P(AScreenCover, KeepsACanvasBlockerOverTheWholeScreenAndCatchesPressesInEveryCorner) {
    // Under a moved and scaled panel; its picture is larger than the rectangle it catches.
    GameObject& panel = scene().createObject("Panel", &canvasObject.transform());
    panel.transform().localPosition = {200.0f, -300.0f, 0.0f};
    panel.transform().localScale = {0.5f, 0.5f, 1.0f};
    GameObject& blocker = scene().createObject("Blocker", &panel.transform());
    blocker.transform().localPosition = {-100.0f, 50.0f, 0.0f};
    blocker.addComponent<engine::UIImage>().sprite = plainSprite({4, 4});
    blocker.addComponent<engine::UIRect>().size = {1.0f, 1.0f};
    int clicks = 0;
    blocker.addComponent<engine::Button>().onClick.push_back([&clicks] { ++clicks; });
    blocker.addComponent<ScreenCover>();
    runFrames(1);
    const Shape& shape = GetParam();
    engine::Screen::setSize(shape.width, shape.height);
    runFrames(1);
    expectCoversTheScreen();

    const float right = static_cast<float>(shape.width) - 1,
                top = static_cast<float>(shape.height) - 1;
    for (const glm::vec2 corner :
         {glm::vec2{1, 1}, glm::vec2{right, 1}, glm::vec2{1, top}, glm::vec2{right, top}}) {
        engine.input().pushPointerButton(true, corner);
        runFrames(1);
        engine.input().pushPointerButton(false, corner);
        runFrames(1);
    }
    EXPECT_EQ(clicks, 4);
}

// Insets move the layout into the safe area; a layer under the canvas still covers the notch and
// the home bar too.
TEST_P(AScreenCover, KeepsACanvasLayerOverTheInsetsToo) {
    GameObject& layer = scene().createObject("Layer", &canvasObject.transform());
    layer.addComponent<engine::UIImage>().sprite = plainSprite({4, 4});
    layer.addComponent<ScreenCover>();
    runFrames(1);
    const Shape& shape = GetParam();
    engine::Screen::setSize(shape.width, shape.height);
    engine.setSafeInsets({0.1f * static_cast<float>(shape.width), 0.0f,
                          0.05f * static_cast<float>(shape.height),
                          0.2f * static_cast<float>(shape.height)});
    runFrames(1);
    // The layout's centre is off the screen's: its edges land within rounding of the screen's.
    const glm::vec4 box = drawnBox();
    constexpr float kRounding = 1e-3f;
    EXPECT_LE(box.x, kRounding);
    EXPECT_LE(box.y, kRounding);
    EXPECT_GE(box.z, static_cast<float>(shape.width) - kRounding);
    EXPECT_GE(box.w, static_cast<float>(shape.height) - kRounding);
}

INSTANTIATE_TEST_SUITE_P(OnWindowsOfAnyShape, AScreenCover,
                         testing::Values(Shape{"design", 1080, 1920}, Shape{"tall", 360, 1900},
                                         Shape{"wide", 1600, 600}, Shape{"very_wide", 3000, 300},
                                         Shape{"phone_sideways", 844, 390},
                                         Shape{"one_pixel_high", 500, 1}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

class AScreenCoverOnTheDesign : public AScreenCover {};

TEST_F(AScreenCoverOnTheDesign, SpansReachTimesTheViewAroundItsCentre) {
    // A gradient of reach 2 shows its middle half: 20 world units for the camera's 10.
    cameraObject.transform().localPosition = {0.0f, 0.0f, -10.0f};
    GameObject& layer = scene().createObject("Layer");
    layer.addComponent<engine::SpriteRenderer>().sprite = plainSprite({1, 1});
    layer.addComponent<ScreenCover>().reach = 2.0f;
    runFrames(1);
    EXPECT_FLOAT_EQ(layer.transform().localScale.y, 20.0f);
    EXPECT_FLOAT_EQ(layer.transform().localScale.x, 20.0f * 1080.0f / 1920.0f);
}

}  // namespace
