// The services behind the host bridge: screen captures into the data folder, toasts reaching
// the game's presenter, the desktop's share into the pictures folder, and link encoding.
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <engine/app/Engine.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/platform/ToastService.hpp>
#include <engine/platform/UrlEncode.hpp>
#include <engine/render/ImageFile.hpp>
#include <engine/render/ScreenCapture.hpp>
#include <engine/store/FileFaults.hpp>
#include <platform/desktop/DesktopHostBridge.hpp>
#include <platform/desktop/PicturesFolder.hpp>

#include "support/LogCapture.hpp"
#include "support/PixelBackend.hpp"
#include "support/ScopedEnvironment.hpp"
#include "support/TempFolder.hpp"
#include "support/Unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;

constexpr double kFrame = 1.0 / 60.0;

// Asks the host for a capture in its update, once.
class CaptureInUpdate : public engine::ComponentOf<CaptureInUpdate> {
  public:
    // An empty name means there is nothing to ask for, which is also the state after the one
    // request.
    std::string name;
    // Starts as true so that a test expecting false also fails when update() has not run at all.
    bool seenBeforeDraw = true;
    void update() override {
        if (!name.empty()) {
            engine::Engine::current().host().captureScreen(name);
            // Looks for the file straight after the request, while the frame is still updating: a
            // capture has to wait until the picture is drawn.
            seenBeforeDraw = fs::exists(engine::Engine::current().dataFolder() / name);
            name.clear();
        }
    }
};

// A file that can't be opened gives an empty string, so comparing with the expected text fails as
// it should.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no fixed order, so they are sorted for comparison
    // with a literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs a real engine on a temporary data folder. A test asks for a capture, draws one frame and
// then looks at the files and log lines that this left.
class ScreenCaptureTest : public testing::Test {
  protected:
    // A second call replaces the engine, so a reference from an earlier call must not be used
    // after it. The folder stays the same, with the files already in it.
    engine::Engine& makeEngine(bool pixels) {
        engine::EngineConfig config;
        config.dataFolder = folder.path();
        if (pixels) {
            config.render = std::make_unique<testsupport::PixelBackend>();
        }
        engine_ = std::make_unique<engine::Engine>(std::move(config));
        // The portrait size that the written picture is later checked against.
        engine_->setScreenSize(54, 96);
        return *engine_;
    }

    // Declared before the engine and therefore destroyed after it, so the data folder outlasts its
    // user.
    testsupport::TempFolder folder{"capture"};
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(ScreenCaptureTest, a_capture_asked_for_in_a_frame_is_written_whole_once_it_is_drawn) {
    engine::Engine& engine = makeEngine(true);
    auto& asker =
        engine.world().scenes.active().createObject("Asker").addComponent<CaptureInUpdate>();
    asker.name = "shot.png";

    engine.frame(kFrame);

    EXPECT_FALSE(asker.seenBeforeDraw);
    // Decoding the PNG shows more than that a file exists: a partly written one would not give
    // back the full size and pixels.
    const std::optional<engine::Image> written = engine::readPng(folder.path() / "shot.png");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width, 54);
    EXPECT_EQ(written->height, 96);
    EXPECT_EQ(written->rgba[0], 200);
    // Only the finished file is left: the temporary one was renamed over it.
    std::vector<std::string> files = filesIn(folder.path());
    // The engine also keeps JSON files in its data folder, and they don't count here.
    std::erase_if(files, [](const std::string& name) { return name.ends_with(".json"); });
    EXPECT_EQ(files, std::vector<std::string>{"shot.png"});
}

TEST_F(ScreenCaptureTest, a_name_with_a_folder_or_control_bytes_is_refused_and_makes_no_file) {
    engine::Engine& engine = makeEngine(true);
    // Covers an empty name, the two dot names, relative and absolute paths, a backslash and a line
    // break. Each must be turned down when asked for, with a single log line.
    for (const char* name : {"", ".", "..", "../escape.png", "sub/shot.png", "/tmp/shot.png",
                             "a\\b.png", "line\nbreak.png"}) {
        SCOPED_TRACE(name);
        const testsupport::LogCapture logged;
        EXPECT_FALSE(engine.screenCapture().request(name));
        EXPECT_EQ(logged.lines().size(), 1u);
    }
    EXPECT_TRUE(engine::ScreenCapture::isPlainFileName("ScreenShot42.png"));
    // Draws a frame so that a refused name which had been queued all the same would now produce
    // its file.
    engine.frame(kFrame);
    for (const std::string& file : filesIn(folder.path())) {
        EXPECT_FALSE(file.ends_with(".png")) << file;
    }
    // This is where "../escape.png" would have landed, outside the folder listed above.
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escape.png"));
}

