// The splash screen: the logo group fades in, stays fully visible for `DelayTime` seconds, and
// the scene at build position 1 (the logo movie) is loaded. A logo already shown (`LogoShown`:
// the page drew it while the program loaded) starts fully visible.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/ui/CanvasGroup.hpp>

namespace game {

class SplashManager : public engine::ComponentOf<SplashManager> {
  public:
    float DelayTime = 1.0f;  // seconds the logo stays fully visible
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    float Speed = 1.0f;  // alpha gained per second
    bool LogoShown = false;
    // Armed at start and disarmed when the hold begins, so that the hold starts once although
    // the alpha keeps rising.
    bool isCan = false;

    void start() override;
    void update() override;

  private:
    engine::Routine HoldThenLoadNext();
};

}  // namespace game
