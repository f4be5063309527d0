/*
 * Instantiates the "AdManager" template in the active scene, then marks that instance, not the
 * template, to outlive scene changes. If the template cannot be loaded, it does nothing.
 */
#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/World.hpp>
#include <game/board/Boot.hpp>

namespace game::Boot {

void Execute() {
    engine::GameObject* adManager = engine::Resources::current().load("AdManager");
    if (!adManager) {
        return;
    }
    engine::SceneManager& scenes = engine::World::current().scenes;
    engine::GameObject& kept = scenes.active().instantiate(*adManager);
    scenes.dontDestroyOnLoad(kept);
}

}  // namespace game::Boot
