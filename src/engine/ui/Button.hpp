// A pressable UI element. It needs a UIRect on its object (the area it is pressed on) and
// usually an Image to show it.
//
// A click is a press of the primary pointer over the button followed by the release over it; a
// release elsewhere cancels, as players expect. While pressed, the object is scaled by
// `pressedScale` (restored on release). The button takes part only while it is active and
// enabled, and clicks only while `interactable` is set and no CanvasGroup above it has
// interactable false. Buttons read the pointer in update() and never consume it: the game's own
// pointer reads see the same press and release.
//
// Overlapping buttons: a press goes to the topmost button under the pointer, and to no other.
// Topmost is the highest sortingOrder of the renderer on the button's object (a button without a
// renderer counts as 0), then the button created last. Every active button under the pointer
// competes, interactable or not, so a disabled button still covers what lies below it (a button
// without listeners makes a blocker, e.g. on a popup's dimming layer); buttons under a
// CanvasGroup with blocksRaycasts false do not compete and let the press through.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>

namespace engine {

class Button : public ComponentOf<Button> {
  public:
    bool interactable = true;
    float pressedScale = 0.94f;
    // Called in order on each click. They run from a copy of the list, so a listener may change
    // the list, deactivate the button or destroy it; the rest of the click's listeners still run.
    std::vector<std::function<void()>> onClick;

    Button();
    Button(const Button& other);
    ~Button() override;

    bool pressed() const { return pressed_; }
    // Whether a click would fire now: interactable, active and enabled, and allowed by every
    // CanvasGroup above.
    bool clickable() const;
    // Whether the button competes for a press at a screen pixel: active, enabled, not under a
    // group that lets the pointer through, its UIRect contains the pixel and the pixel shows
    // through every ClipArea above (a button scrolled out of its view is not hit).
    bool hitBy(glm::vec2 pixel) const;
    // The topmost button of the active engine hit at a screen pixel (see the rule above), or
    // null.
    static Button* topmostAt(glm::vec2 pixel);

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    void press();
    // Ends a press; clicks when the pointer is still over the button and it is clickable.
    void release(glm::vec2 pixel);
    bool coveredBy(const Button& other) const;

    std::uint64_t serial_;
    bool pressed_ = false;
    glm::vec3 scaleBeforePress_{1.0f};
};

}  // namespace engine
