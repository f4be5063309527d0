// Plays the game's numbered sound effects and keeps the effects switch (stored in the save
// file under "SoundOn"); the master switch, stored as "voiceState", sets the global volume.
#pragma once

#include <array>
#include <functional>

#include <engine/audio/AudioClip.hpp>
#include <engine/audio/AudioSource.hpp>
#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class SoundManager : public engine::ComponentOf<SoundManager> {
  public:
    static inline engine::Instance<SoundManager> Instance;

    std::array<engine::AudioClipRef, 10> SFx;
    engine::Ref<engine::AudioSource> APlayer;  // template player, copied per effect
    bool soundOn = true;
    // Told the number of every effect that really plays (for scenario output and tests).
    std::function<void(int)> onPlayed;

    void awake() override { Instance.claim(this); }
    void start() override;

    // Plays effect `numb` on a fresh copy of the template player, destroyed when the clip ends.
    void playSfx(int numb);
};

// Plays effect `numb` through the scene's sound manager, when there is one.
inline void playSoundEffect(int numb) {
    if (SoundManager::Instance) {
        SoundManager::Instance->playSfx(numb);
    }
}

}  // namespace game
