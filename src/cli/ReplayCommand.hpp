// `quonterra replay FILE`: checks a replay on the rules alone and prints the state it ends in,
// and `bot --core --replays DIR`: the core bot's games kept as one replay file each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <replay/Replay.hpp>

#include <rules/Game.hpp>

#include "CoreBot.hpp"

namespace cli {

// The board and the state line as a scenario's `print` writes them, from the rules' state:
//   board
//   . . 4 . .            (five rows, row 0 first, '.' for an empty tile)
//   state score=0 merges=0 coins=100 bombs=0 range=1..2 next=1,2 hammer=20 trash=20 over=no
// The player's best is not part of a game, so the line has no `best`.
std::string coreStateLines(const rules::GameState& state);

// The games of a core bot run as replays, each from the state before its restart to the state
// before the next one (or the run's end).
std::vector<replay::Replay> coreGameReplays(const CoreGamesRecord& record);

// Reads and checks the replay at `file`. Prints the state the replay reaches on `out` (when it
// could be read) and returns 0 when its recorded result agrees; otherwise says on `err` why
// (the file cannot be read or is no replay, an action the rules refuse, a figure that differs)
// and returns 2.
int runReplay(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// `bot --core --replays DIR`: plays as runCoreBot and writes each game, from the state before
// its restart to its end, into DIR/game-NNNNNN.json (the folder made when missing). 0, or a
// message on `err` and 2.
int runCoreBotWithReplays(std::uint64_t seed, int games, CorePlayer player,
                          const std::filesystem::path& folder, std::ostream& out,
                          std::ostream& err);

}  // namespace cli
