/*
 * Both helpers look up the live objects on each call and keep no state.
 */
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/tools/ToolDisplay.hpp>

namespace game::ToolDisplay {

bool dropUnderWay() {
    return DiceCompound::instance && DiceCompound::instance->dropInProgress();
}

void setSkillChildShown(bool shown) {
    engine::GameObject* skill = engine::World::current().scenes.find("Skill");
    // The second child is index 1, so with fewer than two the call does nothing.
    if (!skill || skill->transform().children().size() < 2) {
        return;
    }
    skill->transform().children()[1]->gameObject().setActive(shown);
}

}  // namespace game::ToolDisplay
