/*
 * Runs the settings panel: wires its buttons on waking, fills its labels on the first enabling,
 * and opens and closes around a pause of the game. A press on the sound button changes the audio
 * volume, the stored state and ScoreHandler's voiceState together. The press decides from the
 * volume, while each enabling draws the icon from voiceState, so the two have to agree.
 * OpenSetting and CloseSettingGUI form a pair: the pause and the mask taken by the first are given
 * back by the second.
 */
#include <engine/app/Engine.hpp>
#include <engine/audio/AudioSystem.hpp>
#include <game/board/GameManager.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/SettingsGUI.hpp>
#include <game/services/OpenLink.hpp>
#include <game/services/RateManager.hpp>
#include <game/services/SocialNetworksManager.hpp>
#include <game/shared/LanguageHelper.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

void SettingsGUI::awake() {
    instance.claim(this);
    // Each handler holds a reference to the screen and tests it at the press, so a press does
    // nothing once that reference is empty. A button the layout leaves unset is skipped.
    const auto listen = [self = engine::Ref<SettingsGUI>(this)](
                            const engine::Ref<engine::Button>& button, auto action) {
        if (button) {
            button->onClick.push_back([self, action] {
                if (self) {
                    action(*self);
                }
            });
        }
    };
    listen(soundButton, [](SettingsGUI& screen) { screen.onSoundButtonClick(); });
    listen(contactButton, [](SettingsGUI& screen) { screen.onContactUsButtonClick(); });
    listen(rateButton, [](SettingsGUI& screen) { screen.OnClickLeaderBoard(); });
    listen(gamePageButton, [](SettingsGUI& screen) { screen.OpenGamePager(); });
}

void SettingsGUI::onEnable() {
    if (!started_) {
        started_ = true;
        if (settingText) {
            settingText->text = LanguageHelper::GetString("settings", "");
        }
        if (contactText) {
            contactText->text = LanguageHelper::GetString("contact", "");
        }
        // The stored state has to be loaded before showVoiceIcon below, which reads it from
        // voiceState.
        if (ScoreHandler::instance) {
            ScoreHandler::instance->LoadVoiceState();
        }
    }
    showVoiceIcon();
}

void SettingsGUI::showVoiceIcon() {
    if (!audioButtonImage || !ScoreHandler::instance) {
        return;
    }
    const std::string& state = ScoreHandler::instance->voiceState;
    // Any other value leaves the sprites as they are; without this test it would be drawn as off.
    if (state == "on" || state == "off") {
        showSoundState(state == "on");
    }
}

void SettingsGUI::showSoundState(bool on) {
    if (audioButtonImage) {
        audioButtonImage->sprite = on ? audioButtonImageEnabled : audioButtonImageDisabled;
    }
    if (switchImage) {
        switchImage->sprite = on ? switchOnImage : switchOffImage;
    }
}

void SettingsGUI::OpenSetting() {
    // The game's own pointer reads see every press, so without the pause a press on the screen
    // would also turn or drag the compound under it.
    if (GameManager::instance) {
        GameManager::instance->pause(PauseReason::Settings);
    }
    if (GUIManager::instance) {
        GUIManager::instance->OpenMask();
    }
    if (animation) {
        animation->play();
    }
}

void SettingsGUI::CloseSettingGUI() {
    if (GameManager::instance) {
        // Names the same reason as OpenSetting, so that it is this screen's own pause that ends.
        GameManager::instance->resume(PauseReason::Settings);
    }
    playSoundEffect(0);
    if (GUIManager::instance) {
        GUIManager::instance->CloseMask();
    }
    if (animation) {
        animation->play("S2");
    }
}

void SettingsGUI::onSoundButtonClick() {
    playSoundEffect(0);
    engine::AudioSystem& audio = engine::Engine::current().audio();
    // Any volume but zero counts as on: from 0.4 a press goes to 0, and the next press goes to 1,
    // not back to 0.4.
    const bool turnOff = audio.volume() != 0.0f;
    showSoundState(!turnOff);
    audio.setVolume(turnOff ? 0.0f : 1.0f);
    if (ScoreHandler* score = ScoreHandler::instance.get()) {
        if (turnOff) {
            score->SaveVoiceStateOff();
        } else {
            score->SaveVoiceStateOn();
        }
        // The icon of the next showing is taken from the state in memory: keep it with the store.
        score->voiceState = turnOff ? "off" : "on";
    }
}

void SettingsGUI::onContactUsButtonClick() {
    playSoundEffect(0);
    if (SocialNetworksManager::instance) {
        openLink("contact", SocialNetworksManager::instance->contactUsURL);
    }
}

void SettingsGUI::OnClickLeaderBoard() {
    playSoundEffect(0);
    if (RateManager::instance) {
        RateManager::instance->rateGame();
    }
}

void SettingsGUI::OpenGamePager() {
    openLink("game page", gamePageUrl);
}

}  // namespace game
