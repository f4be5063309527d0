// Plays the game's numbered sound effects and keeps the effects switch (stored in the save
// file under "SoundOn"); the master switch, stored as "voiceState", sets the global volume. The
// stored master state is applied once before the first scene too, so that it holds for every
// sound of the program from its first frame (the start-up screens come before any sound manager).
#pragma once

#include <array>
#include <functional>
#include <string_view>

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

    // The global volume for a master switch state: 0 when "off", 1 for anything else.
    static float MasterVolumeFor(std::string_view voiceState);
    // Sets the global volume from the master state in the preference store.
    static void ApplyStoredMasterSwitch();
};

// Plays effect `numb` through the scene's sound manager, when there is one.
inline void playSoundEffect(int numb) {
    if (SoundManager::Instance) {
        SoundManager::Instance->playSfx(numb);
    }
}

}  // namespace game
