// The controller of a game: when the game scene comes up it fixes the frame rate, adapts the
// price step to the network state, has the board built, fits the camera and sizes the board's
// frame. It owns the prices and counters the tools read and change, and the pause flag, and it
// starts and restarts games.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/math/Bounds.hpp>
#include <engine/render/Camera.hpp>
#include <game/board/BoardLayout.hpp>
#include <game/board/GameLinks.hpp>
#include <game/board/GridRowsContainer.hpp>
#include <game/board/GridSpawner.hpp>
#include <game/board/GridTile.hpp>
#include <game/board/PauseReasons.hpp>
#include <game/board/PlayLog.hpp>
#include <game/board/ReplayRecorder.hpp>
#include <rules/Daily.hpp>
#include <rules/Game.hpp>

namespace game {

class Popup;

class GameManager : public engine::ComponentOf<GameManager> {
  public:
    static inline engine::Instance<GameManager> instance;

    static constexpr int SINGLE_DICE_TYPE = 0;
    static constexpr int DOUBLE_DICE_TYPE = 1;
    static constexpr int RANDOM_DICE_TYPE = 2;
    // Both tools' price at the start of every game.
    static constexpr int kStartPrice = 20;
    // Coins a rewarded advertisement watched to the end pays, and the tutorial's gift.
    static constexpr int kRewardedCoins = 100;
    static constexpr int kTutorialCoins = 20;

    // References the scene wires.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> lineFream;  // the board's frame graphic
    engine::Ref<engine::GameObject> tip;        // the dustbin hint
    engine::Ref<Popup> gameOver;                // the game-over popup
    engine::Ref<GridSpawner> gridSpawner;
    engine::Ref<GridRowsContainer> gridRowsContainer;
    engine::Ref<GridTile> firstGridTile;
    // The components above the board that starting, restarting and ending a game call on.
    CompoundLink compoundLink;
    GameFlow flow;

    // Game values.
    int HammerPrice = 0;
    int trashPrice = 0;
    int trashPriceAdd = 25;
    int skillCount = 0;
    int spiderProbability = 80;
    int spawnerCompoundPercentage = 67;
    float gridTileDistanceOffset = BoardLayout::kTileSpacing;
    // Set while any pause reason is held: the compound and the bomb then ignore the pointer.
    // Read it anywhere; change it only through pause and resume.
    PausedFlag gamePaused;
    bool canDragSkill = false;
    bool isDragging = false;

    // Holds the board still for `reason` until that reason, and every other held, is resumed.
    void pause(PauseReason reason) {
        pauseReasons_.pause(reason);
        gamePaused.set(pauseReasons_.any());
    }
    void resume(PauseReason reason) {
        pauseReasons_.resume(reason);
        gamePaused.set(pauseReasons_.any());
    }
    const PauseReasons& pauseReasons() const { return pauseReasons_; }

    // Developer keys (P, R, C, D) are read every frame when this is set; players never get them.
    bool developerKeys = false;

    // The game's own random stream: every draw that decides the game comes from it. Seeded from
    // the engine's seed when the controller is created.
    rules::Random random;

    void awake() override;
    void start() override;
    void update() override;

    // Chooses the interface language from the device's system language.
    void InitMultiLanguage();
    void SpawnGrid();
    // The camera's orthographic size that fits the board's width to the screen.
    float calculateOrth() const;
    // The size of the box enclosing every active box collider (and the origin).
    glm::vec3 scale() const;

    // The scene's first game: the one kept in the data folder where it may resume (see
    // SavedGameKeeper), else a new game. A new game asks the tutorial screen whether it has been
    // shown, and would pay 20 coins and open it if not; that screen always answers that it has.
    // Then the first daily game asked for starts over it, or today's kept daily game resumes.
    void StartGame();
    // A restart that ends a daily game returns to the game it was started over, if any.
    void RestartGame(int flag);
    // The daily game of `date` (UTC) in place of the game in play, which is set aside: the
    // day's seed, the rules' default settings and the daily purse, whose coins are not stored.
    // `counts` given: a kept daily game resumes, whose count was settled when it began.
    void StartDaily(const rules::Date& date, std::optional<bool> counts = std::nullopt);
    // Today's date in UTC by the engine's calendar clock, and its daily game.
    static rules::Date today();
    void StartTodaysDaily();
    // The date of the daily game in play; none in a normal game.
    const std::optional<rules::Date>& dailyDate() const { return dailyDate_; }
    // Whether the daily game in play is the one of its day that counts: the first started that
    // day. Any later one is practice.
    bool dailyCounts() const { return dailyCounts_; }
    // The preference key with the date of the last daily game that counted.
    static constexpr const char* kCountedDailyKey = "dailyCounted";
    // The highest die this game has had on the board.
    int bestDie() const { return bestDie_; }
    // Set by the scene before the first game: that game is this date's daily game, over the
    // normal first game.
    std::optional<rules::Date> firstDaily;
    void RespawnDices();
    void ClearGrid();
    // The game-over routine: pays coins for the score, settles the best score, counts the
    // finished game and opens the game-over popup. A fresh routine each call.
    engine::Routine GameOver();
    void showGameOver();
    // The rewarded offer: shows a rewarded advertisement that adds 100 coins when watched to
    // the end; with none ready, or in a daily game, nothing happens.
    void OnclickReward();
    // Pays coins from outside the rules' own game (an advertisement, a gift) through the rules.
    void payOut(int coins);
    // Erases every entry of the preference store; the values in memory stay until next load.
    void DeleteData();
    void TestDiffculty();
    void DebugCommands();

    // Plays an action through the rules on the game as the scene shows it; the components then
    // animate the events. The result stays valid until the next play.
    const rules::StepResult& play(const rules::Action& action);
    // The game as the scene holds it, as the rules see it.
    rules::GameState currentState() const;
    // What the rules expect the scene to show once its animations have ended: the state after
    // the last play, or after the last resync; none before the first.
    const std::optional<rules::GameState>& expectedState() const { return expected_; }
    // Takes the scene's game as it stands as the rules' state, after a set-up or a resumed game
    // changed it without an action.
    void resync();
    // What the game has played through the rules, to be played again on them alone.
    const PlayLog& playLog() const { return log_; }
    // The replay of the game in progress (see ReplayRecorder).
    const replay::Replay& replay() const { return recorder_.replay(); }
    std::uint64_t replayRevision() const { return recorder_.revision(); }
    // After a resumed game's set-up: goes on recording `kept` when its actions lead to the game
    // as it stands, and draws on from where its stream stood, as the game would have gone on;
    // false (and the replay starts from the resumed game) when they do not.
    bool continueReplay(const replay::Replay& kept);

  private:
    engine::Bounds collidersBox() const;
    // RestartGame's work on the board, without ending a daily game.
    void restartBoard();
    void endDaily();
    // Raises bestDie() to the dice the last play made or placed.
    void noteBestDie(const rules::Action& action);

    // What a daily game replaces and its end brings back.
    struct BeforeDaily {
        rules::Random random;
        int trashPriceAdd = 0;
        int spiderProbability = 0;
        int spawnerCompoundPercentage = 0;
    };
    std::optional<rules::Date> dailyDate_;
    bool dailyCounts_ = false;
    int bestDie_ = 0;
    BeforeDaily beforeDaily_;

    rules::StepResult result_;
    std::optional<rules::GameState> expected_;
    PlayLog log_;
    ReplayRecorder recorder_;
    PauseReasons pauseReasons_;

    // The rewarded offer's action, made on first use and reused afterwards.
    std::function<void()> rewardAction_;
};

}  // namespace game
