// The master sound switch as the preference store keeps it: "on" or "off" under the key
// "voiceState". The score keeper writes it; the sound manager turns it into the global volume.
#pragma once

#include <string>

namespace game::VoiceState {

inline constexpr const char* kKey = "voiceState";

// The stored state: "on", "off", or empty when it was never stored.
std::string stored();

}  // namespace game::VoiceState
