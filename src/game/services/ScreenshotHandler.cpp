/*
 * Reads the finished frame back and copies one square of it into the bottom-left corner of a black
 * picture of the same size. grabScreenshot does the waiting and reading, cutRegion the pixel work.
 */
#include <algorithm>

#include <engine/app/Engine.hpp>
#include <game/services/ScreenshotHandler.hpp>

namespace game {

std::shared_ptr<engine::Image> ScreenshotHandler::cutRegion(const engine::Image& screen) {
    // The screen must be at least 317 wide (32 + 285) and 450 high (165 + 285), or the row copies
    // below would read outside it.
    if (screen.width < kRegionX + kRegionSize || screen.height < kRegionY + kRegionSize) {
        return nullptr;
    }
    auto picture = std::make_shared<engine::Image>();
    picture->width = screen.width;
    picture->height = screen.height;
    picture->rgba.assign(static_cast<std::size_t>(screen.width) * screen.height * 4, 0);
    for (std::size_t i = 3; i < picture->rgba.size(); i += 4) {
        picture->rgba[i] = 0xff;  // the texture has no alpha: every pixel is opaque
    }
    const auto rowBytes = static_cast<std::size_t>(screen.width) * 4;
    const std::size_t regionBytes = static_cast<std::size_t>(kRegionSize) * 4;
    // Rows of an Image run from the top; the region's rows are counted from the bottom.
    for (int y = 0; y < kRegionSize; ++y) {
        // On a screen 960 high, y = 0 reads row 794 (960 - 1 - 165) and writes row 959, the
        // lowest.
        const auto from = static_cast<std::size_t>(screen.height - 1 - (kRegionY + y)) * rowBytes +
                          static_cast<std::size_t>(kRegionX) * 4;
        const auto to = static_cast<std::size_t>(screen.height - 1 - y) * rowBytes;
        std::copy_n(screen.rgba.begin() + static_cast<std::ptrdiff_t>(from), regionBytes,
                    picture->rgba.begin() + static_cast<std::ptrdiff_t>(to));
        // The copied row brought the screen's own alpha with it, so it is made opaque again.
        for (std::size_t i = to + 3; i < to + regionBytes; i += 4) {
            picture->rgba[i] = 0xff;
        }
    }
    return picture;
}

engine::Routine ScreenshotHandler::grabScreenshot() {
    // Before the end of the frame the backend could hold a picture that is only partly drawn.
    co_await engine::endOfFrame();
    engine::Image screen;
    if (!engine::Engine::current().renderBackend().readPixels(screen)) {
        co_return;
    }
    // A failed cut leaves the earlier picture in place.
    if (std::shared_ptr<engine::Image> picture = cutRegion(screen)) {
        screenshot = std::move(picture);
    }
}

}  // namespace game
