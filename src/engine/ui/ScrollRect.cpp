/*
 * Scrolls a content strip sideways inside a viewport by dragging, with resistance past the edges
 * and a spring back after release. strip() measures the content in the viewport's local units, and
 * moveContentLeftTo() is the one place that moves it. update() starts a press, follows the pointer
 * from the press point until release, and springs back only while no press is tracked.
 * screenRect() gives the viewport's area in whole pixels.
 */
#include <algorithm>
#include <cmath>

#include <glm/matrix.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/Screen.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/ScrollRect.hpp>
#include <engine/ui/UIRect.hpp>

namespace engine {

namespace {

// How stiffly an edge gives: pulled the viewport's width past it, the content moves a third of it.
constexpr float kGive = 0.55f;
// A spring-back closer than this (in the viewport's local units) to the edge lands on it.
constexpr float kRestDistance = 0.01f;

// How far the content shows past an edge when the pointer has pulled it `over` past it.
float give(float over, float viewWidth) {
    if (viewWidth <= 0.0f) {
        return 0.0f;
    }
    // For a viewport 200 wide, a pull of 200 shows (1 - 1 / 1.55) * 200, about 71. The result
    // approaches the viewport's width but does not pass it, however far the pull.
    const float shown = (1.0f - 1.0f / (std::abs(over) * kGive / viewWidth + 1.0f)) * viewWidth;
    return std::copysign(shown, over);
}

// The pull that shows the content `shown` past an edge: the inverse of give().
float pullFor(float shown, float viewWidth) {
    if (viewWidth <= 0.0f) {
        return 0.0f;
    }
    // The cap keeps the division below finite when the content stands a full viewport width or
    // more past the edge.
    const float ratio = std::min(std::abs(shown) / viewWidth, 0.999f);
    return std::copysign(viewWidth / kGive * (1.0f / (1.0f - ratio) - 1.0f), shown);
}

}  // namespace

// Drag listeners and a drag in progress are not taken over; the copy starts without them.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentOf<ScrollRect, ClipArea>(other),
      content(other.content),
      elasticity(other.elasticity) {}

// Measures the content's left edge and its scroll range, or gives nothing when either UIRect is
// missing. Content 500 wide in a viewport 200 wide has a range of 300; content narrower than the
// viewport has 0. The content's local position is compared directly with the viewport's rectangle,
// so the content has to be a direct child of this object.
std::optional<ScrollRect::Strip> ScrollRect::strip() const {
    const UIRect* view = gameObject().getComponent<UIRect>();
    const GameObject* strip = content.get();
    const UIRect* stripRect = strip ? strip->getComponent<UIRect>() : nullptr;
    if (!view || !stripRect) {
        return std::nullopt;
    }
    const Transform& at = strip->transform();
    const float width = at.localScale.x * stripRect->size.x;
    const float left = at.localPosition.x + at.localScale.x * stripRect->localMin().x;
    return Strip{left, std::max(0.0f, width - view->size.x), view->localMin().x, view->size.x};
}

void ScrollRect::moveContentLeftTo(float left) {
    GameObject* strip = content.get();
    const UIRect* stripRect = strip ? strip->getComponent<UIRect>() : nullptr;
    if (!stripRect) {
        return;
    }
    Transform& at = strip->transform();
    // Undoes the sum in strip(), so that strip() then reports `left` as the content's left edge.
    at.localPosition.x = left - at.localScale.x * stripRect->localMin().x;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const std::optional<Strip> s = strip();
    if (!s || s->range <= 0.0f) {
        return 0.0f;
    }
    // 0 shows the content's left end and 1 its right end. With viewLeft -100, range 300 and left
    // -250 this gives 150 / 300 = 0.5. Past an edge it falls outside 0..1.
    return (s->viewLeft - s->left) / s->range;
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    const std::optional<Strip> s = strip();
    if (!s || !std::isfinite(value)) {
        return;
    }
    // The value is not clamped: one outside 0..1 puts the content past an edge, from where
    // update() springs it back.
    moveContentLeftTo(s->range > 0.0f ? s->viewLeft - value * s->range : s->viewLeft);
}

ClipRect ScrollRect::screenRect() const {
    const ClipRect screen{0, 0, Screen::width(context()), Screen::height(context())};
    const UIRect* view = gameObject().getComponent<UIRect>();
    if (!view) {
        return screen;
    }
    const glm::mat4 toScreen = transform().localToWorld();
    const glm::vec2 lo = view->localMin(), hi = view->localMax();
    // All four corners are needed because a rotated viewport can have its extremes at any of them;
    // the result is the upright box around them.
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    glm::vec2 min{INFINITY}, max{-INFINITY};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 pixel{toScreen * glm::vec4(corner, 0.0f, 1.0f)};
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    // Converting a non-finite value to int is undefined, so such a transform yields an empty
    // rectangle.
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) ||
        !std::isfinite(max.y)) {
        return {0, 0, 0, 0};
    }
    // Whole pixels that the rectangle touches, within the screen.
    auto within = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    // Rounding outwards keeps partly covered pixels: edges at 10.3 and 20.2 become 10 and 21, a
    // width of 11.
    const int left = within(std::floor(min.x), screen.width);
    const int bottom = within(std::floor(min.y), screen.height);
    const int right = within(std::ceil(max.x), screen.width);
    const int top = within(std::ceil(max.y), screen.height);
    return {left, bottom, right - left, top - bottom};
}

