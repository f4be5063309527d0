// One game as plain data, and the one function that plays an action on it. The state is cheap
// to copy (no pointers, no allocation); `step` decides every rule (where a drop goes, what
// merges, what a tool does and costs, what is drawn next, when the game ends) and reports what
// happened as events that a presentation animates.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <rules/Board.hpp>
#include <rules/Cascade.hpp>
#include <rules/Random.hpp>
#include <rules/ValueRange.hpp>

namespace rules {

// The rules' version, which a replay records. Bump it whenever a change to the rules makes some
// action, from some state, end differently (another draw, merge, price or score): replays
// recorded before it would no longer verify, and are refused by version instead of failing on a
// figure. A change that only adds what no recorded action could reach keeps it.
inline constexpr int kRulesVersion = 1;

// The kinds of compound a spawn asks for: one die, or one that may be a pair.
enum class CompoundType : std::uint8_t { single = 0, pair = 1, random = 2 };

// The waiting compound: one die or a pair (left die first), and the pair's quarter turns
// (counter-clockwise on screen): the second die lies right of the first, above it, left of it,
// below it.
struct Compound {
    std::array<std::uint8_t, 2> values{};
    std::uint8_t size = 0;
    std::uint8_t turn = 0;

    bool empty() const { return size == 0; }
    int value(int i) const { return values[static_cast<std::size_t>(i)]; }
    // The tile of the second die when the first lies at `first`.
    static Tile second(Tile first, int turn);

    bool operator==(const Compound&) const = default;
};

// Values that a game's settings give and the game never changes.
struct Settings {
    int spiderProbability = 80;  // percent: a drawn top value is replaced at or below it
    int pairPercentage = 67;     // percent: a new compound may be a pair at or below it
    int priceStep = 25;          // the hammer's price step; the trash's is at least 20
    int startPrice = 20;         // both tools' price at the start of a game

    bool operator==(const Settings&) const = default;
};

struct GameState {
    Settings settings;
    Board board;
    ValueRange range;
    Random random;
    Compound compound;
    int score = 0;
    int merges = 0;
    int coins = 0;
    int bombs = 0;
    int hammerPrice = 0;
    int trashPrice = 0;
    bool over = false;

    bool operator==(const GameState&) const = default;
};

enum class ActionKind : std::uint8_t {
    drop,     // the compound's first die into `tile`, the second where the turn puts it
    turn,     // the pair turns a quarter
    hammer,   // the hammer breaks the die on `tile`
    trash,    // the trash can swaps the compound for a new single die
    bomb,     // the bomb clears row `tile.row`
    payout,   // `amount` coins paid (a rewarded advert, a gift)
    restart,  // a new game on a cleared board
    spawn,    // a new compound of type `amount` replaces the waiting one
};

struct Action {
    ActionKind kind = ActionKind::drop;
    Tile tile;
    int amount = 0;

    static Action drop(Tile tile) { return {ActionKind::drop, tile, 0}; }
    static Action turn() { return {ActionKind::turn, {}, 0}; }
    static Action hammer(Tile tile) { return {ActionKind::hammer, tile, 0}; }
    static Action trash() { return {ActionKind::trash, {}, 0}; }
    static Action bomb(int row) { return {ActionKind::bomb, {0, row}, 0}; }
    static Action payout(int coins) { return {ActionKind::payout, {}, coins}; }
    static Action restart() { return {ActionKind::restart, {}, 0}; }
    static Action spawn(CompoundType type) {
        return {ActionKind::spawn, {}, static_cast<int>(type)};
    }

    bool operator==(const Action&) const = default;
};

// Why an action changed nothing.
enum class Refusal : std::uint8_t {
    none,
    gameOver,        // the game has ended: only a restart plays
    noCompound,      // nothing waits to be dropped, turned or thrown away
    tileTaken,       // a drop onto a die, two dice onto one tile, or off the board
    notEnoughCoins,  // a tool costs more than the coins held
    noDie,           // the hammer on an empty tile or an empty board
    noBomb,          // the bomb with no charge held
    badAction,       // a value no action takes (a row off the board, a negative payout)
};

struct Events {
    Refusal refusal = Refusal::none;
    std::array<Tile, 2> placed{};  // a drop's tiles, in the compound's order
    int placedCount = 0;
    CascadeResult cascade;  // a drop's checks and merges, in order
    int points = 0;         // score this action added
    int coinsSpent = 0;
    int coinsPaid = 0;                                  // a payout, or the coins a game over pays
    std::array<std::uint8_t, kBoardSize> clearedRow{};  // the bomb's row, before it was cleared
    bool spawned = false;                               // a new compound waits: `next`
    Compound next;
    bool gameOver = false;  // this action ended the game

    bool accepted() const { return refusal == Refusal::none; }
    void clear();
};

// A new game for a player holding `coins`: the start of a game as a restart leaves it, with no
// compound drawn yet (a spawn or a restart draws one).
GameState newGame(const Settings& settings, std::uint64_t seed, int coins);

// What the end of a game pays for its score: twice the score divided by four, the remainder
// dropped.
int gameOverCoins(int score);

// The tiles a drop of the compound with its first die at `first` fills, in the compound's order.
struct DropTiles {
    std::array<Tile, 2> tiles{};
    int count = 0;

    bool operator==(const DropTiles&) const = default;
};
// Where a drop at `first` puts the waiting dice; none when the rules refuse it (the game is over,
// nothing waits, or a die would land off the board or on a die). The drop itself plays by it, so
// a preview of a drop and the drop agree.
std::optional<DropTiles> dropTiles(const GameState& state, Tile first);

// Whether the hammer can be taken up: enough coins and a die on the board.
Refusal hammerAllowed(const GameState& state);

// Plays `action` on `state` and writes what happened into `events` (cleared first; its list
// keeps its memory from call to call). A refused action leaves the state as it was.
void step(GameState& state, const Action& action, Events& events);

// The pure form: the state after `action`, and what happened.
struct StepResult {
    GameState state;
    Events events;
};
StepResult step(GameState state, const Action& action);

// Plays `action` on `result.state` in place, reusing the memory of `result.events`.
void step(StepResult& result, const Action& action);

}  // namespace rules
