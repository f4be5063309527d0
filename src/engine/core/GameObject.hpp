// A game object: a named, tagged node of a scene with a transform, children and components.
// The scene owns it; everything else holds a Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/Object.hpp>
#include <engine/core/Transform.hpp>

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(Scene& scene, std::string objectName);
    // The copy made by Scene::instantiate: identity from the clone in progress, same name, tag,
    // local transform and active state; no components or children yet.
    GameObject(Scene& scene, const GameObject& original);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents, and not destroyed.
    bool activeInHierarchy() const { return alive() && hierarchyActive_; }
    // Deactivating disables every component below (stopping their routines); activating wakes
    // and enables them.
    void setActive(bool active);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && match->alive()) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Transform;

    void attach(std::unique_ptr<Component> component, bool wake = true);
    void onParentChanged();
    // Recomputes the cached hierarchy state of this subtree from the parents down.
    void refreshHierarchyFlag();
    // Called on the subtree when its active-in-hierarchy state flips.
    void propagateActivation(bool nowActive);

    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool hierarchyActive_ = true;  // activeSelf_ here and on every ancestor
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    for (const Transform* child : transform_.children()) {
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
