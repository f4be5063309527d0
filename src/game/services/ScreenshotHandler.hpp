// Keeps a picture of a part of the drawn screen (the board's corner region of the layout it was
// made for) for the game-over panel, which shows it when one exists.
#pragma once

#include <memory>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/core/Routine.hpp>
#include <engine/render/RenderBackend.hpp>

namespace game {

class ScreenshotHandler : public engine::ComponentOf<ScreenshotHandler> {
  public:
    static inline engine::Instance<ScreenshotHandler> instance;

    // The region read, in screen pixels from the bottom-left corner.
    static constexpr int kRegionX = 32;
    static constexpr int kRegionY = 165;
    static constexpr int kRegionSize = 285;

    // A picture of the screen's size, opaque black but for the region at its bottom-left
    // corner; none until grabbed.
    std::shared_ptr<engine::Image> screenshot;

    void awake() override { instance.claim(this); }

    // Waits until the current frame has been drawn, then keeps the region as `screenshot`;
    // nothing when the backend keeps no pixels or the screen does not hold the region.
    engine::Routine grabScreenshot();

    // The picture made from a drawn screen, or none when the screen does not hold the region.
    static std::shared_ptr<engine::Image> cutRegion(const engine::Image& screen);
};

}  // namespace game
