// A component: behaviour and data attached to a game object, called by the frame loop.
//
// Lifecycle: awake() runs inside the call that creates (or clones) the object, or when a scene
// finishes building, then onEnable(); start() runs once, just before the first update() (for a
// component created during a frame, in the next frame); deactivating calls onDisable() and stops
// every routine that runs on the component (Routine.hpp says which those are); destroying calls
// onDestroy().
//
// Concrete components derive from ComponentOf<Self> (or ComponentOf<Self, Base>), which makes
// them clonable by copying their fields.
#pragma once

#include <cstdint>
#include <memory>

#include <engine/core/Object.hpp>
#include <engine/core/Routine.hpp>

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Whether this component takes part in the frame (setting it calls onEnable / onDisable).
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // False in a scene that has not woken (a template, a scene being built or held by a
    // background load): such components are neither drawn nor hit.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it runs on this component from then on
    // (and on the component of a member routine). Refused with a warning while this component
    // cannot run routines.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    // Stops every routine this component started.
    void stopAllRoutines();
    // Alive and on an object active in its hierarchy.
    bool canRunRoutines() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The base versions do nothing and take the component out of their pass for good, so that
    // the many components without per-frame work (renderers, images, texts) cost no frame time.
    virtual void update() { skipsUpdate_ = true; }
    virtual void lateUpdate() { skipsLateUpdate_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual std::unique_ptr<Component> clone() const = 0;

  protected:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;     // onEnable ran and onDisable has not
    bool skipsUpdate_ = false;      // update() is the base's
    bool skipsLateUpdate_ = false;  // lateUpdate() is the base's
    std::uint64_t passOrder_ = 0;   // its place in its scene's creation order
};

template <class Self, class Base = Component>
class ComponentOf : public Base {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

}  // namespace engine
