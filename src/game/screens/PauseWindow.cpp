/*
 * Ties the pause window's buttons, its slides and the game's pause together. Showing it activates
 * the object, slides it in and pauses the game; hiding it leaves all cleanup to the end of the
 * slide, where an optional restart comes first, then the resume, then the deactivation. A counter
 * of running slides lets overlapping hides finish in turn.
 */
#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/store/SaveFile.hpp>
#include <game/board/GameManager.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/services/AdmobManager.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/InGameGUI.hpp>

namespace game {

void PauseWindow::awake() {
    instance.claim(this);
    // Each handler captures a testable reference, so a click after the window is gone does
    // nothing; buttons that are not set are skipped.
    const auto listen = [self = engine::Ref<PauseWindow>(this)](
                            const engine::Ref<engine::Button>& button, auto action) {
        if (button) {
            button->onClick.push_back([self, action] {
                if (self) {
                    action(*self);
                }
            });
        }
    };
    listen(resumeButton, [](PauseWindow& window) { window.hide(false); });
    listen(restartButton, [](PauseWindow& window) { window.hide(true); });
    listen(soundButton, [](PauseWindow& window) { window.onSoundButtonClick(); });
}

void PauseWindow::show() {
    if (shown()) {
        return;
    }
    gameObject().setActive(true);
    slideIn();
    if (GameManager::instance) {
        GameManager::instance->pause(PauseReason::PauseWindow);
    }
    if (InGameGUI::instance && ScoreHandler::instance &&
        InGameGUI::instance->lastHighScore < ScoreHandler::instance->score) {
        ScoreHandler::instance->saveHighScoreToPrefs();
    }
    refreshSoundImage();
}

void PauseWindow::hide(bool restart) {
    playSoundEffect(0);
    // Say resume is pressed, then restart during the slide: the count reaches 2, the first
    // completion lowers it to 1 and stops there, and the second restarts the game, reaches 0 and
    // closes the window.
    ++slidesOut_;
    slideOut([self = engine::Ref<PauseWindow>(this), restart] {
        if (!self) {
            return;
        }
        if (restart) {
            if (AdmobManager::instance) {
                AdmobManager::instance->showInt();
            }
            if (GameManager::instance) {
                GameManager::instance->RestartGame(1);
            }
        }
        // The window is gone, and its pause resumed, once its last slide-out has ended.
        if (--self->slidesOut_ > 0) {
            return;
        }
        if (GameManager::instance) {
            GameManager::instance->resume(PauseReason::PauseWindow);
        }
        // Comes last because shown() reads this state: until then show() is ignored.
        self->gameObject().setActive(false);
    });
}

void PauseWindow::onSoundButtonClick() {
    SoundManager* sounds = SoundManager::Instance.get();
    if (!sounds) {
        return;
    }
    sounds->soundOn = !sounds->soundOn;
    // Played after the switch, so the player of sounds already has the new setting.
    sounds->playSfx(0);
    refreshSoundImage();
    engine::Engine::current().saveFile().setBool("SoundOn", sounds->soundOn);
}

bool PauseWindow::shown() const {
    return gameObject().activeInHierarchy();
}

void PauseWindow::refreshSoundImage() {
    if (soundImg && SoundManager::Instance) {
        soundImg->sprite = SoundManager::Instance->soundOn ? soundOn : soundOff;
    }
}

}  // namespace game
