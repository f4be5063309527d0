// Keeps the game in progress in the data folder's game.json, so that a program closed or killed
// mid-game finds its board again. At the end of each frame in which the board is at rest (no
// drop, cascade, turn or flight under way, a compound waiting, no game over) and differs from
// what was written last, it is written by the stores' rules (a failure logged once and retried
// as the stores retry), just before the preference store, and tied to it (ProgressTie), so that
// a move and what it cost or paid are kept together or not at all. While a move is under way,
// or its game.json could not be written, the stores' writes wait. A finished game removes the
// file once the store holds its payout. The first game of
// the scene resumes the kept one instead of starting afresh, when allowed: the file is read as
// it stands, and one that cannot be read or describes no possible game is set aside as
// game.json.broken-TIME, with a line in the log, and a new game starts. Resuming restores the
// values only: nothing is scored, paid or counted again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <replay/Replay.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <engine/store/RetryPacing.hpp>
#include <engine/store/StoreFlushGate.hpp>
#include <game/progress/ReplayShelf.hpp>
#include <game/progress/SavedGame.hpp>
#include <rules/Daily.hpp>
#include <rules/Random.hpp>

namespace game {

class SavedGameKeeper : public engine::ComponentOf<SavedGameKeeper>, public engine::StoreFlushGate {
  public:
    static inline engine::Instance<SavedGameKeeper> instance;
    static constexpr std::string_view kFileName = "game.json";

    // Whether the first game resumes the kept one (the program and the page do; sim and bot
    // when asked).
    bool resumeAllowed = false;

    void awake() override;
    // Changes of the stores held back for a move under way are dropped, so that the engine's
    // last write does not store them without the game they belong to.
    void onDestroy() override;
    bool beforeStoresFlush() override;
    // At a game over, removes game.json once the store holds the payout.
    void afterStoresFlush() override;

    // Why the last write of game.json failed; empty once one succeeds.
    const std::optional<std::string>& writeError() const { return writeError_; }

    // Called by the first start of a game: restores the kept game and returns true, or returns
    // false (and a new game is to start) when resuming is not allowed, has been done, or there
    // is nothing to resume.
    bool resume();
    // A game has started (new or resumed): from now on it is kept.
    void gameStarted();
    // A game is over: its replay goes on the shelf of finished games (ReplayShelf).
    void gameEnded(bool personalBest);
    // A daily game starts over the game in play: that game is held in memory, as it stands
    // when at rest (a finished game is not held), and game.json is left as it is, neither
    // written nor removed, until returnFromDaily() lays it back on the board and keeping goes on.
    void setAsideForDaily();
    void returnFromDaily();
    // A daily game is kept in daily.json as game.json keeps the normal one, with its date, its
    // count and its coins; a finished one removes it. At the first start (when resuming is
    // allowed) a kept daily game of today's date goes on over the normal game; one of another
    // day, or one that cannot be read, is set aside.
    void resumeDaily();
    static constexpr std::string_view kDailyFileName = "daily.json";

    // The game on the board now, into `game` (reusing its storage); false while the board is
    // not at rest.
    static bool capture(SavedGame& game);
    static std::optional<SavedGame> capture() {
        SavedGame game;
        return capture(game) ? std::optional<SavedGame>(std::move(game)) : std::nullopt;
    }
    // Lays `game` out on the board of a freshly restarted game.
    static void restore(const SavedGame& game);

  private:
    std::optional<SavedGame> readKept();
    bool write(const SavedGame& game);
    // At a game over: numbers the store's payout ahead of game.json.
    void finish();
    void forget();

    bool keeping_ = false;
    bool daily_ = false;                         // a daily game runs: game.json is not touched
    std::optional<SavedGame> asideForDaily_;     // the game it was started over
    std::optional<replay::Replay> asideReplay_;  // its replay so far
    // What daily.json holds, as far as known: compared each frame without making its JSON.
    struct DailyKept {
        rules::Date date;
        bool counts = false;
        int coins = 0;
        SavedGame game;
        std::uint64_t seed = 0;
        rules::Random::State random{};
    };
    std::optional<DailyKept> dailyWritten_;
    bool keepDaily();
    bool resumeTried_ = false;
    std::optional<SavedGame> written_;          // what the file holds, as far as this keeper knows
    std::uint64_t writtenReplay_ = 0;           // the revision of the replay it holds with it
    std::optional<replay::Replay> keptReplay_;  // the replay read with the game to resume
    ReplayShelf shelf_;
    SavedGame current_;  // this frame's game, kept for its storage
    bool fileMayExist_ = true;
    bool holding_ = false;         // the stores' writes are held back this frame
    bool finishNumbered_ = false;  // the finished game's payout is numbered ahead of game.json
    std::optional<std::string> writeError_;  // the last failure, logged once until a success
    std::optional<SavedGame> failed_;        // the game whose write failed last
    engine::RetryPacing retries_;
};

}  // namespace game
