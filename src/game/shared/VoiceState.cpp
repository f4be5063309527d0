/*
 * Reads the master switch's state afresh from the current engine's preferences at each call.
 */
#include <engine/app/Engine.hpp>
#include <engine/store/PreferenceStore.hpp>
#include <game/shared/VoiceState.hpp>

namespace game::VoiceState {

std::string stored() {
    return engine::Engine::current().preferences().getString(kKey, "");
}

}  // namespace game::VoiceState
