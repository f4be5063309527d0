// The picture the GLES backend keeps by redrawing only what changed equals drawing every frame
// whole, frame after frame through a game: drags, a cascade, the tools and every popup. And a
// frame it reports as unchanged shows what the last frame it reported did.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <engine/app/Engine.hpp>
#include <platform/gles/GlesRenderBackend.hpp>

#include "OffscreenGl.hpp"

namespace {

// Draws each frame twice: through the damage (the backend as the window uses it) and whole (the
// same backend told before each frame that its picture was lost), and compares the two.
class TwinBackend final : public engine::RenderBackend {
  public:
    TwinBackend()
        : damaged_(engine::GlesRenderBackend::create()),
          whole_(engine::GlesRenderBackend::create()) {}

    bool made() const { return damaged_ && whole_; }

    engine::TextureId createTexture(int width, int height, const std::uint8_t* pixels, bool smooth,
                                    engine::PixelFormat format) override {
        const engine::TextureId id = damaged_->createTexture(width, height, pixels, smooth, format);
        EXPECT_EQ(whole_->createTexture(width, height, pixels, smooth, format), id);
        return id;
    }
    void updateTexture(engine::TextureId texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels) override {
        damaged_->updateTexture(texture, x, y, width, height, pixels);
        whole_->updateTexture(texture, x, y, width, height, pixels);
    }
    void destroyTexture(engine::TextureId texture) override {
        damaged_->destroyTexture(texture);
        whole_->destroyTexture(texture);
    }
    bool render(const engine::DrawList& list) override {
        const bool changed = damaged_->render(list);
        whole_->forgetPicture();
        EXPECT_TRUE(whole_->render(list));
        ++frames;
        engine::Image kept, drawn;
        if (!damaged_->readPixels(kept) || !whole_->readPixels(drawn)) {
            ADD_FAILURE() << "cannot read the pictures back at frame " << frames;
            return changed;
        }
        if (kept.rgba != drawn.rgba && ++differingFrames == 1) {
            firstDifference = frames;
        }
        if (changed) {
            ++changedFrames;
            shown_ = std::move(drawn.rgba);
        } else if (drawn.rgba != shown_ && ++staleFrames == 1) {
            firstStale = frames;
        }
        return changed;
    }
    bool readPixels(engine::Image& out) override { return damaged_->readPixels(out); }

    int frames = 0;
    int changedFrames = 0;
    int differingFrames = 0;  // the kept picture differs from the whole one
    int firstDifference = 0;
    int staleFrames = 0;  // reported unchanged, but differing from the last picture shown
    int firstStale = 0;

  private:
    std::unique_ptr<engine::GlesRenderBackend> damaged_;
    std::unique_ptr<engine::GlesRenderBackend> whole_;
    std::vector<std::uint8_t> shown_;
};

// A drag with a cascade at its end, the pause window, the settings, the store and its pages, the
// hammer, the trash, the rewarded card, the share and the game-over popup, with a few seconds of
// the board at rest between them.
constexpr const char* kScript = R"(seed 3
board
. . 4 . .
. . 4 . .
. 3 . 3 .
. . . . .
. . . . .
next 3
drop 2 2
wait 1
pause
wait 1
resume
settings
wait 1
settings close
store
reward
wait 1
ad watch
wait 1
slide left
wait 1
slide right
wait 1
store close
coins 100
hammer 2 0
wait 1
trash
wait 1
board
1 2 3 4 5
2 3 4 5 6
3 4 5 6 1
4 5 6 1 2
5 6 1 2 .
next 7
drop 4 4
wait 2
ad close
wait 1
share
wait 1
)";

}  // namespace

TEST(DamagedPicture, equals_drawing_every_frame_whole_through_a_game) {
    testsupport::OffscreenGl gl;
    ASSERT_EQ(gl.error(), "");
    TwinBackend* twin = nullptr;
    cli::GameDriver::Options options;
    options.renderBackend = [&twin] {
        auto backend = std::make_unique<TwinBackend>();
        twin = backend.get();
        return backend;
    };
    cli::GameDriver driver(std::move(options));
    ASSERT_TRUE(twin && twin->made());
    // Small, so that reading both pictures back each frame stays cheap.
    driver.engine().setScreenSize(216, 384);
    std::string out;
    cli::runScenario(cli::parseScenario(kScript), driver, out);

    EXPECT_GT(twin->frames, 600);
    EXPECT_EQ(twin->differingFrames, 0) << "first at frame " << twin->firstDifference;
    EXPECT_EQ(twin->staleFrames, 0) << "first at frame " << twin->firstStale;
    // The board at rest between the steps draws nothing.
    EXPECT_LT(twin->changedFrames, twin->frames);
}
