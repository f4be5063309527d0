#include <engine/render/Screen.hpp>

namespace engine::Screen {

namespace {
// The reference portrait layout, until a host reports its surface.
int screenWidth = 1080;
int screenHeight = 1920;
}  // namespace

int width() {
    return screenWidth;
}
int height() {
    return screenHeight;
}
void setSize(int width, int height) {
    screenWidth = width > 0 ? width : 1;
    screenHeight = height > 0 ? height : 1;
}

}  // namespace engine::Screen
