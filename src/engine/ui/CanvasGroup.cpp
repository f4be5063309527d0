/*
 * Answers whether the canvas groups on an object and its ancestors allow input, by walking up to
 * the root and stopping at the first refusal.
 */
#include <engine/core/GameObject.hpp>
#include <engine/ui/CanvasGroup.hpp>

namespace engine {

namespace {

// Groups that are disabled or no longer alive have no say, and an object without groups is
// allowed.
template <class Allows>
bool everyGroupAbove(const GameObject& object, Allows allows) {
    for (const Transform* node = &object.transform(); node; node = node->parent()) {
        for (const auto& component : node->gameObject().components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->alive() && group->enabled() && !allows(*group)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::interactableAt(const GameObject& object) {
    return everyGroupAbove(object, [](const CanvasGroup& group) { return group.interactable; });
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    return everyGroupAbove(object, [](const CanvasGroup& group) { return group.blocksRaycasts; });
}

}  // namespace engine
