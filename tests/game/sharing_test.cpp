// Sharing a picture of the screen from the game-over popup, the toasts, the promotional picture
// and the feedback mail, through the recording host bridge.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/render/ImageFile.hpp>
#include <engine/store/FileFaults.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GameOver.hpp>
#include <game/services/IOSNativeShare.hpp>
#include <game/services/ScreenshotHandler.hpp>
#include <game/services/ShareManager.hpp>
#include <game/services/ToastView.hpp>

#include "GameTestSupport.hpp"
#include "support/HostCalls.hpp"
#include "support/LogCapture.hpp"
#include "support/PixelBackend.hpp"
#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;
using Call = engine::RecordingHostBridge::Call;

// Reads the file byte for byte, so that pictures can be compared too. A missing file gives an
// empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the backend with one that delivers pixels. Without it a capture gives no picture, which
// the headless test below relies on.
cli::GameDriver::Options withPixels() {
    cli::GameDriver::Options options;
    options.renderBackend = [] { return std::make_unique<testsupport::PixelBackend>(); };
    return options;
}

class SharingTest : public testing::Test {
  protected:
    // The options come through the constructor because the backend has to be chosen before the
    // driver is built; SetUp then starts the game.
    explicit SharingTest(cli::GameDriver::Options options = {}) : driver(std::move(options)) {}

    void SetUp() override { driver.start(); }

    engine::RecordingHostBridge& host() {
        // Throws if the driver runs on another host, since every check on the calls depends on the
        // recording one.
        return dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
    }
    fs::path screenshot() { return driver.engine().dataFolder() / "screenshot.png"; }

    // Fills the last free tile without a merge, so that the game ends and the popup shows.
    void endTheGame() {
        // One tile is free, in the last corner. Both of its neighbours are 2, so the dropped 3
        // fills the board without a merge, and the score stays 0.
        driver.setBoard(gametest::boardValues({"12345", "23456", "34561", "45612", "5612."}));
        driver.setNext({3});
        driver.drop(4, 4);
        driver.runSeconds(1.0);
        ASSERT_TRUE(driver.gameOverShown());
    }

    cli::GameDriver driver;
};

class SharingWithPixelsTest : public SharingTest {
  protected:
    SharingWithPixelsTest() : SharingTest(withPixels()) {}
};

}  // namespace

TEST_F(SharingWithPixelsTest, the_share_button_shares_the_capture_as_a_png_with_the_score) {
    endTheGame();
    game::ScoreHandler::instance->score = 42;
    game::GameManager::instance->resync();
    driver.share();
    // The share follows the capture some frames later, so time has to pass before both calls are
    // recorded.
    driver.runSeconds(0.2);

    ASSERT_EQ(host().calls.size(), 2u);
    EXPECT_EQ(engine::RecordingHostBridge::describe(host().calls[0]), "capture screenshot.png");
    const Call& share = host().calls[1];
    ASSERT_EQ(share.kind, Call::Kind::Share);
    EXPECT_EQ(share.share.type, "image/png");
    EXPECT_EQ(share.share.image, screenshot());
    EXPECT_EQ(share.share.text, "I scored 42 in Quonterra! Can you beat it?");
    EXPECT_EQ(share.share.subject, "");
    // Decodes the file, so a name and a type alone do not pass for a picture.
    EXPECT_TRUE(engine::readPng(screenshot()));
}

TEST_F(SharingWithPixelsTest, sharing_again_deletes_the_first_capture_before_the_second) {
    endTheGame();
    driver.share();
    driver.runSeconds(0.2);
    ASSERT_TRUE(fs::exists(screenshot()));
    // Replaces the picture with text, so that a second share sending the old file would fail the
    // PNG check at the end.
    std::ofstream(screenshot()) << "the first capture";

    game::GameOver::Instance->nativeShare->ShareScreenshotWithText("again");
    // No frame has run yet: the old file has to go at the call itself, so that the wait for the
    // new capture cannot mistake it for the result.
    EXPECT_FALSE(fs::exists(screenshot()));
    driver.runSeconds(0.2);

    EXPECT_EQ(testsupport::hostLines(host()),
              (std::vector<std::string>{
                  "capture screenshot.png",
                  "share subject= image=screenshot.png text=I scored 0 in Quonterra! Can you beat "
                  "it?",
                  "capture screenshot.png",
                  "share subject= image=screenshot.png text=again",
              }));
    EXPECT_TRUE(engine::readPng(screenshot()));
}

