// The tutorial screen. It is inert: every request is answered without effect, and it reports
// that the tutorial has already been shown, so that the game start's tutorial step and the
// bomb's first use ask it harmlessly. Its page references are layout that nothing reads.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>

namespace game {

class TutorialGUI : public engine::ComponentOf<TutorialGUI> {
  public:
    static inline engine::Instance<TutorialGUI> instance;

    engine::Ref<engine::GameObject> pager1;
    engine::Ref<engine::GameObject> pager2;
    engine::Ref<engine::GameObject> pager3;
    engine::Ref<engine::GameObject> pager4;
    engine::Ref<engine::GameObject> mask;

    void awake() override { instance.claim(this); }

    bool tutorialShown() const { return true; }
    void Activate() {}
    void Deactivate() {}
    void OnCloseButtonClick() {}
    void ShowPager2() {}
    void ShowPager3() {}
    void ShowPager4() {}
};

}  // namespace game
