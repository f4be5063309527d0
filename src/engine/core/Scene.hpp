// A scene: owns its game objects and their components, and runs their per-frame calls in
// creation order. Structural changes asked for during a frame (deferred or delayed destruction)
// take effect at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/GameObject.hpp>

namespace engine {

class RoutineScheduler;

class Scene {
  public:
    Scene(std::string name, int buildIndex, RoutineScheduler& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    RoutineScheduler& routines() const { return *routines_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);

    // Copies an object and its subtree: names, tags, transforms, active states and every
    // component's fields. Refs that point into the copied subtree are remapped to the copy.
    // The copy's components wake inside this call.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                            float angleZ = 0.0f, Transform* parent = nullptr);

    // Destroys at the end of this frame (or once `delay` seconds of game time have passed).
    void destroy(GameObject& object, double delay = 0.0);
    // Destroys now: onDisable/onDestroy run and every Ref to the subtree tests false at once.
    // The memory is reclaimed at the end of the frame, so a component may destroy itself.
    void destroyImmediate(GameObject& object);

    // Moves a root object (with its subtree) to another scene, e.g. the one that survives loads.
    void moveObjectTo(GameObject& object, Scene& target);

    // Lookups among active objects only.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const {
        for (Component* component : components_) {
            if (auto* match = dynamic_cast<T*>(component);
                match && match->alive() && match->gameObject().activeInHierarchy()) {
                out.push_back(match);
            }
        }
    }
    template <class T>
    T* findObjectOfType() const {
        for (Component* component : components_) {
            if (auto* match = dynamic_cast<T*>(component);
                match && match->alive() && match->gameObject().activeInHierarchy()) {
                return match;
            }
        }
        return nullptr;
    }

    std::size_t objectCount() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- called by the scene manager and the frame loop ---

    // While a scene is being built its components do not wake; wakeAll() wakes them in creation
    // order once every object and reference is in place, as a loaded scene file would.
    void beginBuild() { building_ = true; }
    void wakeAll();
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    // Deferred and due delayed destruction, then reclaiming destroyed objects.
    void endOfFrame(double now);
    void destroyAll();

    // The game time the scene's delayed destruction counts from; set at the start of a frame.
    void setTime(double now) { now_ = now; }

  private:
    friend class GameObject;
    friend class Component;

    void registerComponent(Component& component);
    void removeComponent(Component& component);
    // Puts a component that has started into the update passes it takes part in.
    void joinPasses(Component& component);
    void wake(Component& component);
    void enable(Component& component);
    void disable(Component& component);
    GameObject& cloneSubtree(const GameObject& original, Transform* parent,
                             std::vector<GameObject*>& created);

    std::string name_;
    int buildIndex_;
    RoutineScheduler* routines_;
    bool building_ = false;
    double now_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t liveObjects_ = 0;         // those of objects_ not destroyed
    std::vector<Component*> components_;  // creation order
    // The started ones of components_ (same order) whose update() / lateUpdate() has not yet
    // been found to be the base's: components that never start (on hidden objects, templates)
    // and those without a call of their own cost the passes nothing.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::uint64_t nextPassOrder_ = 0;
    std::vector<Component*> pass_;  // the components an update pass visits
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startPass_;
    struct PendingDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    bool needsCompaction_ = false;
};

}  // namespace engine