TEST_F(SharingWithPixelsTest, a_link_planted_as_the_capture_is_replaced_and_never_written) {
    const testsupport::TempFolder outside("sharing-outside");
    const fs::path victim = outside / "victim.txt";
    std::ofstream(victim) << "the player's own file";
    fs::create_symlink(victim, screenshot());
    // A second link, at the temporary name beside the capture. Writing through either of them
    // would change the player's file.
    fs::create_symlink(victim, driver.engine().dataFolder() / ".screenshot.png.part");
    endTheGame();
    driver.share();
    driver.runSeconds(0.2);

    // symlink_status does not follow links, so a regular file here means that the link itself was
    // replaced.
    EXPECT_EQ(fs::symlink_status(screenshot()).type(), fs::file_type::regular);
    EXPECT_TRUE(engine::isWholePng(screenshot()));
    EXPECT_EQ(contents(victim), "the player's own file");
    ASSERT_EQ(host().calls.size(), 2u);
    EXPECT_EQ(host().calls[1].share.image, screenshot());
}

TEST_F(SharingWithPixelsTest, key_o_takes_a_free_number_and_never_replaces_a_screenshot) {
    const fs::path folder = driver.engine().dataFolder();
    const auto name = [](int number) { return "ScreenShot" + std::to_string(number) + ".png"; };
    // All but two of the numbers from 0 to 999 are taken, so three presses have to use up both and
    // then find another way.
    const std::set<int> free = {17, 923};
    for (int number = 0; number < 1000; ++number) {
        if (!free.contains(number)) {
            // Each file holds its own number, which shows later whether any of them was
            // overwritten.
            std::ofstream(folder / name(number)) << number;
        }
    }
    for (int press = 0; press < 3; ++press) {
        driver.key(engine::Key::O);
        driver.frame();
    }

    // The first two presses must have found exactly these two numbers, however few were left.
    for (const int number : free) {
        EXPECT_TRUE(engine::isWholePng(folder / name(number))) << number;
    }
    std::vector<std::string> extra;
    for (int number = 0; number < 1000; ++number) {
        if (!free.contains(number)) {
            ASSERT_EQ(contents(folder / name(number)), std::to_string(number));
        }
        // The third capture adds \"-2\" to a number already taken. All numbers are searched, as
        // the test does not depend on which one it was.
        if (fs::exists(folder / ("ScreenShot" + std::to_string(number) + "-2.png"))) {
            extra.push_back(name(number));
        }
    }
    // With every number taken, the third capture has a name of its own.
    EXPECT_EQ(extra.size(), 1u) << testing::PrintToString(extra);
}

TEST_F(SharingTest, headless_a_share_gives_up_after_5_seconds_with_a_toast_that_fades) {
    endTheGame();
    driver.share();
    // Just before the limit the capture has been asked for and nothing else has happened; 0.2 s
    // later the limit is 0.1 s past and the toast must be there.
    driver.runSeconds(game::IOSNativeShare::kGiveUpAfter - 0.1);
    EXPECT_EQ(testsupport::hostLines(host()), std::vector<std::string>{"capture screenshot.png"});

    driver.runSeconds(0.2);
    EXPECT_EQ(testsupport::hostLines(host()),
              (std::vector<std::string>{"capture screenshot.png",
                                        "toast Could not make a picture to share"}));
    auto* view = driver.engine().world().scenes.findObjectOfType<game::ToastView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shown(), "Could not make a picture to share");
    // The full time shown and the fade are run after the toast came up, so its text must be empty
    // by then.
    driver.runSeconds(game::ToastView::kShownSeconds + game::ToastView::kFadeSeconds);
    EXPECT_EQ(view->shown(), "");
}

TEST_F(SharingTest, a_new_toast_replaces_the_one_shown) {
    auto* view = driver.engine().world().scenes.findObjectOfType<game::ToastView>();
    ASSERT_TRUE(view);
    driver.engine().host().toast("first");
    // The first toast still has 0.5 s to go when the second arrives. At the check 3 s have passed
    // since the first and 1.5 s since the second, so a clock that was not restarted would have
    // ended it.
    driver.runSeconds(1.5);
    driver.engine().host().toast("second");
    driver.runSeconds(1.5);
    EXPECT_EQ(view->shown(), "second");  // shown for its own 2 s
}

