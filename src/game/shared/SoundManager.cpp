/*
 * Plays effects by number and applies two separate switches. soundOn stops effects in playSfx,
 * while the master switch acts on the volume of the whole audio system. start loads both, so
 * soundOn holds its default until then. Each effect gets a player of its own, which lets sounds
 * overlap.
 */
#include <engine/app/Engine.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Scene.hpp>
#include <engine/store/SaveFile.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/shared/VoiceState.hpp>

namespace game {

void SoundManager::start() {
    engine::SaveFile& save = engine::Engine::current().saveFile();
    // With no stored choice the effects start switched on, and that is saved at once, so later
    // starts take the other branch.
    if (!save.hasKey("SoundOn")) {
        soundOn = true;
        save.setBool("SoundOn", true);
    } else {
        soundOn = save.getBool("SoundOn", true);
    }
    ApplyStoredMasterSwitch();
}

float SoundManager::MasterVolumeFor(std::string_view voiceState) {
    return voiceState == "off" ? 0.0f : 1.0f;
}

void SoundManager::ApplyStoredMasterSwitch() {
    engine::Engine::current().audio().setVolume(MasterVolumeFor(VoiceState::stored()));
}

void SoundManager::playSfx(int numb) {
    if (!soundOn) {
        return;
    }
    // SFx has ten slots, so 0 to 9 are in range; a slot without a clip is refused as well, since
    // the clip is dereferenced below.
    if (numb < 0 || numb >= static_cast<int>(SFx.size()) || !SFx[static_cast<std::size_t>(numb)]) {
        engine::log::error("no sound effect " + std::to_string(numb));
        return;
    }
    if (onPlayed) {
        onPlayed(numb);
    }
    if (!APlayer) {
        return;
    }
    engine::Scene& scene = gameObject().scene();
    engine::GameObject& copy = scene.instantiate(APlayer->gameObject(), &transform());
    copy.setActive(true);
    auto* player = copy.getComponent<engine::AudioSource>();
    const engine::AudioClipRef& clip = SFx[static_cast<std::size_t>(numb)];
    player->clip = clip;
    player->play();
    scene.destroy(copy, clip->length());
}

}  // namespace game
