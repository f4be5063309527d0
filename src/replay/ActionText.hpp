// An action as a few characters, the form a replay file keeps it in:
//   dCR  drop the compound's first die on column C, row R     t     turn the pair a quarter
//   hCR  the hammer on column C, row R                         x     the trash
//   bR   the bomb on row R                                     r     restart
//   pN   a payout of N coins (0 to 2147483647)                 sK    spawn a compound of type K
// C, R and K are single digits; a tile off the board is refused here, before the rules see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <rules/Game.hpp>

namespace replay {

std::string actionText(const rules::Action& action);

// The action `text` stands for, or why it stands for none (a message without the text itself).
struct ParsedAction {
    std::optional<rules::Action> action;
    std::string problem;
};
ParsedAction parseAction(std::string_view text);

}  // namespace replay
