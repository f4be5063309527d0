// What the controller's own operations (the scene's start, StartGame, RestartGame, RespawnDices,
// the game-over routine), the board's reset and the rules' read of the scene ask of the
// components above the board: the compound and its spawner, the in-game display, the kept game and
// the tutorial. Those sit in higher layers, so the game scene wires each link when it builds the
// scene; a link left empty skips its step, as a missing component does.
#pragma once

#include <functional>
#include <optional>

#include <rules/Game.hpp>

namespace game {

class Dice;

// The waiting compound and its spawner.
struct CompoundLink {
    // DiceCompoundSpawner::SpawnDices(type).
    std::function<void(int type)> spawnDices;
    // DiceCompound::StopDrop(): ends a drop or cascade under way.
    std::function<void()> stopDrop;
    // DiceCompound::RespawnDiceCompound(type), and the same with the dice the rules drew.
    std::function<void(int type)> respawn;
    std::function<void(int type, const rules::Events& drawn)> respawnDrawn;
    // Whether the compound still lists `die` (it keeps the dropped dice until the next compound).
    std::function<bool(const Dice& die)> holds;
    // The waiting dice and their turn, as the rules keep a compound.
    std::function<rules::Compound()> waiting;
};

// The rest of a game's start, restart and end.
struct GameFlow {
    // InGameGUI::RefreshAll().
    std::function<void()> refreshDisplay;
    // The display's lastHighScore; none without a display.
    std::function<std::optional<int>()> lastHighScore;
    // SavedGameKeeper::resume(): whether the kept game was resumed.
    std::function<bool()> resumeKeptGame;
    // SavedGameKeeper::gameStarted().
    std::function<void()> gameStarted;
    // SavedGameKeeper::gameEnded(): a game is over, a personal best or not.
    std::function<void(bool personalBest)> gameEnded;
    // A daily game starts over the game in play (SavedGameKeeper::setAsideForDaily), and has
    // ended (SavedGameKeeper::returnFromDaily, which lays the game set aside back on the freshly
    // restarted board).
    std::function<void()> dailyStarted;
    std::function<void()> dailyEnded;
    // SavedGameKeeper::resumeDaily(): the first start goes on with today's kept daily game.
    std::function<void()> resumeDaily;
    // Whether the tutorial screen says it has not been shown yet.
    std::function<bool()> tutorialDue;
    // Opens the tutorial screen and the dimming layer under it.
    std::function<void()> openTutorial;
};

}  // namespace game
