// The toasts on screen: a short rounded label near the bottom, over everything, that fades out
// after 2 s; a new toast replaces the one shown. It presents the host's toasts (the engine's
// toast service) from when it wakes until it is destroyed.
#pragma once

#include <string>
#include <string_view>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/render/TextRenderer.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIImage.hpp>

namespace game {

class ToastView : public engine::ComponentOf<ToastView> {
  public:
    static constexpr double kShownSeconds = 2.0;  // fully shown
    static constexpr double kFadeSeconds = 0.4;   // then fading out
    static constexpr float kMaxTextWidth = 860;   // reference pixels; a longer text is shrunk

    // Layout: the label (hidden between toasts), its group, its text and the pill around it.
    engine::Ref<engine::GameObject> label;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::TextRenderer> text;
    engine::Ref<engine::UIImage> leftCap;
    engine::Ref<engine::UIImage> middle;
    engine::Ref<engine::UIImage> rightCap;
    float textSize = 46;

    void awake() override;
    void onDestroy() override;
    void update() override;

    void show(std::string_view message);
    // The text on screen; empty when no toast shows.
    std::string shown() const;

  private:
    double age_ = 0;
};

}  // namespace game
