// Ties the game kept in game.json to the progress in the preference store (coins, best score,
// games played), so that after any kill the two read as one state although they are two files
// written one after the other. Each game.json carries a sequence number and a copy of the
// progress it was written with, and is written first; the store then records the number of the
// last game.json it goes with. At the next start:
//   - game.json ahead of the store: the store's write was lost, so it is completed from the copy;
//   - the store ahead of game.json: the store holds a finished game's payout (it is numbered as
//     the game ends) and game.json that game, whose removal was lost, so game.json is removed;
//   - a game.json without a number (written before the tie existed): read as it is.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game::ProgressTie {

// The preference key with the number of the last game.json the store goes with.
inline constexpr std::string_view kSequenceKey = "keptGameSequence";

struct Tie {
    int sequence = 0;
    nlohmann::json progress;  // the preference store's values when game.json was written
};

// Adds the tie to game.json's values.
void attach(nlohmann::json& gameFile, const Tie& tie);
// Takes the tie out of a game.json read back, leaving the game's own values; nullopt for a file
// without one. A tie that is malformed counts as none.
std::optional<Tie> detach(nlohmann::json& gameFile);

// The number of the last game.json the store goes with (0 for none).
int storedSequence(engine::Engine& engine);
// The number the next game.json and the store write together: one above the store's.
int nextSequence(engine::Engine& engine);

// Brings the store and the kept game into step, as above. Run at start, before anything reads
// the store; does nothing for a data folder that does not last.
void settle(engine::Engine& engine);

}  // namespace game::ProgressTie
