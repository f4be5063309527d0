// The size of the drawing surface in pixels, as the host reports it each frame. Each engine keeps
// its own (see RenderSystem); these read and set that of the active engine, or of a given one.
// With no engine active the size is the reference portrait 1080 x 1920 and cannot be set.
#pragma once

namespace engine {
class Context;
}

namespace engine::Screen {

int width();
int height();
void setSize(int width, int height);

// Those of one engine (the reference size for none).
int width(const Context* context);
int height(const Context* context);

}  // namespace engine::Screen
