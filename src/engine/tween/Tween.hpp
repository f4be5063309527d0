// Tweens: timed changes of an object's position, angle, alpha or any value, with an ease curve,
// a delay and a completion call. A tween dies with its target: when the target is destroyed the
// tween stops without calling back. Tweens step once per frame, after routines.
//
//   Tweens::moveTo(die, tile.position(), 0.2).ease(Ease::OutQuad).onComplete([=] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Current.hpp>
#include <engine/core/Object.hpp>
#include <engine/math/Ease.hpp>

namespace engine {

class GameObject;
class SpriteRenderer;
class UIImage;
class TweenManager;

namespace detail {
struct TweenState {
    std::uint64_t serial = 0;
    Ref<Object> target;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool started = false;
    bool finished = false;
    std::function<void(TweenState&)> onStart;  // captures start values; may set the duration
    std::function<void(float)> apply;          // eased progress 0..1
    std::function<void()> onComplete;
};
}  // namespace detail

// A tween just made, for setting its options. Stale handles are harmless.
class Tween {
  public:
    Tween() = default;  // refers to no tween
    Tween& ease(Ease curve);
    Tween& delay(double seconds);
    Tween& onComplete(std::function<void()> callback);
    bool running() const;
    void kill();

  private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint64_t serial) : manager_(manager), serial_(serial) {}
    detail::TweenState* state() const;
    TweenManager* manager_ = nullptr;
    std::uint64_t serial_ = 0;
};

class TweenManager : public Current<TweenManager> {
  public:
    // A tween of `seconds` that calls apply(eased progress) each frame while `target` lives.
    Tween custom(Object& target, double seconds, std::function<void(float)> apply,
                 std::function<void(detail::TweenState&)> onStart = {});

    // Advances every tween by dt; completion calls run after the final step.
    void step(double dt);
    // Stops every tween of the target, without completion calls.
    void killTweensOf(const Object& target);
    std::size_t count() const { return tweens_.size(); }

  private:
    friend class Tween;
    detail::TweenState* find(std::uint64_t serial) const;

    std::vector<std::unique_ptr<detail::TweenState>> tweens_;
    std::uint64_t nextSerial_ = 1;
};

// The tweens the game uses, each made in the TweenManager of its object's engine.
namespace Tweens {

// World position to a point over a time.
Tween moveTo(GameObject& object, const glm::vec3& target, double seconds);
// World position to a point at a speed (units per second); the time follows from the distance.
Tween moveToAtSpeed(GameObject& object, const glm::vec3& target, float speed);
// World position along a Catmull-Rom curve through the points, starting from where the object
// stands when that is not already the first point.
Tween movePath(GameObject& object, std::vector<glm::vec3> points, double seconds);
// One local coordinate (0 x, 1 y, 2 z) to a value.
Tween moveLocal(GameObject& object, int axis, float value, double seconds);
// Local rotation about z to an angle, in degrees (the shorter way is not sought).
Tween rotateTo(GameObject& object, float angleZ, double seconds);
// Local scale to a value.
Tween scaleTo(GameObject& object, const glm::vec3& scale, double seconds);
// A sprite's alpha to a value.
Tween fadeTo(SpriteRenderer& sprite, float alpha, double seconds);
// An image's fill amount to a value.
Tween fillTo(UIImage& image, float amount, double seconds);

}  // namespace Tweens

// A point on a uniform Catmull-Rom curve through `points` at progress t (0..1), with the ends
// repeated as their own outer control points.
glm::vec3 catmullRom(const std::vector<glm::vec3>& points, float t);

}  // namespace engine
