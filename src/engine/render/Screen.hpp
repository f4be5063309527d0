// The size of the drawing surface in pixels, as the host reports it each frame.
#pragma once

namespace engine::Screen {

int width();
int height();
void setSize(int width, int height);

}  // namespace engine::Screen
