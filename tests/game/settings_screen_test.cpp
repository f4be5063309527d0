// The settings screen as the player reaches it: the gear opens it over the dimming layer, the
// master switch sets the global volume and survives a restart of the program, and its links go
// to the host bridge (only web and mail links).
#include <string>
#include <vector>

#include <engine/app/Engine.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/core/Scene.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <engine/store/SaveFile.hpp>
#include <engine/ui/Button.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/MaskLayerController.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/screens/Store.hpp>
#include <game/services/RateManager.hpp>
#include <game/services/SocialNetworksManager.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/InGameGUI.hpp>

#include "GameTestSupport.hpp"
#include "support/HostCalls.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace {

using gametest::DriverTest;

constexpr double kClipSeconds = 0.5;  // longer than any screen's clip

// Finds a button by its object's name, for those that no screen offers as a field. A missing
// object is reported with its name.
const engine::Button& named(const char* name) {
    engine::GameObject* object = engine::World::current().scenes.active().find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->getComponent<engine::Button>();
}

// Through the screen manager: the screen's own instance is claimed only once it is first shown.
game::SettingsGUI& settings() {
    return *game::GUIManager::instance->settingGUI;
}

// Presses the in-game display's gear and waits for the screen's opening clip.
void openSettings(cli::GameDriver& driver) {
    driver.click(named("SettingsButton"));
    driver.runSeconds(kClipSeconds);
}

// Presses the switch for the global volume. The pause window has a field of the same name, which
// switches the effects instead.
void pressMaster(cli::GameDriver& driver) {
    driver.click(*settings().soundButton);
}

// Two drivers given the same folder share their stored settings, which is how a restart of the
// program is played out.
cli::GameDriver::Options onFolder(const std::filesystem::path& folder) {
    cli::GameDriver::Options options;
    options.dataFolder = folder;
    return options;
}

float volume(cli::GameDriver& driver) {
    return driver.engine().audio().volume();
}

// The stored state is "on" or \"off\"; "-" stands for nothing stored, so the two cases cannot be
// confused.
std::string storedVoice(cli::GameDriver& driver) {
    return driver.engine().preferences().getString("voiceState", "-");
}

// A cast to a reference throws when the host is of another type, so a wrong set-up fails here and
// not later on wrong data.
engine::RecordingHostBridge& host(cli::GameDriver& driver) {
    return dynamic_cast<engine::RecordingHostBridge&>(driver.engine().host());
}

bool showsDisabledIcon() {
    const bool off = settings().audioButtonImage->sprite == settings().audioButtonImageDisabled;
    // The switch at the row's end shows the same state as the icon, whatever turned it.
    EXPECT_EQ(settings().switchImage->sprite,
              off ? settings().switchOffImage : settings().switchOnImage);
    return off;
}

}  // namespace

TEST_F(DriverTest, the_gear_opens_the_settings_over_the_mask_and_close_hides_both) {
    EXPECT_FALSE(settings().gameObject().activeInHierarchy());
    openSettings(driver);
    EXPECT_TRUE(settings().gameObject().activeInHierarchy());
    EXPECT_TRUE(game::MaskLayerController::instance->shown());
    // Opening the settings also pauses the game, and closing them has to let it go on.
    EXPECT_TRUE(game::GameManager::instance->gamePaused);
    EXPECT_EQ(settings().settingText->text, "Settings");
    EXPECT_EQ(settings().contactText->text, "Contact us");

    // Drops what the opening may have played, so that the list holds the close button's effect
    // alone.
    sounds.clear();
    driver.click(named("SettingsClose"));
    // Checked right after the press, with no time run: closing does not wait for a clip.
    EXPECT_FALSE(settings().gameObject().activeInHierarchy());
    EXPECT_FALSE(game::MaskLayerController::instance->shown());
    EXPECT_FALSE(game::GameManager::instance->gamePaused);
    EXPECT_EQ(sounds, std::vector<int>{0});
}

TEST_F(DriverTest, the_open_settings_screen_takes_the_presses_meant_for_the_display) {
    openSettings(driver);
    // The driver presses the display's buttons while the settings lie over them. Neither the
    // store's clip nor the pause window may start.
    driver.click(*game::InGameGUI::instance->storeButton);
    driver.click(*game::InGameGUI::instance->pauseButton);
    EXPECT_FALSE(game::Store::instance->animation->isPlaying());
    EXPECT_EQ(driver.engine().world().scenes.active().find("PauseWindow"), nullptr);
}

