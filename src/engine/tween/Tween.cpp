/*
 * Runs values from a start to an end over time, one step() per frame. The functions in Tweens
 * build a pair of closures, one that notes the start value and one that applies a progress, and
 * custom() stores them in a state owned by the manager. The Tween handle carries a serial and
 * looks the state up at each call, so it does nothing once the state is gone. Ending a tween only
 * marks it; step() removes marked states after its loop.
 */
#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/UIImage.hpp>

namespace engine {

// [SECTION] handle

detail::TweenState* Tween::state() const {
    return manager_ ? manager_->find(serial_) : nullptr;
}

Tween& Tween::ease(Ease curve) {
    if (auto* s = state()) {
        // step() reads the curve anew each frame, so a change in mid-run takes effect at the next
        // step.
        s->ease = curve;
    }
    return *this;
}

Tween& Tween::delay(double seconds) {
    if (auto* s = state()) {
        s->delay = std::max(0.0, seconds);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* s = state()) {
        // A tween has one callback, so a second call replaces the first.
        s->onComplete = std::move(callback);
    }
    return *this;
}

bool Tween::running() const {
    const auto* s = state();
    // A finished state can still be found until step() removes it, so finding it is not enough.
    return s && !s->finished && s->target;
}

void Tween::kill() {
    if (auto* s = state()) {
        s->finished = true;
        // A tween may be killed from its own apply call in its last step; without a callback left,
        // step() then has nothing to call.
        s->onComplete = nullptr;
    }
}

// [SECTION] manager

detail::TweenState* TweenManager::find(std::uint64_t serial) const {
    for (const auto& tween : tweens_) {
        if (tween->serial == serial) {
            return tween.get();
        }
    }
    return nullptr;
}

Tween TweenManager::custom(Object& target, double seconds, std::function<void(float)> apply,
                           std::function<void(detail::TweenState&)> onStart) {
    auto state = std::make_unique<detail::TweenState>();
    state->serial = nextSerial_++;
    state->target = Ref<Object>(&target);
    state->duration = std::max(0.0, seconds);
    state->apply = std::move(apply);
    state->onStart = std::move(onStart);
    const std::uint64_t serial = state->serial;
    tweens_.push_back(std::move(state));
    return Tween(this, serial);
}

void TweenManager::step(double dt) {
    // Tweens made by completion calls start stepping next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The state lives behind a unique_ptr, so this reference stays valid when a callback adds
        // a tween and tweens_ grows.
        detail::TweenState& tween = *tweens_[i];
        if (tween.finished || !tween.target) {
            tween.finished = true;
            continue;
        }
        tween.elapsed += dt;
        // A delay of whole frames starts on its frame despite the rounding of summed frame times.
        if (tween.elapsed + 1e-9 < tween.delay) {
            continue;
        }
        if (!tween.started) {
            tween.started = true;
            if (tween.onStart) {
                // Runs at the first step after the delay and before the duration is used below,
                // because it may set the duration, as moveToAtSpeed() does.
                tween.onStart(tween);
            }
        }
        // elapsed covers delay and run together: with a delay of 0.5, a duration of 2 and elapsed
        // at 1.0, run is 0.5 and t is 0.25. A duration of zero gives t = 1 at once and avoids the
        // division.
        const double run = tween.elapsed - tween.delay;
        const float t =
            tween.duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, run / tween.duration));
        tween.apply(applyEase(tween.ease, t));
        if (t >= 1.0f) {
            tween.finished = true;
            // finished is already set, so running() is false inside the callback. The target is
            // checked again because apply may have destroyed it.
            if (auto callback = std::move(tween.onComplete); callback && tween.target) {
                callback();
            }
        }
    }
    std::erase_if(tweens_, [](const auto& tween) { return tween->finished; });
}

void TweenManager::killTweensOf(const Object& target) {
    for (const auto& tween : tweens_) {
        // Marked tweens keep their place until the next step(), so this can be called from within
        // a callback while step() is looping.
        if (tween->target.id() == target.id()) {
            tween->finished = true;
            tween->onComplete = nullptr;
        }
    }
}

// [SECTION] curves

glm::vec3 catmullRom(const std::vector<glm::vec3>& points, float t) {
    if (points.empty()) {
        return glm::vec3(0.0f);
    }
    // The last point exactly, so that a path tween ends on it.
    if (points.size() == 1 || t >= 1.0f) {
        return points.back();
    }
    const int segments = static_cast<int>(points.size()) - 1;
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(segments);
    // Each segment gets an equal share of t, whatever its length. With three points and t = 0.75,
    // scaled is 1.5, so i is 1 and u is 0.5: halfway through the second segment.
    const int i = std::min(static_cast<int>(scaled), segments - 1);
    const float u = scaled - static_cast<float>(i);
    // Indices past either end give the end point again, so the first and last segments have the
    // four points the formula needs.
    auto at = [&](int k) { return points[static_cast<std::size_t>(std::clamp(k, 0, segments))]; };
    const glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Gives p1 at u = 0 and p2 at u = 1, so the curve passes through the points and the segments
    // join.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u * u +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u * u * u);
}

