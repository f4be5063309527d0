/*
 * Turns the primary pointer's press and release into button clicks. Live buttons stand in a
 * registry that topmostAt() searches, so a button takes a press only when that search returns the
 * button itself. update() first ends a running press, then looks for a new one. press() saves the
 * object's scale, and release() or onDisable() puts it back.
 */
#include <engine/app/Engine.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Log.hpp>
#include <engine/core/Registry.hpp>
#include <engine/input/Input.hpp>
#include <engine/render/ClipArea.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/ui/Button.hpp>
#include <engine/ui/CanvasGroup.hpp>
#include <engine/ui/UIRect.hpp>

namespace engine {

namespace {

int sortingOrderOf(const Button& button) {
    const Renderer* renderer = button.gameObject().getComponent<Renderer>();
    return renderer ? renderer->sortingOrder : 0;
}

}  // namespace

Button::Button() : serial_(context() ? context()->nextSerial() : 0) {
    Registry<Button>::add(this);
}

// A copy registers itself and takes its own serial, so it ranks as created later than its source.
// It starts unpressed even when the source is held down.
Button::Button(const Button& other)
    : ComponentOf<Button>(other),
      interactable(other.interactable),
      pressedScale(other.pressedScale),
      onClick(other.onClick),
      serial_(context() ? context()->nextSerial() : 0) {
    Registry<Button>::add(this);
}

Button::~Button() {
    Registry<Button>::remove(this);
}

bool Button::clickable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

bool Button::hitBy(glm::vec2 pixel) const {
    if (!isActiveAndEnabled() || !CanvasGroup::blocksRaycastsAt(gameObject())) {
        return false;
    }
    const UIRect* rect = gameObject().getComponent<UIRect>();
    return rect && rect->containsScreenPoint(pixel) && ClipArea::shows(gameObject(), pixel);
}

// Sorting order decides first and the serial only breaks ties: order 5 covers order 3 whatever
// their ages, while at equal orders serial 8 covers serial 7.
bool Button::coveredBy(const Button& other) const {
    const int own = sortingOrderOf(*this), theirs = sortingOrderOf(other);
    return theirs != own ? theirs > own : other.serial_ > serial_;
}

Button* Button::topmostAt(glm::vec2 pixel) {
    Button* topmost = nullptr;
    for (Button* button : Registry<Button>::all()) {
        if (button->hitBy(pixel) && (!topmost || topmost->coveredBy(*button))) {
            topmost = button;
        }
    }
    return topmost;
}

void Button::start() {
    if (!gameObject().getComponent<UIRect>()) {
        log::warning("the button on '" + gameObject().name +
                     "' has no UIRect and is never pressed");
    }
}

void Button::update() {
    const Input& input = Engine::current().input();
    const glm::vec2 pixel = input.pointerPosition();
    // The old press ends before a new one is looked for, so a release and a fresh press in one
    // frame are both handled.
    if (pressed_ && input.pointerUp()) {
        release(pixel);
    }
    // hitBy() first: most buttons are not under the pointer and skip the search.
    if (!input.pointerDown() || !clickable() || !hitBy(pixel) || topmostAt(pixel) != this) {
        return;
    }
    press();
    // A tap whose press and release arrived within one frame.
    if (input.pointerUp() && !input.pointerHeld()) {
        release(pixel);
    }
}

// A disabled button would otherwise keep its shrunken scale, and the next press would save that as
// the normal one.
void Button::onDisable() {
    if (pressed_) {
        pressed_ = false;
        transform().localScale = scaleBeforePress_;
    }
}

void Button::press() {
    pressed_ = true;
    Transform& own = transform();
    scaleBeforePress_ = own.localScale;
    own.localScale = {own.localScale.x * pressedScale, own.localScale.y * pressedScale,
                      own.localScale.z};
}

void Button::release(glm::vec2 pixel) {
    pressed_ = false;
    // Restored before the hit test and the listeners, so both meet the unpressed scale.
    transform().localScale = scaleBeforePress_;
    const UIRect* rect = gameObject().getComponent<UIRect>();
    if (!clickable() || !rect || !rect->containsScreenPoint(pixel) ||
        !ClipArea::shows(gameObject(), pixel)) {
        return;
    }
    const std::vector<std::function<void()>> listeners = onClick;
    for (const std::function<void()>& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

}  // namespace engine