TEST(MasterSwitch, the_master_switch_survives_a_restart_of_the_program) {
    testsupport::TempFolder data("master-switch");
    {
        // The inner block ends the first program before the second one starts on the same folder,
        // so the second knows only what was stored.
        cli::GameDriver first(onFolder(data.path()));
        first.start();
        EXPECT_EQ(volume(first), 1.0f);
        openSettings(first);
        pressMaster(first);
        EXPECT_EQ(volume(first), 0.0f);
        EXPECT_EQ(storedVoice(first), "off");
        EXPECT_TRUE(showsDisabledIcon());
    }
    cli::GameDriver second(onFolder(data.path()));
    second.start();
    // Checked before the settings are opened: the start itself has to apply the stored state, not
    // the screen.
    EXPECT_EQ(volume(second), 0.0f);
    openSettings(second);
    EXPECT_TRUE(showsDisabledIcon());

    // One press must turn the sound on, which shows that the switch took over the stored \"off\"
    // and did not begin from a default.
    pressMaster(second);
    EXPECT_EQ(volume(second), 1.0f);
    EXPECT_EQ(storedVoice(second), "on");
    EXPECT_EQ(settings().audioButtonImage->sprite, settings().audioButtonImageEnabled);
}

TEST_F(DriverTest, the_icon_follows_the_master_switch_when_the_screen_is_shown_again) {
    openSettings(driver);
    pressMaster(driver);
    // Closing and reopening makes the screen choose its icon anew; it must go by the real state
    // and not fall back to the enabled picture.
    driver.click(named("SettingsClose"));
    openSettings(driver);
    EXPECT_TRUE(showsDisabledIcon());
    EXPECT_EQ(volume(driver), 0.0f);
}

TEST_F(DriverTest, the_master_switch_and_the_effects_switch_stay_independent) {
    openSettings(driver);
    pressMaster(driver);
    driver.click(named("SettingsClose"));
    // Turning the volume off must leave the flag for the effects as it was.
    EXPECT_TRUE(game::SoundManager::Instance->soundOn);

    // With the volume at 0 effects still play (unheard); switching them off leaves the volume.
    sounds.clear();
    driver.pause();
    driver.click(*game::PauseWindow::instance->soundButton);
    EXPECT_FALSE(game::SoundManager::Instance->soundOn);
    EXPECT_EQ(volume(driver), 0.0f);
    EXPECT_EQ(storedVoice(driver), "off");
    // The pause window has to be gone before the gear can be pressed again.
    driver.resume();

    openSettings(driver);
    pressMaster(driver);
    EXPECT_EQ(volume(driver), 1.0f);
    // The other direction: turning the volume back on must not bring the effects back with it.
    EXPECT_FALSE(game::SoundManager::Instance->soundOn);
    // The default is true, so the check passes only if false was really stored.
    EXPECT_FALSE(driver.engine().saveFile().getBool("SoundOn", true));
}

TEST_F(DriverTest, the_links_are_handed_to_the_host_and_only_the_link_buttons_click) {
    // Three different addresses, so that the list below shows both the order of the calls and
    // which button opened which link.
    game::SocialNetworksManager::instance->contactUsURL = "mailto:team@example.org";
    game::RateManager::instance->iOSAppStoreUrl = "https://example.org/rate";
    settings().gamePageUrl = "https://example.org/game";
    openSettings(driver);
    sounds.clear();
    driver.click(*settings().contactButton);
    driver.click(*settings().rateButton);
    driver.click(*settings().gamePageButton);
    EXPECT_EQ(testsupport::openedUrls(host(driver)),
              (std::vector<std::string>{"mailto:team@example.org", "https://example.org/rate",
                                        "https://example.org/game"}));
    // The game page opens without a sound.
    EXPECT_EQ(sounds, (std::vector<int>{0, 0}));
}

TEST_F(DriverTest, a_link_that_is_not_web_or_mail_is_refused_and_logged_not_opened) {
    // Two schemes outside web and mail, and an empty address, which gets a message of its own
    // instead of a refusal.
    const struct {
        const char* url;
        const char* logged;
    } cases[] = {
        {"file:///etc/passwd", "'file:///etc/passwd' was refused"},
        {"javascript:alert(1)", "was refused"},
        {"", "is not set"},
    };
    openSettings(driver);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        game::SocialNetworksManager::instance->contactUsURL = c.url;
        // Made anew in each round, so that the single warning counted below belongs to this
        // address.
        testsupport::LogCapture log;
        driver.click(*settings().contactButton);
        const std::vector<std::string> warnings = log.texts(engine::log::Level::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
    }
    // Looked at once after all rounds: none of the three presses may have reached the host.
    EXPECT_TRUE(testsupport::openedUrls(host(driver)).empty());
}
