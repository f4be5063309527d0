// The frame's draw list: its order (space, sorting order, depth, creation) as renderers change
// from frame to frame, and the frames of a backend that takes no list.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <engine/render/Camera.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Renderer.hpp>

#include "support/EngineFixture.hpp"

namespace {

using engine::GameObject;
using engine::RenderSpace;
using testing::ElementsAre;
using testing::IsEmpty;

// Reports its object's name when the frame asks it for its triangles.
class NameRenderer : public engine::ComponentOf<NameRenderer, engine::Renderer> {
  public:
    // The vector belongs to the fixture; the renderer only keeps a pointer to it.
    explicit NameRenderer(std::vector<std::string>* drawn) : drawn_(drawn) {}
    // Adds no triangles. The order in which the frame calls its renderers is the order under test.
    void emit(engine::DrawEmitter&) const override { drawn_->push_back(gameObject().name); }

  private:
    std::vector<std::string>* drawn_;
};

class ADrawList : public test::EngineFixture {
  protected:
    ADrawList() {
        GameObject& eye = scene().createObject("Main Camera");
        eye.tag = "MainCamera";
        // Placed behind the objects, so a larger z is farther from the camera.
        eye.transform().localPosition = {0, 0, -10};
        eye.addComponent<engine::Camera>();
    }
    NameRenderer& renderer(const std::string& name, int sortingOrder = 0, float z = 0) {
        GameObject& object = scene().createObject(name);
        object.transform().localPosition.z = z;
        auto& added = object.addComponent<NameRenderer>(&drawn);
        added.sortingOrder = sortingOrder;
        return added;
    }
    const std::vector<std::string>& frame() {
        // Emptied first so that the names come from one frame only. The returned reference shows
        // the newest frame, so compare it before the next call.
        drawn.clear();
        runFrames(1);
        return drawn;
    }

    std::vector<std::string> drawn;
};

TEST_F(ADrawList, FollowsEveryChangeOfOrderFromFrameToFrame) {
    recordDrawLists();
    NameRenderer& a = renderer("a", 1);
    NameRenderer& b = renderer("b", 0);
    NameRenderer& c = renderer("c", 0, 5);
    EXPECT_THAT(frame(), ElementsAre("c", "b", "a")) << "farther first within an order";
    EXPECT_THAT(frame(), ElementsAre("c", "b", "a")) << "an unchanged frame";

    b.sortingOrder = 2;
    EXPECT_THAT(frame(), ElementsAre("c", "a", "b"));

    // Now a and c share order 0, and a at depth 0 is farther than c at -1, so a comes first; b
    // stays last with order 2.
    c.transform().localPosition.z = -1;
    a.sortingOrder = 0;
    EXPECT_THAT(frame(), ElementsAre("a", "c", "b"));

    NameRenderer& d = renderer("d", 0, 3);
    EXPECT_THAT(frame(), ElementsAre("d", "a", "c", "b"));

    // The space outranks the sorting order: a has order 0 and b has 2, yet a is drawn after it.
    a.space = RenderSpace::Screen;
    EXPECT_THAT(frame(), ElementsAre("d", "c", "b", "a")) << "screen after world";

    d.shown = false;
    scene().destroyImmediate(c.gameObject());
    EXPECT_THAT(frame(), ElementsAre("b", "a"));

    // Makes b and d equal in space, order and depth. Only creation is left to decide, and coming
    // back after being hidden does not count as being created again.
    d.shown = true;
    b.sortingOrder = 0;
    d.transform().localPosition.z = 0;
    EXPECT_THAT(frame(), ElementsAre("b", "d", "a")) << "creation order breaks the tie";
}

TEST_F(ADrawList, IsNotBuiltForABackendThatTakesNone) {
    renderer("a");
    renderer("b", 1);
    // No names means that emit() was not even called, so a backend without lists costs no triangle
    // building.
    EXPECT_THAT(frame(), IsEmpty());
    EXPECT_EQ(engine.renderer().drawnCount(), 0u);

    // The same objects are drawn from the next frame on, with nothing created again.
    const engine::NullRenderBackend& backend = recordDrawLists();
    EXPECT_THAT(frame(), ElementsAre("a", "b"));
    EXPECT_EQ(engine.renderer().drawnCount(), 2u);
    EXPECT_EQ(backend.lastList.pixelWidth, 1080);
}

}  // namespace
