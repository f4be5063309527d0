// The bot on the rules alone (`bot --core`): whole games played on the rules' game state with
// `rules::step`, no scene and no frames, for the rules' own throughput. It follows the scene's
// flow: the scene's first single die, then a restart starts each game, and a game plays compound
// by compound (its turns, then its drop) until it is over. Two players: the scene bot's greedy
// one, and a random one, cheap enough that the figure is the rules' own.
#pragma once

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <engine/core/UserText.hpp>
#include <rules/Game.hpp>

namespace cli {

enum class CorePlayer { greedy, random };

// What --player accepts: "greedy" or "random".
engine::Parsed<CorePlayer> parseCorePlayer(std::string_view text);

struct CoreBotSummary {
    int games = 0;
    CorePlayer player = CorePlayer::greedy;
    long long drops = 0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;  // the process's CPU time over the games
    double meanScore = 0.0;
    int maxScore = 0;
    int maxValue = 0;

    // games=N player=P drops=D wall_seconds=W cpu_seconds=C games_per_second=G mean_score=M
    // max_score=S max_value=V, where G is N / C: by CPU time, as the scene bot's rate.
    std::string line() const;
};

// A move of the player that the rules refused: a fault of the player or of the rules.
class CoreBotError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A run's start and every action it played: stepping the actions from the start plays the same
// games again (a replay, which costs the rules alone).
struct CoreGamesRecord {
    rules::GameState start;
    std::vector<rules::Action> actions;
};

// Plays `games` games from `seed`, the seed of the scene's game stream; the random player draws
// its choices from a stream of its own, seeded from the same seed. Throws CoreBotError when the
// rules refuse a move the player chose as legal. Fills `record` when one is given.
CoreBotSummary playCoreGames(std::uint64_t seed, int games, CorePlayer player,
                             CoreGamesRecord* record = nullptr);

// `bot --core`: the summary line on `out`, 0; or a message on `err`, 2 (also when the line could
// not be written).
int runCoreBot(std::uint64_t seed, int games, CorePlayer player, std::ostream& out,
               std::ostream& err);

}  // namespace cli
