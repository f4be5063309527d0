/*
 * Fades a logo group in frame by frame, then starts one timed routine that loads the next scene.
 */
#include <engine/core/World.hpp>
#include <game/screens/SplashManager.hpp>

namespace game {

void SplashManager::start() {
    if (CanvasGroup) {
        CanvasGroup->alpha = LogoShown ? 1.0f : 0.0f;
    }
    isCan = true;
}

void SplashManager::update() {
    if (!CanvasGroup) {
        return;
    }
    CanvasGroup->alpha += static_cast<float>(engine::World::current().time.deltaTime) * Speed;
    // A logo that starts at alpha 1 passes on the first update; from 0 at Speed 1 it takes about a
    // second.
    if (CanvasGroup->alpha >= 1.0f && isCan) {
        isCan = false;
        startRoutine(HoldThenLoadNext());
    }
}

engine::Routine SplashManager::HoldThenLoadNext() {
    co_await engine::seconds(DelayTime);
    engine::World::current().scenes.loadScene(1);
}

}  // namespace game
