#include <engine/app/Engine.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/shared/Haptics.hpp>
#include <game/shared/SoundManager.hpp>

namespace game::Haptics {

namespace {

// Asks the host for a vibration while the scene's effects switch and the master switch are on.
void vibrate(int milliseconds) {
    engine::Engine& engine = engine::Engine::current();
    if (SoundManager::Instance && SoundManager::Instance->soundOn &&
        engine.audio().volume() > 0.0f) {
        engine.host().vibrate(milliseconds);
    }
}

}  // namespace

void merge() {
    vibrate(kMergeMilliseconds);
}

void refusedDrop() {
    vibrate(kRefusedDropMilliseconds);
}

}  // namespace game::Haptics
