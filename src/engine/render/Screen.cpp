/*
 * Answers screen size queries from the render system of a given or the active context, and passes
 * a new size on to the current one. Queries work without an engine by falling back to 1080 x 1920,
 * whereas setting a size has no such fallback.
 */
#include <cassert>

#include <engine/core/Context.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Screen.hpp>

namespace engine::Screen {

namespace {

// The reference portrait layout, for an engine without a renderer or when none is active.
constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;

}  // namespace

int width(const Context* context) {
    const RenderSystem* renderer = context ? RenderSystem::in(*context) : nullptr;
    return renderer ? renderer->screenWidth() : kReferenceWidth;
}
int height(const Context* context) {
    const RenderSystem* renderer = context ? RenderSystem::in(*context) : nullptr;
    return renderer ? renderer->screenHeight() : kReferenceHeight;
}

int width() {
    return width(Context::active());
}
int height() {
    return height(Context::active());
}

void setSize(int width, int height) {
    assert(RenderSystem::exists() && "no engine is active to take the screen size");
    // Where asserts are compiled out, this test turns the call into a no-op.
    if (RenderSystem::exists()) {
        RenderSystem::current().setScreenSize(width, height);
    }
}

}  // namespace engine::Screen