TEST_F(ScreenCaptureTest, a_backend_without_pixels_or_a_failed_write_logs_one_line_and_no_file) {
    {
        engine::Engine& engine = makeEngine(false);
        engine.host().captureScreen("shot.png");
        // Starts after the request, so the one line counted is logged by the frame, when the
        // backend has no pixels to give.
        const testsupport::LogCapture logged;
        engine.frame(kFrame);
        EXPECT_EQ(logged.lines().size(), 1u);
        EXPECT_TRUE(logged.contains("shot.png"));
        EXPECT_FALSE(fs::exists(folder.path() / "shot.png"));
    }
    engine::Engine& engine = makeEngine(true);
    // The fault below hits the first write that follows it. Getting the stores' writes done here
    // leaves that one to the capture.
    engine.frame(kFrame);  // the stores' first writes
    engine.host().captureScreen("full.png");
    const testsupport::LogCapture logged;
    // The next write fails as on a full disk, which is where the system's text in the expected
    // message comes from.
    engine::FileFaults::failNth(engine::FileFaults::Operation::Write, 1, ENOSPC);
    engine.frame(kFrame);
    // Cleared before the first ASSERT, which would otherwise return and leave the fault settings
    // to the tests that follow.
    engine::FileFaults::reset();
    const std::vector<std::string> errors = logged.texts(engine::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u) << logged;
    EXPECT_NE(errors[0].find("full.png: writing a temporary file: No space left on device"),
              std::string::npos)
        << errors[0];
    std::vector<std::string> files = filesIn(folder.path());
    std::erase_if(files, [](const std::string& name) { return name.ends_with(".json"); });
    // The empty list also shows that the temporary file was cleaned up after the failure.
    EXPECT_TRUE(files.empty()) << testing::PrintToString(files);
}

// Each candidate name is occupied in its own way: shot.png by a file, shot-2.png by a link to a
// file, shot-3.png by a link to nothing and shot-4.png by a folder. The first free name is
// therefore shot-5.png.
TEST_F(ScreenCaptureTest, a_capture_never_replaces_anything_and_takes_the_next_free_name) {
    engine::Engine& engine = makeEngine(true);
    const testsupport::TempFolder outside("capture-outside");
    const fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "the player's own file";
    std::ofstream(folder / "shot.png") << "an earlier capture";
    fs::create_symlink(victim, folder / "shot-2.png");
    // A check that follows links would call this name free, and writing through it would create
    // `none` outside the data folder.
    fs::create_symlink(outside / "none", folder / "shot-3.png");
    fs::create_directory(folder / "shot-4.png");
    // The fixed name captures were once written through.
    fs::create_symlink(victim, folder / ".shot.png.part");

    engine.host().captureScreen("shot.png");
    engine.host().captureScreen("shot.png");  // in the same frame: the same picture, once
    const testsupport::LogCapture logged;
    engine.frame(kFrame);

    EXPECT_TRUE(logged.texts(engine::log::Level::Error).empty()) << logged;
    EXPECT_TRUE(engine::readPng(folder / "shot-5.png"));
    EXPECT_EQ(contents(folder / "shot.png"), "an earlier capture");
    EXPECT_EQ(contents(victim), "the player's own file");
    EXPECT_FALSE(fs::exists(outside / "none"));
    EXPECT_TRUE(fs::is_directory(folder / "shot-4.png"));
    std::vector<std::string> files = filesIn(folder.path());
    std::erase_if(files, [](const std::string& name) { return name.ends_with(".json"); });
    // The exact list also rules out a shot-6.png from the second request and any leftover
    // temporary file.
    EXPECT_EQ(files, (std::vector<std::string>{".shot.png.part", "shot-2.png", "shot-3.png",
                                               "shot-4.png", "shot-5.png", "shot.png"}));

    // The number goes before the extension, or at the end when there is none, and counting starts
    // at 1 with the name unchanged.
    EXPECT_EQ(engine::ScreenCapture::nthName("ScreenShot7.png", 1), "ScreenShot7.png");
    EXPECT_EQ(engine::ScreenCapture::nthName("ScreenShot7.png", 12), "ScreenShot7-12.png");
    EXPECT_EQ(engine::ScreenCapture::nthName("capture", 2), "capture-2");
}

