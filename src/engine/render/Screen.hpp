// The size of the drawing surface in pixels, as the host reports it each frame, and the insets
// the interface keeps clear of (a phone's notch, rounded corners and home bar). Each engine keeps
// its own (see RenderSystem); these read and set those of the active engine, or of a given one.
// With no engine active the size is the reference portrait 1080 x 1920 with no insets, and
// neither can be set.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Context;
}

namespace engine::Screen {

// How far in from each edge of the surface the interface keeps, in pixels; zero on a desktop.
struct SafeInsets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    bool operator==(const SafeInsets&) const = default;
};

// A rectangle of the surface in pixels from its bottom-left corner.
struct PixelRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 centre() const { return 0.5f * (min + max); }
    bool operator==(const PixelRect&) const = default;
};

int width();
int height();
void setSize(int width, int height);

// Those of one engine (the reference size for none).
int width(const Context* context);
int height(const Context* context);

// The insets as the host last reported them (each at least 0).
SafeInsets safeInsets(const Context* context);
// The part of the surface inside the insets: within the surface and at least a pixel across
// whatever the insets are (insets wider than the surface leave its middle pixel).
PixelRect safeArea(const Context* context);

// The safe area of a surface of `size` pixels with those insets.
PixelRect safeArea(glm::vec2 size, const SafeInsets& insets);

}  // namespace engine::Screen
