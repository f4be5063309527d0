/*
 * Couples a routine with the frame update through _fillTarget: LoadScene() sets the target from
 * the load's progress, and update() moves the bar toward it. The routine then waits for the bar
 * before it lets the scene switch.
 */
#include <algorithm>

#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <game/screens/LoadingSceneManager.hpp>

namespace game {

// Clamping returns the target itself: Approach(0.95, 1, 0.1) gives 1, not 1.05.
float LoadingSceneManager::Approach(float from, float to, float amount) {
    return from < to ? std::min(from + amount, to) : std::max(from - amount, to);
}

engine::UIImage* LoadingSceneManager::bar() const {
    return LoadingProgressBar ? LoadingProgressBar->gameObject().getComponent<engine::UIImage>()
                              : nullptr;
}

void LoadingSceneManager::start() {
    startRoutine(LoadScene());
}

void LoadingSceneManager::update() {
    if (engine::UIImage* image = bar()) {
        const auto step =
            static_cast<float>(engine::World::current().time.deltaTime) * ProgressBarSpeed;
        image->fillAmount = Approach(image->fillAmount, _fillTarget, step);
    }
}

engine::Routine LoadingSceneManager::LoadScene() {
    if (engine::UIImage* image = bar()) {
        image->fillAmount = 0.0f;
    }
    _asyncOperation = engine::World::current().scenes.loadSceneAsync(_sceneToLoad);
    // Set before the first wait, so that a quick load cannot switch scenes ahead of the bar.
    _asyncOperation->allowSceneActivation = false;
    // A load that ends without reaching 0.9 has failed (an unknown scene, logged by the scene
    // manager): the bar still fills, and there is nothing to switch to.
    while (_asyncOperation->progress() < 0.9f && !_asyncOperation->isDone()) {
        _fillTarget = _asyncOperation->progress();
        co_await engine::nextFrame();
    }
    _fillTarget = 1.0f;
    // The exact comparison can end because Approach() lands on the target, given a
    // ProgressBarSpeed above 0. A bar that is missing ends the wait too.
    while (bar() && bar()->fillAmount != _fillTarget) {
        co_await engine::nextFrame();
    }
    _asyncOperation->allowSceneActivation = true;
}

}  // namespace game
