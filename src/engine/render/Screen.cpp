/*
 * Answers questions about the drawing surface from an engine's RenderSystem, falling back to a
 * fixed portrait size and zero insets when there is none. The forms without a context ask the
 * active one. The safe area of a context is built from its size and insets, which go to the form
 * that takes plain values, where each axis is clamped by itself.
 */
#include <algorithm>
#include <cassert>

#include <engine/core/Context.hpp>
#include <engine/render/RenderSystem.hpp>
#include <engine/render/Screen.hpp>

namespace engine::Screen {

namespace {

// The reference portrait layout, for an engine without a renderer or when none is active.
constexpr int kReferenceWidth = 1080;
constexpr int kReferenceHeight = 1920;

// One axis of the safe area: [low inset, size - high inset], at least a pixel wide, inside
// [0, size].
void clampAxis(float size, float low, float high, float& min, float& max) {
    min = std::clamp(low, 0.0f, size);
    max = std::clamp(size - high, 0.0f, size);
    // Happens when the insets meet or cross: size 100 with insets 80 and 60 gives 80 and 40, so
    // the pixel around 60 is kept, 59.5 to 60.5. The inner max keeps the clamp's upper bound from
    // falling below its lower one when the size is under 1; a size of 0 gives 0 to 1.
    if (max - min < 1.0f) {
        const float middle = std::clamp(0.5f * (min + max), 0.5f, std::max(size - 0.5f, 0.5f));
        min = middle - 0.5f;
        max = middle + 0.5f;
    }
}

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
    // With asserts compiled out, a call without an engine does nothing.
    if (RenderSystem::exists()) {
        RenderSystem::current().setScreenSize(width, height);
    }
}

SafeInsets safeInsets(const Context* context) {
    const RenderSystem* renderer = context ? RenderSystem::in(*context) : nullptr;
    return renderer ? renderer->safeInsets() : SafeInsets{};
}

PixelRect safeArea(const Context* context) {
    return safeArea({static_cast<float>(width(context)), static_cast<float>(height(context))},
                    safeInsets(context));
}

PixelRect safeArea(glm::vec2 size, const SafeInsets& insets) {
    PixelRect area;
    clampAxis(size.x, insets.left, insets.right, area.min.x, area.max.x);
    clampAxis(size.y, insets.bottom, insets.top, area.min.y, area.max.y);
    return area;
}

}  // namespace engine::Screen
