// Snaps a horizontal scroll view to its pages and marks its page dots: the current page's dot is
// white and drawn at its own size, the others grey and at theirs. The view rests on the
// current page and glides there after each drag; during a drag it follows the finger. A drag moves
// one page in the direction the finger went, however short it was; only the direction counts.
//
// The current page, `index`, is shared by every view of this kind and kept for the whole run (one
// per engine); a view that starts later still begins with its first dot lit.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/PerEngine.hpp>
#include <engine/math/Color.hpp>
#include <engine/ui/ScrollRect.hpp>

namespace game {

class SliderController : public engine::ComponentOf<SliderController> {
  public:
    static constexpr engine::Color kLitDot{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kDimDot{0.5f, 0.5f, 0.5f, 1.0f};

    static inline engine::PerEngine<int> index{0};

    engine::Ref<engine::ScrollRect> rect;  // found on the own object when the component starts
    // Normalized positions of the pages, 0 (first) to 1 (last), rebuilt from the content's
    // active children.
    std::vector<float> pages;
    std::vector<engine::Ref<engine::GameObject>> points;  // the page dots
    float litDotScale = 1.0f;  // the local scale of the current page's dot
    float dimDotScale = 1.0f;  // the local scale of the others
    float smooting = 4.0f;     // speed of the glide to the target page, per second
    float targethorizontal = 0.0f;
    bool isDrag = false;
    float preX = 0.0f;  // pointer x (screen pixels) when the drag began
    float endX = 0.0f;  // pointer x when it ended
    // A hint that more pages follow ("Swipe for more"): shown unless the last page is current.
    engine::Ref<engine::GameObject> moreHint;

    // Takes the view, the dots (children 0, 1 and 2 of the object named "Point"), lights the
    // first dot and listens to the view's drags.
    void start() override;
    void update() override;
    // The view drops a drag when it is disabled (no end event comes): so does the controller,
    // so that it glides again once enabled.
    void onDisable() override { isDrag = false; }

    void OnBeginDrag(glm::vec2 pointer);
    void OnEndDrag(glm::vec2 pointer);

  private:
    void rebuildPages();
    void markDots(int lit);
};

}  // namespace game
