// The settings screen: the master sound switch (the global volume, stored as "voiceState"), the
// contact link, the rating link and the game's page. It opens over the dimming layer with its
// default clip; closing plays the clip "S2", but the screen manager hides the screen at once, so
// that clip is never seen.
#pragma once

#include <string>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/render/Sprite.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class SettingsGUI : public engine::ComponentOf<SettingsGUI> {
  public:
    static inline engine::Instance<SettingsGUI> instance;

    engine::Ref<engine::UIImage> audioButtonImage;  // icon of the master switch
    engine::Ref<engine::TextRenderer> settingText;  // the title
    engine::Ref<engine::TextRenderer> contactText;  // label of the contact button
    engine::SpriteRef audioButtonImageEnabled;
    engine::SpriteRef audioButtonImageDisabled;
    // The switch drawn at the end of the master switch's row, shown on or off with its icon.
    engine::Ref<engine::UIImage> switchImage;
    engine::SpriteRef switchOnImage;
    engine::SpriteRef switchOffImage;
    std::string gamePageUrl;  // the game's own store page

    // Layout: the screen's clips, and the buttons bound to the operations below.
    engine::Ref<engine::ClipAnimation> animation;  // default clip opens, "S2" closes
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> contactButton;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> gamePageButton;
    engine::Ref<engine::Button> closeButton;  // bound by the scene (UIEvent::CloseSetting)

    void awake() override;
    // The first enabling sets the texts and reads the stored master state; every enabling then
    // shows the master switch's icon for that state.
    void onEnable() override;

    // Shows the dimming layer and plays the opening clip from its start. The game is paused while
    // the screen is open, so that presses on it do not reach the compound.
    void OpenSetting();
    // Resumes its pause, plays effect 0, hides the dimming layer and plays the clip "S2".
    void CloseSettingGUI();
    // The master switch: the global volume between 0 and 1, stored and shown on the icon.
    void onSoundButtonClick();
    void onContactUsButtonClick();
    // The rating link (the leaderboard button of the layout it was named for).
    void OnClickLeaderBoard();
    // The game's page; no sound.
    void OpenGamePager();

  private:
    // The master switch's icon and switch for `on`.
    void showSoundState(bool on);
    void showVoiceIcon();
    bool started_ = false;
};

}  // namespace game
