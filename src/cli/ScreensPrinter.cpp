/*
 * Gathers the screens part of a print from live state: the game's shared instances, the engine's
 * preferences, audio and host, and helpers such as storeOpen and adsLine. Text that may hold
 * control bytes passes through oneLine, so one entry stays one line. Between prints the printer
 * keeps only hostCallsShown_, its place in the host's list of recorded calls.
 */
#include "ScreensPrinter.hpp"

#include <sstream>
#include <string_view>

#include <engine/app/Engine.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/core/World.hpp>
#include <engine/platform/HostBridge.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/SliderController.hpp>
#include <game/shared/SoundManager.hpp>

#include "AdActions.hpp"
#include "GameView.hpp"

namespace cli {

namespace {

// The preference the settings screen's master switch is stored under.
constexpr std::string_view kVoiceState = "voiceState";

// Text from the data folder or the settings on one line of output: control bytes become \xNN.
std::string oneLine(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // The cast keeps UTF-8 bytes from 0x80 up out of the control range; as signed chars they
        // would be negative and pass the test below 0x20. A newline, 0x0a, becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        } else {
            out += c;
        }
    }
    return out;
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

// A missing manager or a missing mask counts as not shown.
bool maskShown() {
    const game::GUIManager* screens = game::GUIManager::instance.get();
    return screens && screens->maskGUI && screens->maskGUI->shown();
}

}  // namespace

std::string ScreensPrinter::print() {
    const game::GameManager* manager = game::GameManager::instance.get();
    const bool inGame = manager != nullptr;
    // The argument is computed before the dash is chosen, so each one must be computable without a
    // manager; hence the inGame test in front of manager->gamePaused.
    const auto field = [inGame](bool value) { return inGame ? yesNo(value) : "-"; };
    engine::PreferenceStore& preferences = engine_->preferences();
    const game::SoundManager* sound = game::SoundManager::Instance.get();

    std::ostringstream out;
    out << "screens scene=" << engine_->world().scenes.active().name()
        << " paused=" << field(inGame && manager->gamePaused) << " mask=" << field(maskShown())
        << " pause=" << field(pauseWindowShown()) << " gameover=" << field(gameOverShown())
        << " settings=" << field(settingsShown()) << " store=" << field(storeOpen())
        << " ad=" << adOnScreen() << " volume=" << engine_->audio().volume()
        << " effects=" << (sound ? (sound->soundOn ? "on" : "off") : "-") << " voice="
        << (preferences.hasKey(kVoiceState) ? oneLine(preferences.getString(kVoiceState)) : "-")
        << " page=" << game::SliderController::index.get() << '\n';
    out << adsLine() << '\n';

    // With any other kind of host there is no list to read, and no host lines are written.
    if (const auto* host = dynamic_cast<const engine::RecordingHostBridge*>(&engine_->host())) {
        // With 3 calls already shown and 5 recorded, this prints calls[3] and calls[4] and leaves
        // the counter at 5.
        for (; hostCallsShown_ < host->calls.size(); ++hostCallsShown_) {
            out << "host "
                << oneLine(engine::RecordingHostBridge::describe(host->calls[hostCallsShown_]))
                << '\n';
        }
    }
    return out.str();
}

}  // namespace cli
