// The game's sound effects, synthesised in code: short, soft and the same on every run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <engine/audio/AudioClip.hpp>

namespace game::art {

// Effect numbers as the game plays them.
enum SoundEffect : int {
    kSoundClick = 0,     // a UI click
    kSoundRotate = 1,    // a pair turns: a swish and a tick
    kSoundHammer = 2,    // a hammer knock that cracks a die, and its shards
    kSoundTopValue = 3,  // a die reaches the top value: a bright two-note chime
    kSoundGameOver = 4,  // a gentle descending phrase
    kSoundDrop = 5,      // a die set down: a soft thud
    kSoundRefuse = 6,    // a move refused: a low double blip
    kSoundPurchase = 7,  // a paid tool: a cash-register ka-ching
    kSoundBomb = 8,      // the bomb: a low boom
    kSoundMerge = 9,     // a merge: a rising chime
    kSoundEffectCount = 10,
};

// The samples of one effect at a sample rate. Every effect fades in and out (no clicks) and peaks
// at or under half of full scale.
std::vector<std::int16_t> synthesizeSoundEffect(SoundEffect effect, int sampleRate = 44100);

// Every effect as a clip made on demand: each is synthesised at its first play (a fraction of a
// millisecond), so that start-up makes none and a run keeps only those it played. The length of
// each is known before.
std::array<engine::AudioClipRef, kSoundEffectCount> soundEffectsOnDemand(int sampleRate = 44100);

}  // namespace game::art
