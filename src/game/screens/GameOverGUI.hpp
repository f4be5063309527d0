// The game-over panel: the coins, the player's level with its progress ring, the merges and the
// score of the ended game, kept current every frame while it is shown, over a screenshot of the
// board as the game ended. It appears and disappears without animation.
#pragma once

#include <optional>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/render/RenderBackend.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

// A rectangle of a picture in pixels, (0, 0) at its bottom-left corner, y up as in the layout.
struct ScreenshotCut {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenshotCut&) const = default;
};

class GameOverGUI : public engine::ComponentOf<GameOverGUI> {
  public:
    static constexpr int kScreenshotWidth = 1080;
    static constexpr int kScreenshotHeight = 1920;

    engine::Ref<engine::TextRenderer> coinsText;
    engine::Ref<engine::TextRenderer> levelText;
    engine::Ref<engine::TextRenderer> mergedText;
    engine::Ref<engine::TextRenderer> scoreText;
    engine::Ref<engine::UIImage> levelCircleFilled;
    // An object with a UIImage; it shows the screenshot grabber's picture (ScreenshotHandler)
    // when one is held as the panel starts, and nothing without one.
    engine::Ref<engine::GameObject> screenshotImage;

    void start() override;
    void update() override;

    void Activate();
    void Deactivate();
    void OnRestartButtonClick();
    void OnHomeButtonClick();

    // The part of a width × height picture the panel shows: the 1080 × 1920 rectangle at (0, 0)
    // of a picture at least that large. A smaller picture (a small screen) gives the largest
    // rectangle of the same 9:16 shape that fits, centred, so that the panel shows it undistorted
    // and scaled to the same size; a picture too small to hold one pixel of it gives nothing.
    static std::optional<ScreenshotCut> screenshotRect(int width, int height);
};

}  // namespace game
