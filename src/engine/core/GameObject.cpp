/*
 * Keeps a cached active-in-hierarchy flag on each game object and turns its flips into wake and
 * disable calls on the scene. Both setActive and onParentChanged read the effective state, refresh
 * the flags of the whole subtree, read it again, and propagate only when the two differ. The flags
 * are therefore settled throughout the subtree before the first component is woken or disabled.
 */
#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>

namespace engine {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::GameObject(Scene& scene, const GameObject& original)
    : Object(original),
      name(original.name),
      tag(original.tag),
      scene_(&scene),
      transform_(*this),
      activeSelf_(original.activeSelf_) {
    transform_.localPosition = original.transform_.localPosition;
    transform_.localEulerAngles = original.transform_.localEulerAngles;
    transform_.localScale = original.transform_.localScale;
}

GameObject::~GameObject() = default;

void GameObject::refreshHierarchyFlag() {
    const Transform* parent = transform_.parent();
    // Relies on the parent's flag being up to date already, so the recursion must go from the top
    // down.
    hierarchyActive_ = activeSelf_ && (!parent || parent->gameObject().hierarchyActive_);
    for (Transform* child : transform_.children()) {
        child->gameObject().refreshHierarchyFlag();
    }
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || !alive()) {
        return;
    }
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    refreshHierarchyFlag();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        propagateActivation(nowActive);
    }
}

void GameObject::propagateActivation(bool nowActive) {
    // Callbacks may add components or children: walk by index over what exists now.
    const std::size_t componentCount = components_.size();
    // A callback may destroy this object, so alive() is tested each round. Components added
    // meanwhile are not visited; attach decides whether to wake those.
    for (std::size_t i = 0; i < componentCount && alive(); ++i) {
        Component& component = *components_[i];
        if (!component.alive()) {
            continue;
        }
        if (nowActive) {
            scene_->wake(component);
        } else {
            scene_->disable(component);
        }
    }
    // Copied, so that a callback that adds or re-parents children cannot invalidate the loop.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        GameObject& object = child->gameObject();
        // A child that is switched off itself was inactive before and stays so, and its whole
        // branch with it.
        if (object.alive() && object.activeSelf_) {
            object.propagateActivation(nowActive);
        }
    }
}

void GameObject::onParentChanged() {
    // Re-parenting can change whether this subtree is active; its components follow.
    const bool wasActive = activeInHierarchy();
    refreshHierarchyFlag();
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        propagateActivation(nowActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> component, bool wake) {
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(ref);
    if (wake && !scene_->building_ && activeInHierarchy()) {
        scene_->wake(ref);
    }
}

}  // namespace engine