void ScrollRect::start() {
    if (!gameObject().getComponent<UIRect>()) {
        log::warning("the scroll view on '" + gameObject().name +
                     "' has no UIRect and is never dragged");
    }
}

std::optional<float> ScrollRect::localX(glm::vec2 pixel) const {
    const glm::mat4 toScreen = transform().localToWorld();
    // A viewport scaled to zero has no inverse, so no local position exists.
    if (glm::determinant(toScreen) == 0.0f) {
        return std::nullopt;
    }
    return (glm::inverse(toScreen) * glm::vec4(pixel, 0.0f, 1.0f)).x;
}

bool ScrollRect::acceptsPressAt(glm::vec2 pixel) const {
    const UIRect* view = gameObject().getComponent<UIRect>();
    return view && view->containsScreenPoint(pixel) && ClipArea::shows(gameObject(), pixel) &&
           CanvasGroup::blocksRaycastsAt(gameObject());
}

void ScrollRect::update() {
    const Input& input = Engine::current().input();
    const glm::vec2 pixel = input.pointerPosition();
    if (!tracking_ && input.pointerDown() && acceptsPressAt(pixel)) {
        if (const std::optional<Strip> s = strip()) {
            tracking_ = true;
            pressPixel_ = pixel;
            // Pressed while the content stands past an edge: carry on from the pull that shows
            // it there, so that it does not jump.
            const float hi = s->viewLeft, lo = s->viewLeft - s->range;
            pressLeft_ = s->left;
            if (s->left > hi) {
                pressLeft_ = hi + pullFor(s->left - hi, s->viewWidth);
            } else if (s->left < lo) {
                pressLeft_ = lo + pullFor(s->left - lo, s->viewWidth);
            }
        }
    }
    if (tracking_) {
        // The drag begins with the first movement, so a press that stays still calls no drag
        // listener. The listeners get the press point, not the current pixel.
        if (!dragging_ && pixel != pressPixel_) {
            dragging_ = true;
            notify(onBeginDrag, pressPixel_);
        }
        if (dragging_) {
            follow(pixel);
        }
        // Checked after follow(), so the content reaches the release point before the drag ends.
        if (input.pointerUp() || !input.pointerHeld()) {
            tracking_ = false;
            endDrag(pixel);
        }
        return;
    }
    springBack(static_cast<float>(World::current().time.deltaTime));
}

void ScrollRect::follow(glm::vec2 pixel) {
    const std::optional<Strip> s = strip();
    const std::optional<float> from = localX(pressPixel_), to = localX(pixel);
    if (!s || !from || !to) {
        return;
    }
    // Measured from the press point each frame rather than added up, so no error builds up. Both
    // points go through the current transform. With edges at -100 and -400 and a viewport 200
    // wide, a pull to 100 is 200 too far and the content stops near -29.
    const float pulled = pressLeft_ + (*to - *from);
    const float hi = s->viewLeft, lo = s->viewLeft - s->range;
    float left = pulled;
    if (pulled > hi) {
        left = hi + give(pulled - hi, s->viewWidth);
    } else if (pulled < lo) {
        left = lo + give(pulled - lo, s->viewWidth);
    }
    moveContentLeftTo(left);
}

void ScrollRect::springBack(float dt) {
    const std::optional<Strip> s = strip();
    if (!s) {
        return;
    }
    const float edge = std::clamp(s->left, s->viewLeft - s->range, s->viewLeft);
    const float over = s->left - edge;
    if (over == 0.0f) {
        return;
    }
    // The overshoot shrinks by dt / elasticity each frame: with elasticity 0.1 and dt 0.02, 50
    // becomes 40. An elasticity of zero or less, or a frame at least that long, lands on the edge
    // at once.
    const float kept = elasticity > 0.0f ? std::max(0.0f, 1.0f - dt / elasticity) : 0.0f;
    const float next = over * kept;
    moveContentLeftTo(std::abs(next) < kRestDistance ? edge : edge + next);
}

void ScrollRect::endDrag(glm::vec2 pixel) {
    if (dragging_) {
        // Cleared before the call, so listeners find the drag already over.
        dragging_ = false;
        notify(onEndDrag, pixel);
    }
}

// Forgets the press without calling onEndDrag; the content stays where it is.
void ScrollRect::onDisable() {
    tracking_ = false;
    dragging_ = false;
}

void ScrollRect::notify(const std::vector<DragListener>& listeners, glm::vec2 pixel) {
    // A listener may change the list while it runs, which would invalidate the iteration without
    // this copy.
    const std::vector<DragListener> copy = listeners;
    for (const DragListener& listener : copy) {
        if (listener) {
            listener(pixel);
        }
    }
}

}  // namespace engine
