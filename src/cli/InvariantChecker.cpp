/*
 * Looks at the live scene through the game's singletons and throws on the first broken rule it
 * meets. check runs the tests that must hold at any moment first, and goes on to the tiles and the
 * comparison with the rules only when the game is at rest. checkReplay leaves the scene out and
 * compares the replayed log with the same expected state, so between them the two methods tie
 * scene, rules and log together.
 */
#include "InvariantChecker.hpp"

#include <string>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/board/SceneRules.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/score/ScoreHandler.hpp>

#include "DriverError.hpp"
#include "GameView.hpp"

namespace cli {

namespace {

// Far more than a full board with its compound, display and popups ever holds.
constexpr std::size_t kMaxObjects = 600;

}  // namespace

void InvariantChecker::check(long long frame) const {
    if (!game::GridMap::instance) {
        return;
    }
    const auto fail = [frame](const std::string& what) {
        throw DriverError("invariant broken after frame " + std::to_string(frame) + ": " + what);
    };
    // The range handler and the score handler may each be absent, in which case their tests are
    // skipped.
    if (const game::DicePointHandler* range = game::DicePointHandler::instance.get()) {
        if (range->DiceScore < range->StartDiceScore ||
            range->DiceScore > range->MaximumDiceScore) {
            fail("the value range's top is " + std::to_string(range->DiceScore));
        }
    }
    if (const game::ScoreHandler* score = game::ScoreHandler::instance.get();
        score && score->specialPoints < 0) {
        fail("coins fell to " + std::to_string(score->specialPoints));
    }
    if (const std::size_t count = engine_->world().scenes.active().objectCount();
        count > kMaxObjects) {
        fail(std::to_string(count) + " objects in the scene");
    }
    // While dice are moving, a tile's value and the die on it may disagree for a while, so the
    // tests below would report false breaks.
    if (!gameAtRest()) {
        return;
    }
    for (const auto& ref : game::GridMap::instance->tiles) {
        const game::GridTile& t = *ref;
        const auto where = [&t] {
            return "tile (" + std::to_string(t.tileIndex) + ", " + std::to_string(t.rowIndex) +
                   ") holds " + std::to_string(t.tileValue);
        };
        // 0 is an empty tile, which needs no die; 1 to 7 must be matched by one. A tile holding 3
        // fails if its placedDice is gone or shows 4.
        if (t.tileValue < 0 || t.tileValue > 7) {
            fail(where());
        }
        if (t.tileValue != 0 && (!t.placedDice || t.placedDice->diceValue != t.tileValue)) {
            fail(where() + " without a die showing it");
        }
    }
    const game::GameManager* manager = game::GameManager::instance.get();
    // Without an expected state there is nothing to compare with, and the tile tests above are all
    // that apply.
    if (manager && manager->expectedState()) {
        const std::string differences =
            game::SceneRules::differences(manager->currentState(), *manager->expectedState());
        if (!differences.empty()) {
            fail("the scene shows another game than the rules played: " + differences);
        }
    }
}

void InvariantChecker::checkReplay() const {
    const game::GameManager* manager = game::GameManager::instance.get();
    if (!manager || !manager->expectedState()) {
        return;
    }
    // An empty string from differences means the two states agree; otherwise its text goes into
    // the error beside the number of logged actions.
    const std::string differences =
        game::SceneRules::differences(manager->playLog().replay(), *manager->expectedState());
    if (!differences.empty()) {
        throw DriverError("the rules alone play another game than the scene played (" +
                          std::to_string(manager->playLog().actions().size()) +
                          " actions): " + differences);
    }
}

}  // namespace cli
