/*
 * Runs the loading overlay as a chain of tweens: the end of the bar's fill starts both the delayed
 * game start and the closing of the cover, and the closed cover hides the overlay before it clears
 * again. Missing parts shorten the chain, but the game start is still reached.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/World.hpp>
#include <engine/tween/Tween.hpp>
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/LoadingManager.hpp>

namespace game {

void LoadingManager::awake() {
    Instance.claim(this);
    engine::World::current().scenes.dontDestroyOnLoad(gameObject());
}

void LoadingManager::show() {
    if (Obj) {
        Obj->gameObject().setActive(true);
        Obj->alpha = 1.0f;
    }
    if (GameManager::instance) {
        GameManager::instance->pause(PauseReason::Loading);
    }
    if (Fade) {
        engine::Tweens::fadeTo(*Fade, 0.0f, kFadeSeconds);
    }
    if (Fill) {
        // The callback holds a reference it can test, not a bare pointer, as the manager may be
        // gone when the tween ends.
        const engine::Ref<LoadingManager> self(this);
        engine::Tweens::fillTo(*Fill, 1.0f, kFillSeconds).onComplete([self] {
            if (self) {
                self->onFilled();
            }
        });
    } else {
        onFilled();
    }
}

void LoadingManager::onFilled() {
    // Started before the cover closes; both take half a second, so the in-game display appears as
    // the cover becomes opaque.
    startRoutine(StartGameRoutine());
    if (!Fade) {
        hideOverlay();
        return;
    }
    const engine::Ref<LoadingManager> self(this);
    engine::Tweens::fadeTo(*Fade, 1.0f, kFadeSeconds).onComplete([self] {
        if (!self) {
            return;
        }
        self->hideOverlay();
        // Tested again, since the cover may have gone during its own fade.
        if (self->Fade) {
            engine::Tweens::fadeTo(*self->Fade, 0.0f, kFadeSeconds).delay(kRevealDelaySeconds);
        }
    });
}

void LoadingManager::hideOverlay() {
    if (Obj) {
        Obj->gameObject().setActive(false);
        Obj->alpha = 0.0f;
    }
}

engine::Routine LoadingManager::StartGameRoutine() {
    co_await engine::seconds(kStartDelaySeconds);
    if (GUIManager::instance) {
        GUIManager::instance->ShowInGameGUI();
    }
    if (GameManager::instance) {
        GameManager::instance->resume(PauseReason::Loading);
        GameManager::instance->StartGame();
    }
}

}  // namespace game
