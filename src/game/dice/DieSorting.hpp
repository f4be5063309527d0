// The sorting orders of a die's face: on the board; waiting or dragged, above the board's dice
// (and under the hammer's dimming, which has the same order but lies nearer); lifted above that
// dimming by a tool.
#pragma once

#include <engine/core/GameObject.hpp>

namespace game::DieSorting {

inline constexpr int kPlacedDieOrder = 1;
inline constexpr int kWaitingDieOrder = 2;
inline constexpr int kLiftedDieOrder = 3;
// Sets the face's order of the die on `die`; an object without a die keeps its order.
void setDieSortingOrder(engine::GameObject& die, int order);

}  // namespace game::DieSorting