// The promotional picture in a data folder of its own, and a folder outside it that planted links
// lead to.
class SharePictureTest : public testing::Test {
  protected:
    SharePictureTest() {
        options.dataFolder = folder.path();
        std::ofstream(victim) << "the player's own file";
    }
    // The faults are shared by the whole process. Resetting them here keeps a test that stops
    // early from failing the writes of the next one.
    ~SharePictureTest() override { engine::FileFaults::reset(); }

    // A share from the running game's sharing component, as a share button makes it.
    static void share(cli::GameDriver& driver, const std::string& text) {
        // Looks the component up in the running game, so a share needs no finished game and no
        // popup.
        auto* sharing = driver.engine().world().scenes.findObjectOfType<game::IOSNativeShare>();
        ASSERT_TRUE(sharing);
        sharing->ShareScreenshotWithText(text);
    }

    // Both folders are declared before the paths below, which are built from them: members are
    // initialised in the order of declaration.
    testsupport::TempFolder folder{"share-picture"};
    testsupport::TempFolder outside{"share-picture-outside"};
    const fs::path picture = folder / "share.png";
    const fs::path victim = outside / "victim.txt";
    cli::GameDriver::Options options;
};

TEST_F(SharePictureTest, share_png_is_made_at_the_first_share_and_again_only_when_not_whole) {
    // The fixed temporary name the picture was once written through, planted as a link.
    fs::create_symlink(victim, folder / ".share.png.part");
    {
        // Each program ends with its block, so what is checked afterwards is what it left on the
        // disk.
        cli::GameDriver first(options);
        first.start();
        EXPECT_EQ(game::ShareManager::instance->imagePath, picture.string());
        // Off the path to the first picture: a start paints and writes nothing.
        EXPECT_FALSE(fs::exists(picture));
        share(first, "I scored 0");
        // No frame is run after the share, so the picture has to be complete when the call
        // returns.
        EXPECT_TRUE(engine::isWholePng(picture));
        const std::optional<engine::Image> written = engine::readPng(picture);
        ASSERT_TRUE(written);
        EXPECT_GT(written->width, 0);
    }
    // The planted link is neither followed nor removed: the picture was written under another
    // temporary name.
    EXPECT_EQ(fs::read_symlink(folder / ".share.png.part"), victim);
    // The bytes the game makes, kept for comparison: each later repair has to give exactly the
    // same file.
    const std::string made = contents(picture);

    // A whole PNG is kept, whoever made it, by a start and by a share.
    const std::string other = *engine::encodePng(engine::Image{1, 1, {1, 2, 3, 4}});
    std::ofstream(picture, std::ios::binary) << other;
    {
        cli::GameDriver second(options);
        second.start();
        share(second, "again");
    }
    EXPECT_EQ(contents(picture), other);

    struct Case {
        const char* name;
        std::function<void()> make;  // puts something that is not a whole PNG at share.png
    };
    const Case cases[] = {
        {"cut short by a full disk",
         [&] { std::ofstream(picture, std::ios::binary) << made.substr(0, made.size() / 2); }},
        {"not a PNG", [&] { std::ofstream(picture) << "kept"; }},
        {"a link", [&] { fs::create_symlink(victim, picture); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the name for the next case, as a link cannot be created over an existing file.
        // Removing a link leaves its target alone.
        fs::remove(picture);
        c.make();
        cli::GameDriver again(options);
        again.start();
        share(again, "once more");
        EXPECT_EQ(fs::symlink_status(picture).type(), fs::file_type::regular);
        // The same bytes as the first time, so the half file, the text and the link were all
        // replaced and not added to.
        EXPECT_EQ(contents(picture), made);
    }
    EXPECT_EQ(contents(victim), "the player's own file");
    // Writing goes through temporary names with this beginning, and none of them may be left in
    // the folder.
    for (const std::string& name : folder.fileNames()) {
        EXPECT_FALSE(name.starts_with("share.png.tmp-")) << name;
    }
}

TEST_F(SharePictureTest, a_share_png_that_could_not_be_written_is_made_at_the_next_share) {
    cli::GameDriver driver(options);
    driver.start();
    const testsupport::LogCapture logged;
    // Makes the first write fail as a full disk would. It is set after the start, so that a write
    // made while starting does not use it up.
    engine::FileFaults::failNth(engine::FileFaults::Operation::Write, 1, ENOSPC);
    share(driver, "I scored 0");
    ASSERT_TRUE(engine::FileFaults::lastFailure());
    // Makes sure that the failure hit the picture and not some other file, or the checks below
    // would prove nothing.
    ASSERT_EQ(engine::FileFaults::lastFailure()->file, picture);
    engine::FileFaults::reset();

    EXPECT_FALSE(fs::exists(picture));
    for (const std::string& name : folder.fileNames()) {
        // Covers the picture and its temporary files alike, since their names begin the same way.
        EXPECT_FALSE(name.starts_with("share.png")) << name;
    }
    const std::vector<std::string> errors = logged.texts(engine::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u) << logged;
    EXPECT_NE(errors[0].find("share.png: writing a temporary file: No space left on device"),
              std::string::npos)
        << errors[0];

    // The failure must not be remembered: with the disk writable again, the same call makes the
    // picture.
    share(driver, "I scored 0");
    EXPECT_TRUE(engine::isWholePng(picture));
}

TEST(FeedbackMail, send_email_opens_the_prepared_link_and_refuses_a_malformed_address) {
    cli::GameDriver driver{cli::GameDriver::Options{}};
    driver.start();
    auto& host = dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
    game::ShareManager& sharing = *game::ShareManager::instance;

    sharing.feedbackMail = "team@example.org";
    sharing.SendEmail();
    EXPECT_EQ(testsupport::openedUrls(host),
              std::vector<std::string>{"mailto:team@example.org?subject=Quonterra%20feedback_"
                                       "Feedback&body=from%20Android"});

    // Nothing, no @, an empty part on either side of it, a space, an empty piece between two dots,
    // and characters that would add a field or a header of their own to the mail.
    for (const char* address :
         {"", "nobody", "@example.org", "team@", "a b@example.org", "team@example.org?cc=x",
          "team@example.org&body=x", "a@b..org", "team@example.org\nBcc: x"}) {
        SCOPED_TRACE(address);
        sharing.feedbackMail = address;
        const testsupport::LogCapture logged;
        sharing.SendEmail();
        // One warning for each address; the capture is new in every round, so the messages do not
        // add up.
        EXPECT_EQ(logged.texts(engine::log::Level::Warning).size(), 1u);
    }
    // Still the one link from the valid address above, so none of the malformed ones reached the
    // host.
    EXPECT_EQ(testsupport::openedUrls(host).size(), 1u);
}

TEST_F(SharingWithPixelsTest, the_grabber_keeps_the_region_of_the_drawn_screen) {
    game::ScreenshotHandler& grabber = *game::ScreenshotHandler::instance;
    EXPECT_FALSE(grabber.screenshot);
    // The grabber works as a routine, so the picture is there only after the frame that follows.
    grabber.startRoutine(grabber.grabScreenshot());
    driver.frame();

    ASSERT_TRUE(grabber.screenshot);
    const engine::Image& picture = *grabber.screenshot;
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 1920);
    // Gives the first byte of a pixel. Rows are stored from the top down, so y from the bottom is
    // turned round: (0, 0) lies in row 1919 and starts at byte 1919 × 1080 × 4 = 8,290,080.
    const auto pixel = [&picture](int x, int yFromBottom) {
        return picture.rgba[(static_cast<std::size_t>(picture.height - 1 - yFromBottom) *
                                 static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(x)) *
                            4];
    };
    EXPECT_EQ(pixel(0, 0), 200);  // the region, at the origin
    // The last pixel inside the region, which covers 0 to 284 on both axes; at 285 the picture is
    // still 0.
    EXPECT_EQ(pixel(284, 284), 200);
    EXPECT_EQ(pixel(285, 0), 0);
    EXPECT_EQ(pixel(0, 285), 0);

    // A picture of 300 × 400 is too small to take the region from, so the result is empty and not
    // a partial cut.
    engine::Image small{300, 400, std::vector<std::uint8_t>(300 * 400 * 4, 255)};
    EXPECT_FALSE(game::ScreenshotHandler::cutRegion(small));
}
