// The pictures folder lookup with an xdg-user-dir that never finishes: a share does not wait for
// it, the lookup gives up for the home folder's Pictures, and neither giving up nor closing the
// game leaves anything it started running.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/types.h>

#include <engine/app/Engine.hpp>
#include <engine/platform/ToastService.hpp>
#include <platform/desktop/DesktopHostBridge.hpp>
#include <platform/desktop/PicturesFolder.hpp>

#include "support/LogCapture.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;

// Whether `pid` is a process that still runs (not gone, not a zombie waiting to be reaped).
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    const std::size_t close = line.rfind(')');
    const char state =
        close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
    return state != 'Z' && state != 'X';
}

// Whether `pid` names no process at all: it ended and was reaped.
bool reaped(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

class SlowXdgUserDirTest : public testing::Test {
  protected:
    SlowXdgUserDirTest() {
        fs::create_directories(root.path() / "bin");
        fs::create_directories(home);
        std::ofstream(picture, std::ios::binary) << "picture bytes";
        // Prints a byte every 1.5 s for ever, with a helper of its own that outlives any one
        // byte; notes its own pid and the helper's in `pids`.
        const fs::path script = root.path() / "bin" / "xdg-user-dir";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo $$ > '" << pids.string() << "'\n"
                              << "sleep 600 & echo $! >> '" << pids.string() << "'\n"
                              << "while :; do printf /; sleep 1.5; done\n";
        fs::permissions(script, fs::perms::owner_all);
    }

    // A helper a failed test left behind goes with the test.
    ~SlowXdgUserDirTest() override {
        std::ifstream in(pids);
        for (long pid = 0; in >> pid;) {
            if (running(static_cast<pid_t>(pid))) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
            }
        }
    }

    // The pids the stand-in noted, its own first; waits until it has noted both.
    std::vector<pid_t> startedPids() {
        std::vector<pid_t> noted;
        for (int i = 0; i < 10'000 && noted.size() < 2; ++i) {
            noted.clear();
            std::ifstream in(pids);
            for (long pid = 0; in >> pid;) {
                noted.push_back(static_cast<pid_t>(pid));
            }
            if (noted.size() < 2) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_EQ(noted.size(), 2u) << "the stand-in never started its helper";
        return noted;
    }

    void expectNothingLeftRunning() {
        const std::vector<pid_t> noted = startedPids();
        ASSERT_FALSE(noted.empty());
        EXPECT_TRUE(reaped(noted.front())) << "xdg-user-dir was not reaped";
        // Its helper was killed with it, and ends as soon as the system runs it.
        for (const pid_t pid : noted) {
            for (int i = 0; i < 10'000 && running(pid); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_FALSE(running(pid)) << pid << " still runs";
        }
    }

    testsupport::TempFolder root{"pictures"};
    const fs::path home = root.path() / "home";
    const fs::path picture = root.path() / "screenshot.png";
    const fs::path pids = root.path() / "pids";
    const ScopedEnvironment homeVariable{"HOME", home.c_str()};
    // The stand-in first, then the system's programs (its sleep).
    const ScopedEnvironment pathVariable{
        "PATH", ((root.path() / "bin").string() + ":/usr/bin:/bin").c_str()};
};

}  // namespace

TEST_F(SlowXdgUserDirTest, the_lookup_gives_up_for_home_pictures_and_ends_what_it_started) {
    const engine::PicturesFolderLookup lookup(home);
    for (int i = 0; i < 60'000 && !lookup.done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(lookup.done()) << "the lookup never gave up";
    EXPECT_EQ(lookup.folder(), home / "Pictures");
    expectNothingLeftRunning();
}

TEST_F(SlowXdgUserDirTest, a_share_waits_off_the_frame_and_saves_into_home_pictures) {
    engine::Engine engine;
    std::vector<std::string> toasts;
    engine.toasts().setPresenter([&toasts](std::string_view text) { toasts.emplace_back(text); });
    engine::DesktopHostBridge bridge;
    engine::ShareRequest request;
    request.image = picture;

    bridge.share(request);
    bridge.update();

    EXPECT_TRUE(bridge.sharePending());  // the stand-in cannot have answered yet
    EXPECT_TRUE(toasts.empty());
    for (int i = 0; i < 60'000 && bridge.sharePending(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        bridge.update();
    }
    ASSERT_FALSE(bridge.sharePending()) << "the share never finished";
    EXPECT_TRUE(fs::exists(home / "Pictures" / "Quonterra" / "Quonterra-1.png"));
    EXPECT_EQ(toasts, std::vector<std::string>{"Picture saved in Pictures/Quonterra"});
    expectNothingLeftRunning();
}

TEST_F(SlowXdgUserDirTest, closing_the_game_during_a_lookup_ends_it_and_logs_the_lost_share) {
    std::optional<engine::DesktopHostBridge> bridge(std::in_place);
    engine::ShareRequest request;
    request.image = picture;
    bridge->share(request);
    ASSERT_FALSE(startedPids().empty());

    const testsupport::LogCapture logged;
    bridge.reset();

    EXPECT_EQ(logged.texts(engine::log::Level::Warning).size(), 1u);
    expectNothingLeftRunning();
    EXPECT_FALSE(fs::exists(home / "Pictures"));
}
