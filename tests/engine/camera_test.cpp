// The orthographic camera's conversions between screen pixels and the world.

#include <ostream>

#include <gtest/gtest.h>

#include <engine/render/Camera.hpp>
#include <engine/render/Screen.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::Camera;

// A main camera at (0, 0, -10) with orthographicSize 5 on the 1080 x 1920 reference screen (the
// size of a fresh engine's screen).
class ACamera : public test::EngineFixture {
  protected:
    // With the camera at z = -10, the world's z = 0 plane lies 10 in front of it, which is why the
    // tests pass 10 as a pixel's depth.
    ACamera() {
        object.tag = "MainCamera";
        object.transform().localPosition = {0, 0, -10};
    }

    // Must be declared before camera, whose initialiser uses it.
    engine::GameObject& object = scene().createObject("Main Camera");
    Camera& camera = object.addComponent<Camera>();
};

// A screen pixel, counted from the bottom left corner with y upwards, and the point it shows on
// the z = 0 plane.
struct PixelCase {
    glm::vec2 pixel;
    glm::vec2 world;
};

// Found by GoogleTest through the type's namespace, so that a failing case is named by its pixel.
void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << "pixel (" << c.pixel.x << ", " << c.pixel.y << ")";
}

class CameraPixel : public ACamera, public testing::WithParamInterface<PixelCase> {};

TEST_P(CameraPixel, MapsAKnownPixelToItsWorldPointAndBack) {
    const glm::vec3 world = camera.screenToWorldPoint({GetParam().pixel, 10});
    EXPECT_FLOAT_EQ(world.x, GetParam().world.x);
    EXPECT_FLOAT_EQ(world.y, GetParam().world.y);
    EXPECT_FLOAT_EQ(world.z, 0);

    const glm::vec3 pixel = camera.worldToScreenPoint({GetParam().world, 0});
    EXPECT_FLOAT_EQ(pixel.x, GetParam().pixel.x);
    EXPECT_FLOAT_EQ(pixel.y, GetParam().pixel.y);
    EXPECT_FLOAT_EQ(pixel.z, 10);
}

// Half the view's height is 5, so half its width is 5 * 1080 / 1920 = 2.8125. Pixel (810, 480)
// lies halfway from the centre to the right edge and halfway down to the bottom edge, giving
// (1.40625, -2.5).
INSTANTIATE_TEST_SUITE_P(OnTheReferenceScreen, CameraPixel,
                         testing::Values(PixelCase{{540, 960}, {0, 0}},
                                         PixelCase{{1080, 1920}, {2.8125f, 5}},
                                         PixelCase{{0, 0}, {-2.8125f, -5}},
                                         PixelCase{{0, 1920}, {-2.8125f, 5}},
                                         PixelCase{{810, 480}, {1.40625f, -2.5f}}));

// Uses a moved camera, a size other than 5 and fractional pixels, so that a conversion that
// ignores any of these fails.
TEST_F(ACamera, RoundTripsAPixelWhereverItStandsAndHoweverLargeItsView) {
    engine::Screen::setSize(540, 960);
    object.transform().localPosition = {1.5f, -2.25f, -10};
    camera.orthographicSize = 3.7f;

    for (const glm::vec2 pixel :
         {glm::vec2(0, 0), glm::vec2(17, 903), glm::vec2(540, 960), glm::vec2(270.5f, 12.25f)}) {
        const glm::vec3 back = camera.worldToScreenPoint(camera.screenToWorldPoint({pixel, 10}));
        EXPECT_NEAR(back.x, pixel.x, 1e-3);
        EXPECT_NEAR(back.y, pixel.y, 1e-3);
    }
    // Pixel x 270 is the middle of 540, so it shows the camera's own x. Pixel y 960 is the top
    // edge, one orthographicSize above the camera's y.
    EXPECT_FLOAT_EQ(camera.screenToWorldPoint({270, 480, 10}).x, 1.5f);
    EXPECT_FLOAT_EQ(camera.screenToWorldPoint({270, 960, 10}).y, -2.25f + 3.7f);
}

TEST_F(ACamera, TakesItsPixelSizeFromTheScreen) {
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
    engine::Screen::setSize(720, 1280);
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(engine::Screen::height(), 1280);
    EXPECT_EQ(camera.pixelWidth(), 720);
    EXPECT_EQ(camera.pixelHeight(), 1280);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
}

// An orthographic projection leaves w at 1, so x and y can be compared with the device's -1 to 1
// range without dividing.
TEST_F(ACamera, ProjectsTheCornersOfItsViewToTheCornersOfTheDevice) {
    const glm::vec4 topRight = camera.viewProjection() * glm::vec4(2.8125f, 5, 0, 1);
    const glm::vec4 bottomLeft = camera.viewProjection() * glm::vec4(-2.8125f, -5, 0, 1);
    EXPECT_FLOAT_EQ(topRight.x, 1);
    EXPECT_FLOAT_EQ(topRight.y, 1);
    EXPECT_FLOAT_EQ(bottomLeft.x, -1);
    EXPECT_FLOAT_EQ(bottomLeft.y, -1);
}

TEST_F(ACamera, IsTheMainCameraWhileActiveAndTaggedSo) {
    EXPECT_EQ(Camera::main(), &camera);
    object.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Made active again first, so that the missing tag alone explains the next null.
    object.setActive(true);
    object.tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
