/*
 * Branches on the number of dice first, so that no target is read before it is known to exist.
 */
#include <game/dice/DropRule.hpp>

namespace game {

bool DropAccepted(const std::vector<DropTarget>& targets, float minDropDistance) {
    const auto usable = [](const DropTarget& target) { return target.tile && target.empty; };
    if (targets.size() == 1) {
        return usable(targets[0]) && targets[0].distance <= minDropDistance;
    }
    if (targets.size() == 2) {
        // Both usable tests must precede the comparison, which dereferences the optional tiles.
        return usable(targets[0]) && usable(targets[1]) && *targets[0].tile != *targets[1].tile &&
               targets[0].distance <= minDropDistance;
    }
    return false;
}

}  // namespace game
