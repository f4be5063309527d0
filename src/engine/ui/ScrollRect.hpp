// A horizontal scroll view, as UI toolkits offer one. It sits on the viewport: the object's UIRect
// is the window the content shows through (everything drawn below the object is clipped to that
// rectangle, and buttons below it are hit only there; see ClipArea), and `content`, a direct child
// with a UIRect of its own, is the strip that moves; its children are usually the pages.
//
// A press of the primary pointer on the viewport followed by any movement is a drag: the content
// follows the pointer horizontally, one for one, until the release. Pulled past an edge it follows
// less and less the farther it goes, and after the release it springs back within about
// `elasticity` seconds. Listeners hear when a drag begins and when it ends.
//
// The position reads as `horizontalNormalizedPosition`: 0 with the content's left edge on the
// viewport's left edge, 1 with its right edge on the viewport's right edge, below 0 or above 1
// while it is pulled past an edge. A content no wider than its viewport reads 0 and rests with its
// left edge on the viewport's.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/core/Object.hpp>
#include <engine/render/ClipArea.hpp>

namespace engine {

class ScrollRect : public ComponentOf<ScrollRect, ClipArea> {
  public:
    // Called with a pointer position in screen pixels.
    using DragListener = std::function<void(glm::vec2 pixel)>;

    Ref<GameObject> content;
    float elasticity = 0.1f;  // seconds; 0 puts a released content back within bounds at once

    // Begin listeners get the pixel where the drag's press was, end listeners that of the
    // release. They run from a copy of the list, so a listener may change it. A clone starts with
    // no listeners: subscriptions belong to the subscribers, which subscribe their own copies.
    std::vector<DragListener> onBeginDrag;
    std::vector<DragListener> onEndDrag;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    float horizontalNormalizedPosition() const;
    // Any finite value is taken as it is (outside 0..1 the content stands past an edge and
    // springs back when no drag holds it); others are ignored.
    void setHorizontalNormalizedPosition(float value);
    bool dragging() const { return dragging_; }

    ClipRect screenRect() const override;

    void start() override;
    void update() override;
    // A drag under way is dropped without an end event, as toolkits send no pointer events to
    // disabled objects (and the listeners may be going too, when the scene is torn down).
    void onDisable() override;

  private:
    // The content's strip in the viewport's local units: where its left edge is now and the
    // ground it may cover (a left edge from viewLeft - range up to viewLeft).
    struct Strip {
        float left;
        float range;
        float viewLeft;
        float viewWidth;
    };
    std::optional<Strip> strip() const;
    void moveContentLeftTo(float left);
    // The pointer's x in the viewport's local units, or none when the viewport has no extent.
    std::optional<float> localX(glm::vec2 pixel) const;
    bool acceptsPressAt(glm::vec2 pixel) const;
    void follow(glm::vec2 pixel);
    void springBack(float dt);
    void endDrag(glm::vec2 pixel);
    static void notify(const std::vector<DragListener>& listeners, glm::vec2 pixel);

    bool tracking_ = false;  // the pointer was pressed on the viewport and is held
    bool dragging_ = false;  // ... and has moved since
    glm::vec2 pressPixel_{0.0f};
    float pressLeft_ = 0.0f;  // the content's left edge at the press, without the edge's give
};

}  // namespace engine