TEST(ToastService, a_toast_reaches_the_presenter_and_is_logged_when_there_is_none) {
    engine::Engine engine;
    std::vector<std::string> shown;
    {
        const testsupport::LogCapture logged;
        engine.host().toast("first");
        EXPECT_TRUE(logged.contains("first"));
    }
    // The text arrives as a view, so it is copied into a string before the call returns.
    engine.toasts().setPresenter([&shown](std::string_view text) { shown.emplace_back(text); });
    engine.host().toast("second");
    EXPECT_EQ(shown, std::vector<std::string>{"second"});
}

TEST(DesktopPictures, the_folder_is_xdg_user_dirs_answer_unless_it_is_unusable) {
    const fs::path home = "/home/p";
    struct Case {
        std::optional<std::string> output;
        fs::path folder;
    };
    // The first two answers are usable, with or without the final line break. The others fall back
    // to Pictures in the home folder: no answer, an empty one, the home itself with or without a
    // slash, and a relative path.
    const Case cases[] = {
        {"/home/p/Bilder\n", "/home/p/Bilder"},
        {"/media/photos", "/media/photos"},
        {std::nullopt, "/home/p/Pictures"},  // it could not run
        {"", "/home/p/Pictures"},
        {"\n", "/home/p/Pictures"},
        {"/home/p\n", "/home/p/Pictures"},  // no pictures folder is set: it prints the home
        {"/home/p/\n", "/home/p/Pictures"},
        {"Pictures\n", "/home/p/Pictures"},  // not absolute
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::choosePicturesFolder(c.output, home), c.folder)
            << testing::PrintToString(c.output);
    }
}

namespace {

// Shares a small picture through the bridge and records the toasts and clipboard texts it causes.
// HOME and PATH are set by the tests, which makes the bridge see the temporary home and find the
// script in bin.
class DesktopShareTest : public testing::Test {
  protected:
    DesktopShareTest() {
        fs::create_directories(root.path() / "bin");
        fs::create_directories(root.path() / "home");
        picture = root.path() / "screenshot.png";
        // The content need not be a real image, since the tests only compare the copied bytes.
        std::ofstream(picture, std::ios::binary) << "picture bytes";
        engine.toasts().setPresenter([this](std::string_view text) { toasts.emplace_back(text); });
    }

    // A stand-in for xdg-user-dir that prints `answer`.
    void xdgUserDirPrints(const std::string& answer) {
        // The script needs only /bin/sh and the shell's built-in echo, so it works while PATH
        // holds nothing but bin. A test that doesn't write it gets the case where the command
        // can't be run.
        const fs::path script = root.path() / "bin" / "xdg-user-dir";
        std::ofstream(script) << "#!/bin/sh\necho '" << answer << "'\n";
        // Adds up to mode 0755, so the script can be run by other users as well as its owner.
        fs::permissions(script, fs::perms::owner_all | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read |
                                    fs::perms::group_exec);
    }

    // Shares the picture and polls the bridge as the frame loop would until it is saved.
    void share() {
        engine::ShareRequest request;
        request.text = "I scored 120";
        request.image = picture;
        bridge.share(request);
        // Gives up after 10,000 rounds of at least a millisecond each, about ten seconds, so a
        // share that hangs fails the test instead of blocking it.
        for (int i = 0; i < 10'000 && bridge.sharePending(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            bridge.update();
        }
        // A failing ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_FALSE(bridge.sharePending()) << "the share did not finish";
    }

    testsupport::TempFolder root{"desktop"};
    fs::path picture;
    engine::Engine engine;
    std::vector<std::string> toasts;
    std::vector<std::string> clipboard;
    // Comes after the lists in declaration order, so the clipboard list exists before the bridge
    // and outlives it.
    engine::DesktopHostBridge bridge{
        [this](std::string_view text) { clipboard.emplace_back(text); }};
};

}  // namespace

TEST_F(DesktopShareTest, a_share_copies_the_picture_without_overwriting_and_says_where) {
    const ScopedEnvironment home("HOME", (root.path() / "home").c_str());
    const ScopedEnvironment path("PATH", (root.path() / "bin").c_str());
    // Printing the home itself is the answer for "none set", so the pictures go to the Pictures
    // folder in it.
    xdgUserDirPrints((root.path() / "home").string());  // no pictures folder of its own

    share();
    share();

    const fs::path folder = root.path() / "home" / "Pictures" / "Quonterra";
    // The second share must take the next number and leave the first copy alone.
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"Quonterra-1.png", "Quonterra-2.png"}));
    EXPECT_EQ(contents(folder / "Quonterra-2.png"), "picture bytes");
    EXPECT_EQ(clipboard, (std::vector<std::string>{"I scored 120", "I scored 120"}));
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], "Picture saved in Pictures/Quonterra");
}

