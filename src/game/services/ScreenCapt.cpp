#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/platform/HostBridge.hpp>
#include <game/services/ScreenCapt.hpp>

namespace game {

void ScreenCapt::start() {
    engine::World::current().scenes.dontDestroyOnLoad(gameObject());
}

void ScreenCapt::update() {
    engine::Engine& engine = engine::Engine::current();
    if (!engine.input().keyDown(engine::Key::O)) {
        return;
    }
    const int number = engine.world().presentationRandom.Range(0, 1000);
    engine.host().captureScreen("ScreenShot" + std::to_string(number) + ".png");
}

}  // namespace game
