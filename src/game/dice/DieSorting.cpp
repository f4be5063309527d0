/*
 * Passes a draw order on to a die's face renderer, leaving objects without a die or a face alone.
 */
#include <engine/render/SpriteRenderer.hpp>
#include <game/dice/Dice.hpp>
#include <game/dice/DieSorting.hpp>

namespace game::DieSorting {

void setDieSortingOrder(engine::GameObject& die, int order) {
    if (const Dice* dice = die.getComponent<Dice>(); dice && dice->spriteImage) {
        dice->spriteImage->sortingOrder = order;
    }
}

}  // namespace game::DieSorting
