// Decodes a movie's sound track, held in memory, into one mono 16-bit clip at its own rate.
#pragma once

#include <string>
#include <string_view>

#include <engine/audio/AudioClip.hpp>

namespace engine::ffmpeg {

// Null when the movie has no sound track or its decoder cannot be opened. Damaged or missing
// data ends the track where it is (what came before it plays); at most `maxSeconds` are kept.
AudioClipRef decodeAudioTrack(std::string_view bytes, std::string name, double maxSeconds);

}  // namespace engine::ffmpeg
