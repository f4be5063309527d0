/*
 * Hands toast text to the current engine's host, which presents it.
 */
#include <engine/app/Engine.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/shared/Util.hpp>

namespace game {

void Util::showToast(std::string_view content) {
    engine::Engine::current().host().toast(content);
}

}  // namespace game
