/*
 * Opens and closes the store panel by switching the game's pause, the panel's clip, the dimming
 * mask and the blocker together. OpenStore and CloseStore mirror each other, and isOpen reads the
 * blocker's active flag, so the blocker also serves as the record of the open state.
 */
#include <game/board/GameManager.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/Store.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

void Store::awake() {
    instance.claim(this);
    // The handlers test this reference at the press, so a press does nothing once it is empty.
    const engine::Ref<Store> self(this);
    if (closeButton) {
        closeButton->onClick.push_back([self] {
            if (self) {
                self->CloseStore();
            }
        });
    }
    if (rewardButton) {
        rewardButton->onClick.push_back([self] {
            if (self) {
                self->OnRewardButtonClick();
            }
        });
    }
}

void Store::start() {
    if (storeText) {
        storeText->text = LanguageHelper::GetString("store", "");
    }
}

void Store::OpenStore() {
    playSoundEffect(0);
    if (GameManager::instance) {
        GameManager::instance->pause(PauseReason::Store);
    }
    if (animation) {
        animation->play();
    }
    if (GUIManager::instance) {
        GUIManager::instance->OpenMask();
    }
    if (blocker) {
        blocker->setActive(true);
    }
}

void Store::CloseStore() {
    if (GameManager::instance) {
        GameManager::instance->resume(PauseReason::Store);
    }
    playSoundEffect(0);
    if (GUIManager::instance) {
        GUIManager::instance->CloseMask();
    }
    if (animation) {
        animation->play("O2");
    }
    // From here isOpen is false, without waiting for the closing clip to play out.
    if (blocker) {
        blocker->setActive(false);
    }
}

void Store::OnRewardButtonClick() {
    if (GameManager::instance) {
        GameManager::instance->OnclickReward();
    }
}

}  // namespace game
