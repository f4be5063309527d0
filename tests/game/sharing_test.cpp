// Sharing a picture of the screen from the game-over popup, the toasts, the promotional picture
// and the feedback mail, through the recording host bridge.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cli/GameDriver.hpp>
#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/SceneManager.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/render/ImageFile.hpp>
#include <game/progress/ScoreHandler.hpp>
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

// The option is a factory, so the driver creates and owns its backend. Tests that need real pixels
// use it; without them no picture can be made and a share gives up.
cli::GameDriver::Options withPixels() {
    cli::GameDriver::Options options;
    options.renderBackend = [] { return std::make_unique<testsupport::PixelBackend>(); };
    return options;
}

// The driver is built in the constructor and started in SetUp(), so a derived fixture can choose
// the options before anything runs.
class SharingTest : public testing::Test {
  protected:
    explicit SharingTest(cli::GameDriver::Options options = {}) : driver(std::move(options)) {}

    void SetUp() override { driver.start(); }

    engine::RecordingHostBridge& host() {
        return dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
    }
    // The file that a capture writes, in the driver's own data folder.
    fs::path screenshot() { return driver.engine().dataFolder() / "screenshot.png"; }

    // Fills the last free tile without a merge, so that the game ends and the popup shows.
    void endTheGame() {
        driver.setBoard(gametest::boardValues({"12345", "23456", "34561", "45612", "5612."}));
        // The free tile in the last row and column has a 2 beside it and a 2 above it, so a 3
        // matches neither and the board is full.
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
    // Set after the game has ended, so the shared text must take the score at the moment of the
    // press.
    game::ScoreHandler::instance->score = 42;
    driver.share();
    driver.runSeconds(0.2);

    // Stops the test if a call is missing, since both entries are read by index below. The capture
    // has to come before the share that uses its file.
    ASSERT_EQ(host().calls.size(), 2u);
    EXPECT_EQ(engine::RecordingHostBridge::describe(host().calls[0]), "capture screenshot.png");
    const Call& share = host().calls[1];
    ASSERT_EQ(share.kind, Call::Kind::Share);
    EXPECT_EQ(share.share.type, "image/png");
    EXPECT_EQ(share.share.image, screenshot());
    EXPECT_EQ(share.share.text, "I scored 42 in Quonterra! Can you beat it?");
    EXPECT_EQ(share.share.subject, "");
    // Decoding the file shows that a complete PNG was on disk, not merely that its path was passed
    // on.
    EXPECT_TRUE(engine::readPng(screenshot()));
}

TEST_F(SharingWithPixelsTest, sharing_again_deletes_the_first_capture_before_the_second) {
    endTheGame();
    driver.share();
    driver.runSeconds(0.2);
    ASSERT_TRUE(fs::exists(screenshot()));
    // Replaces the capture with text that is no PNG, so the last check can succeed only if a new
    // picture was written.
    std::ofstream(screenshot()) << "the first capture";

    game::GameOver::Instance->nativeShare->ShareScreenshotWithText("again");
    // No frame has run since the request, so the old file must be deleted at once. Otherwise it
    // could be taken for the new capture while that is still pending.
    EXPECT_FALSE(fs::exists(screenshot()));
    driver.runSeconds(0.2);

    // The first text says 0 because the last tile was placed without a merge and the score was not
    // set by hand.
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

TEST_F(SharingTest, headless_a_share_gives_up_after_5_seconds_with_a_toast_that_fades) {
    endTheGame();
    driver.share();
    // Stops 0.1 s short of the limit, when nothing but the capture request may have reached the
    // host. The 0.2 s run after it passes the limit by 0.1 s.
    driver.runSeconds(game::IOSNativeShare::kGiveUpAfter - 0.1);
    EXPECT_EQ(testsupport::hostLines(host()), std::vector<std::string>{"capture screenshot.png"});

    driver.runSeconds(0.2);
    EXPECT_EQ(testsupport::hostLines(host()),
              (std::vector<std::string>{"capture screenshot.png",
                                        "toast Could not make a picture to share"}));
    auto* view = driver.engine().world().scenes.findObjectOfType<game::ToastView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shown(), "Could not make a picture to share");
    // The toast must have gone once its full time on screen and its fade have passed.
    driver.runSeconds(game::ToastView::kShownSeconds + game::ToastView::kFadeSeconds);
    EXPECT_EQ(view->shown(), "");
}

TEST_F(SharingTest, a_new_toast_replaces_the_one_shown) {
    auto* view = driver.engine().world().scenes.findObjectOfType<game::ToastView>();
    ASSERT_TRUE(view);
    driver.engine().host().toast("first");
    driver.runSeconds(1.5);
    // The second toast comes 1.5 s after the first and is checked 1.5 s later. By then the first
    // one's 2 s have run out, at 2.0 of 3.0 s, so a timer left over from it would already have
    // taken the text away.
    driver.engine().host().toast("second");
    driver.runSeconds(1.5);
    EXPECT_EQ(view->shown(), "second");  // shown for its own 2 s
}

TEST(SharePicture, share_png_is_written_once_and_never_rewritten) {
    const testsupport::TempFolder folder("share-picture");
    cli::GameDriver::Options options;
    options.dataFolder = folder.path();
    const fs::path picture = folder.path() / "share.png";
    // What a run killed while writing the picture leaves: only the hidden partial file, which is
    // written over, never taken for the picture.
    const fs::path partial = folder.path() / ".share.png.part";
    std::ofstream(partial) << "cut sh";
    {
        // The first run ends with this block, before the picture is altered and the second run
        // starts on the same folder.
        cli::GameDriver first(options);
        first.start();
        EXPECT_EQ(game::ShareManager::instance->imagePath, picture.string());
        const std::optional<engine::Image> written = engine::readPng(picture);
        ASSERT_TRUE(written);
        EXPECT_GT(written->width, 0);
        // The partial file must be gone once the picture is complete.
        EXPECT_FALSE(fs::exists(partial));
    }
    // This text is not a valid picture, yet the second run must leave it alone: the existence of
    // the file decides, not its content.
    std::ofstream(picture) << "kept";
    cli::GameDriver second(options);
    second.start();
    std::ifstream in(picture);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

TEST(FeedbackMail, send_email_opens_the_prepared_link_and_refuses_a_malformed_address) {
    cli::GameDriver driver{cli::GameDriver::Options{}};
    driver.start();
    auto& host = dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
    game::ShareManager& sharing = *game::ShareManager::instance;

    sharing.feedbackMail = "team@example.org";
    sharing.SendEmail();
    // The spaces in the subject and the body have to arrive as %20, since a mailto link cannot
    // hold them as they are.
    EXPECT_EQ(testsupport::openedUrls(host),
              std::vector<std::string>{"mailto:team@example.org?subject=Quonterra%20feedback_"
                                       "Feedback&body=from%20Android"});

    // Besides addresses lacking a part, the list has characters that would change the link itself:
    // "?" and "&" begin further mail fields, and a line break could begin a new header.
    for (const char* address :
         {"", "nobody", "@example.org", "team@", "a b@example.org", "team@example.org?cc=x",
          "team@example.org&body=x", "a@b..org", "team@example.org\nBcc: x"}) {
        SCOPED_TRACE(address);
        sharing.feedbackMail = address;
        // A new capture for each address, so one refusal has to give exactly one warning.
        const testsupport::LogCapture logged;
        sharing.SendEmail();
        EXPECT_EQ(logged.texts(engine::log::Level::Warning).size(), 1u);
    }
    // Still the one link from the valid address above; none of the refused ones was opened.
    EXPECT_EQ(testsupport::openedUrls(host).size(), 1u);
}

TEST_F(SharingWithPixelsTest, the_grabber_keeps_the_region_of_the_drawn_screen) {
    game::ScreenshotHandler& grabber = *game::ScreenshotHandler::instance;
    EXPECT_FALSE(grabber.screenshot);
    // The grab runs as a routine and needs a drawn frame, so the picture is there only after the
    // frame() that follows.
    grabber.startRoutine(grabber.grabScreenshot());
    driver.frame();

    ASSERT_TRUE(grabber.screenshot);
    const engine::Image& picture = *grabber.screenshot;
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 1920);
    // Rows are stored from the top, while y here counts from the bottom, so y is turned round:
    // pixel (0, 0) is in row 1919 and starts at byte 1919 × 1080 × 4. Only the first of its four
    // bytes, red, is returned.
    const auto pixel = [&picture](int x, int yFromBottom) {
        return picture.rgba[(static_cast<std::size_t>(picture.height - 1 - yFromBottom) *
                                 static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(x)) *
                            4];
    };
    EXPECT_EQ(pixel(0, 0), 200);  // the region, at the origin
    // The region is 285 pixels wide and high: 284 is the last index inside it on both axes, and
    // 285 is the first outside, where the picture stays 0.
    EXPECT_EQ(pixel(284, 284), 200);
    EXPECT_EQ(pixel(285, 0), 0);
    EXPECT_EQ(pixel(0, 285), 0);

    // A picture this small gives no result at all, not a partial cut.
    engine::Image small{300, 400, std::vector<std::uint8_t>(300 * 400 * 4, 255)};
    EXPECT_FALSE(game::ScreenshotHandler::cutRegion(small));
}
