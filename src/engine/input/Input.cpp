/*
 * Queues host events in arrival order and folds them once per frame into the state components
 * read. Pushing alone changes nothing visible until beginFrame() runs.
 */
#include <engine/input/Input.hpp>

namespace engine {

void Input::pushPointerMove(glm::vec2 pixel) {
    queue_.push_back({Event::Kind::Move, pixel});
}

void Input::pushPointerButton(bool pressed, glm::vec2 pixel) {
    queue_.push_back({pressed ? Event::Kind::Press : Event::Kind::Release, pixel});
}

void Input::pushKey(Key key) {
    queue_.push_back({Event::Kind::Key, {}, key});
}

void Input::pushFocus(bool focused) {
    queue_.push_back({focused ? Event::Kind::Focus : Event::Kind::Blur});
}

void Input::pushBack() {
    queue_.push_back({Event::Kind::Back});
}

// One-frame flags are cleared first, while position_, held_ and focused_ carry over from earlier
// frames.
void Input::beginFrame() {
    focusLost_ = false;
    back_ = false;
    down_ = false;
    up_ = false;
    keys_.fill(false);
    // A press and a release in the same frame are both reported; the pointer is then not held.
    folding_.swap(queue_);
    for (const Event& event : folding_) {
        switch (event.kind) {
            case Event::Kind::Move:
                position_ = event.pixel;
                break;
            case Event::Kind::Press:
                position_ = event.pixel;
                // Counts only a press that starts a hold; a repeated press while held is ignored,
                // and an earlier one this frame is kept.
                down_ = !held_ || down_;
                held_ = true;
                break;
            case Event::Kind::Release:
                position_ = event.pixel;
                up_ = held_ || up_;
                held_ = false;
                break;
            case Event::Kind::Key:
                keys_[static_cast<int>(event.key)] = true;
                break;
            case Event::Kind::Focus:
                focused_ = true;
                break;
            case Event::Kind::Blur:
                // A second blur without a focus between reports no new loss.
                focusLost_ = focusLost_ || focused_;
                focused_ = false;
                break;
            case Event::Kind::Back:
                back_ = true;
                break;
        }
    }
    // Leaves an empty buffer for the next swap, so no event is folded twice.
    folding_.clear();
}

}  // namespace engine
