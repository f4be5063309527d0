// game.json of any bytes, as the next start reads the game in progress: the progress it was kept
// with is taken out (flat, or not at all), and what is accepted writes back as the same game,
// holds its dice within the value range and leaves a place for the waiting dice; what is refused
// says why in one line.
#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include <game/progress/ProgressTie.hpp>
#include <game/progress/SavedGame.hpp>

#include "FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json value = nlohmann::json::parse(fuzz::text(data, size), nullptr, false);
    if (value.is_discarded()) {
        return 0;
    }
    if (const std::optional<game::ProgressTie::Tie> tie = game::ProgressTie::detach(value)) {
        fuzz::check(tie->sequence >= 0 && tie->progress.is_object(), "a tie is a number and flat");
        for (const nlohmann::json& kept : tie->progress) {
            fuzz::check(kept.is_primitive(), "the progress kept with a game is flat");
        }
    }
    const game::SavedGameRead read = game::fromJson(value);
    if (!read.game) {
        fuzz::check(!read.problem.empty() && fuzz::isOneLine(read.problem),
                    "a refusal says why in one line");
        return 0;
    }
    const game::SavedGame& game = *read.game;
    const game::SavedGameRead again = game::fromJson(game::toJson(game));
    fuzz::check(again.game && *again.game == game, "an accepted game writes back as itself");
    bool empty = false;
    for (const auto& row : game.board) {
        for (int tile : row) {
            fuzz::check(tile >= 0 && tile <= game.highestValue && game.highestValue <= 7,
                        "every die is within the range");
            empty = empty || tile == 0;
        }
    }
    fuzz::check(empty, "an accepted board has room for the waiting dice");
    fuzz::check(!game.waiting.empty() && game.waiting.size() <= 2, "one die or two wait");
    for (int die : game.waiting) {
        fuzz::check(die >= game.lowestValue && die <= game.highestValue,
                    "every waiting die is within the range");
    }
    return 0;
}
