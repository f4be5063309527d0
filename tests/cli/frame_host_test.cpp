// A script run in a frame host that draws: its captures are taken at once, or later at the game
// time asked for, while a held compound still hangs; one still due when the script ends fails
// the script at its line.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <cli/FrameHost.hpp>
#include <cli/GameDriver.hpp>
#include <cli/ScenarioParser.hpp>
#include <cli/ScenarioRunner.hpp>
#include <engine/app/Engine.hpp>
#include <engine/app/HeadlessHost.hpp>
#include <engine/core/World.hpp>

namespace {

struct Taken {
    std::string file;
    double gameTime;
    bool holding;
    std::string scene;
};

// Headless frames that claim to draw: each capture is noted with the game time it was taken at.
class NotingFrames final : public cli::FrameHost {
  public:
    NotingFrames(std::vector<Taken>& taken, const cli::GameDriver*& driver)
        : taken_(&taken), driver_(&driver) {}
    void equip(engine::EngineConfig&) override {}
    void attach(engine::Engine&) override {}
    void frame(engine::Engine& engine) override { engine.frame(engine::kHeadlessFrameTime); }
    bool draws() const override { return true; }
    void capture(engine::Engine& engine, const std::filesystem::path& file) override {
        taken_->push_back({file.string(), engine.gameTime(), (*driver_)->holding(),
                           engine.world().scenes.active().name()});
    }

  private:
    std::vector<Taken>* taken_;
    const cli::GameDriver** driver_;
};

class FrameHostTest : public testing::Test {
  protected:
    explicit FrameHostTest(bool intro = false) : driver(options(intro)) { watched = &driver; }

    cli::GameDriver::Options options(bool intro) {
        cli::GameDriver::Options made;
        made.intro = intro;
        made.frameHost = [this] { return std::make_unique<NotingFrames>(taken, watched); };
        return made;
    }

    std::string run(const std::string& script) {
        std::string printed;
        cli::runScenario(cli::parseScenario(script), driver, printed);
        return printed;
    }

    std::vector<Taken> taken;
    const cli::GameDriver* watched = nullptr;
    cli::GameDriver driver;
};

}  // namespace

TEST_F(FrameHostTest, captures_are_taken_now_later_and_while_a_compound_is_held) {
    run("print\n");
    const double start = driver.simulatedSeconds();
    run("capture now.png\n"
        "capture later.png after 0.5\n"
        "capture sooner.png after 0.25\n"
        "wait 1\n"
        "hold 2 2\n"
        "capture held.png\n"
        "release\n");
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].file, "now.png");
    // A capture at once draws one more frame first (what a set-up changed).
    EXPECT_NEAR(taken[0].gameTime, start + engine::kHeadlessFrameTime, 1e-9);
    EXPECT_EQ(taken[1].file, "sooner.png");
    EXPECT_NEAR(taken[1].gameTime, start + engine::kHeadlessFrameTime + 0.25, 1e-6);
    EXPECT_EQ(taken[2].file, "later.png");
    EXPECT_NEAR(taken[2].gameTime, start + engine::kHeadlessFrameTime + 0.5, 1e-6);
    EXPECT_EQ(taken[3].file, "held.png");
    EXPECT_TRUE(taken[3].holding);
    EXPECT_FALSE(driver.holding());
}

TEST_F(FrameHostTest, a_capture_still_due_when_the_script_ends_fails_it_at_its_line) {
    try {
        run("print\ncapture late.png after 2\nwait 1\nprint\n");
        FAIL() << "the script ended without the capture and was not refused";
    } catch (const cli::ScenarioError& error) {
        EXPECT_STREQ(error.what(),
                     "scenario:2: the script ended before this capture was due: wait longer "
                     "after it");
    }
    EXPECT_TRUE(taken.empty());
}

class FrameHostIntroTest : public FrameHostTest {
  protected:
    FrameHostIntroTest() : FrameHostTest(true) {}
};

TEST_F(FrameHostIntroTest, captures_follow_the_start_up_screens_as_waits_do) {
    run("capture splash.png\ncapture later.png after 0.5\nwait 1\n");
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].scene, "Splash");
    EXPECT_NEAR(taken[1].gameTime, taken[0].gameTime + 0.5, 1e-6);
    EXPECT_NE(taken[1].scene, "Game");
}