// [SECTION] the game's tweens

namespace Tweens {

namespace {

// A tween runs in the engine its target belongs to, whichever is active when it is made. A target
// that belongs to no engine has no identity, so its tween in the active engine ends at once.
TweenManager& managerOf(const Object& target) {
    // An engine without a tween manager falls through to the current one as well.
    if (const Context* context = target.context()) {
        if (TweenManager* manager = TweenManager::in(*context)) {
            return *manager;
        }
    }
    return TweenManager::current();
}

}  // namespace

Tween moveTo(GameObject& object, const glm::vec3& target, double seconds) {
    Ref<GameObject> ref(object);
    // Shared by both closures: the start closure fills it and the apply closure reads it. It is
    // filled when the tween starts, so a delayed tween leaves from where the object is by then.
    auto from = std::make_shared<glm::vec3>();
    return managerOf(object).custom(
        object, seconds,
        [ref, from, target](float t) { ref->transform().setPosition(glm::mix(*from, target, t)); },
        [ref, from](detail::TweenState&) { *from = ref->transform().position(); });
}

Tween moveToAtSpeed(GameObject& object, const glm::vec3& target, float speed) {
    Ref<GameObject> ref(object);
    auto from = std::make_shared<glm::vec3>();
    return managerOf(object).custom(
        object, 0.0,
        [ref, from, target](float t) { ref->transform().setPosition(glm::mix(*from, target, t)); },
        [ref, from, target, speed](detail::TweenState& state) {
            *from = ref->transform().position();
            // Replaces the 0.0 passed above, as the distance is known only at the start: 10 units
            // at speed 4 take 2.5 seconds. A speed of zero or less jumps to the target at once.
            state.duration = speed > 0 ? glm::length(target - *from) / speed : 0.0;
        });
}

Tween movePath(GameObject& object, std::vector<glm::vec3> points, double seconds) {
    Ref<GameObject> ref(object);
    auto path = std::make_shared<std::vector<glm::vec3>>(std::move(points));
    return managerOf(object).custom(
        object, seconds,
        [ref, path](float t) { ref->transform().setPosition(catmullRom(*path, t)); },
        [ref, path](detail::TweenState&) {
            const glm::vec3 from = ref->transform().position();
            // The path begins where the object stands, unless its first point is already there; a
            // doubled point would spend a segment's share of the time on no movement. An empty
            // path becomes that one position, so the object stays put.
            if (path->empty() || glm::distance(from, path->front()) > 1e-5f) {
                path->insert(path->begin(), from);
            }
        });
}

Tween moveLocal(GameObject& object, int axis, float value, double seconds) {
    Ref<GameObject> ref(object);
    auto from = std::make_shared<float>();
    // An axis outside 0 to 2 is taken as the nearest valid one, which keeps the index into the
    // vector in range.
    const int a = std::clamp(axis, 0, 2);
    return managerOf(object).custom(
        object, seconds,
        [ref, from, a, value](float t) {
            ref->transform().localPosition[a] = std::lerp(*from, value, t);
        },
        [ref, from, a](detail::TweenState&) { *from = ref->transform().localPosition[a]; });
}

Tween rotateTo(GameObject& object, float angleZ, double seconds) {
    Ref<GameObject> ref(object);
    auto from = std::make_shared<float>();
    return managerOf(object).custom(
        object, seconds,
        [ref, from, angleZ](float t) {
            // Plain interpolation of the number, with no search for the shorter way round: from
            // 350 to 10 it turns back through 180.
            ref->transform().localEulerAngles.z = std::lerp(*from, angleZ, t);
        },
        [ref, from](detail::TweenState&) { *from = ref->transform().localEulerAngles.z; });
}

Tween scaleTo(GameObject& object, const glm::vec3& scale, double seconds) {
    Ref<GameObject> ref(object);
    auto from = std::make_shared<glm::vec3>();
    return managerOf(object).custom(
        object, seconds,
        [ref, from, scale](float t) { ref->transform().localScale = glm::mix(*from, scale, t); },
        [ref, from](detail::TweenState&) { *from = ref->transform().localScale; });
}

Tween fadeTo(SpriteRenderer& sprite, float alpha, double seconds) {
    Ref<SpriteRenderer> ref(sprite);
    auto from = std::make_shared<float>();
    // Only the alpha is written, so the other color channels can be changed while the fade runs.
    return managerOf(sprite).custom(
        sprite, seconds, [ref, from, alpha](float t) { ref->color.a = std::lerp(*from, alpha, t); },
        [ref, from](detail::TweenState&) { *from = ref->color.a; });
}

Tween fillTo(UIImage& image, float amount, double seconds) {
    Ref<UIImage> ref(image);
    auto from = std::make_shared<float>();
    return managerOf(image).custom(
        image, seconds,
        [ref, from, amount](float t) { ref->fillAmount = std::lerp(*from, amount, t); },
        [ref, from](detail::TweenState&) { *from = ref->fillAmount; });
}

}  // namespace Tweens

}  // namespace engine