TEST_F(DesktopShareTest, the_pictures_folder_xdg_user_dir_names_is_used) {
    const ScopedEnvironment home("HOME", (root.path() / "home").c_str());
    const ScopedEnvironment path("PATH", (root.path() / "bin").c_str());
    // Bilder does not exist yet, so the share has to create it along with its subfolder. The toast
    // then names the place relative to the home.
    xdgUserDirPrints((root.path() / "home" / "Bilder").string());
    share();
    EXPECT_TRUE(fs::exists(root.path() / "home" / "Bilder" / "Quonterra" / "Quonterra-1.png"));
    EXPECT_EQ(toasts, std::vector<std::string>{"Picture saved in Bilder/Quonterra"});
}

TEST_F(DesktopShareTest, the_toast_is_in_the_language_the_game_set) {
    const ScopedEnvironment home("HOME", (root.path() / "home").c_str());
    const ScopedEnvironment path("PATH", (root.path() / "bin").c_str());
    // The {0} stands for the folder. No script was written in this test, so the folder is the
    // fallback, Pictures.
    bridge.setText("share_saved", "Bild gespeichert in {0}");
    share();
    EXPECT_EQ(toasts, std::vector<std::string>{"Bild gespeichert in Pictures/Quonterra"});
}

TEST_F(DesktopShareTest, without_a_home_or_a_writable_folder_a_share_toasts_and_logs_once) {
    const ScopedEnvironment path("PATH", (root.path() / "bin").c_str());
    {
        const ScopedEnvironment home("HOME", nullptr);
        const testsupport::LogCapture logged;
        share();
        EXPECT_EQ(logged.texts(engine::log::Level::Error).size(), 1u);
    }
    const fs::path locked = root.path() / "locked";
    fs::create_directories(locked);
    // The unprivileged run must reach the home it cannot write, or it would test another fault.
    fs::permissions(root.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    // Root may write despite the permission bits, so the test can show the failure only without
    // that privilege.
    testsupport::runUnprivileged(
        [&] {
            // Mode 0500 lets the owner list and enter the folder but not create anything in it.
            ASSERT_EQ(::chmod(locked.c_str(), 0500), 0) << std::strerror(errno);
            const ScopedEnvironment home("HOME", locked.c_str());
            const testsupport::LogCapture logged;
            share();
            EXPECT_EQ(logged.texts(engine::log::Level::Error).size(), 1u);
            // The overload with an error code does not throw if the path can't be examined.
            std::error_code ignored;
            EXPECT_FALSE(fs::exists(locked / "Pictures", ignored));
        },
        locked);
    ASSERT_GE(toasts.size(), 1u);
    // The first toast comes from the share without HOME, which ran in the test itself.
    EXPECT_EQ(toasts[0], "Could not save the picture");
}

TEST_F(DesktopShareTest,
       a_picture_that_is_not_a_regular_file_is_refused_at_once_and_copies_nothing) {
    const fs::path folder = root.path() / "shared";
    struct Case {
        const char* name;
        // A std::function because these lambdas capture the fixture, which a plain function
        // pointer can't hold.
        std::function<void()> make;  // puts something at `picture`
        const char* reason;
    };
    // Opening a FIFO for reading normally blocks until someone writes to it, so a copy that simply
    // opened the picture could hang here.
    const Case cases[] = {
        {"missing", [] {}, "does not exist"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0); }, "is not a regular file"},
        {"a folder", [&] { fs::create_directory(picture); }, "is a folder"},
    };
    for (const Case& c : cases) {
        // On the first round this deletes the picture made by the fixture, so the missing case has
        // nothing left to do.
        fs::remove_all(picture);
        c.make();
        std::string error;
        EXPECT_EQ(engine::copyIntoFolder(picture, folder, error), std::nullopt) << c.name;
        EXPECT_NE(error.find(picture.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // The first number would be used by any copy into this fresh folder, so its absence shows
        // that none was made.
        EXPECT_FALSE(fs::exists(folder / "Quonterra-1.png")) << c.name;
    }
}

TEST(UrlEncode, everything_outside_the_unreserved_set_is_percent_encoded) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // A space becomes %20 rather than a plus, and the percent sign itself is encoded as %25. Text
    // is encoded byte by byte: the Chinese character is the three UTF-8 bytes E5 88 86 and so
    // gives three escapes.
    const Case cases[] = {
        {"Quonterra feedback_Feedback", "Quonterra%20feedback_Feedback"},
        {"from Android", "from%20Android"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"\"quoted\" 100%", "%22quoted%22%20100%25"},
        {"Az09-._~", "Az09-._~"},
        {"分", "%E5%88%86"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::urlEncode(c.text), c.encoded) << c.text;
    }
}
