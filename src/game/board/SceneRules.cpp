/*
 * Gathers the game's numbers from the scene's components into one rules state, and puts into words
 * where two such states differ. Both treat the state field by field, so a field left out of either
 * is not checked against the scene.
 */
#include <type_traits>

#include <game/board/BoardTiles.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/SceneRules.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/score/ScoreHandler.hpp>

namespace game::SceneRules {

namespace {

// With over true in the scene and false in the rules, the text is "game over 1 where the rules
// have 0". Types that are not arithmetic, such as the board, add just their name, because
// std::to_string cannot take them.
template <typename T>
void compare(std::string& out, const char* name, const T& scene, const T& rules) {
    if (!(scene == rules)) {
        out += out.empty() ? "" : ", ";
        out += name;
        if constexpr (std::is_arithmetic_v<T>) {
            out += " " + std::to_string(scene) + " where the rules have " + std::to_string(rules);
        }
    }
}

}  // namespace

rules::GameState read(const GameManager& manager, const rules::Random& random) {
    rules::GameState state;
    state.settings.spiderProbability = manager.spiderProbability;
    state.settings.pairPercentage = manager.spawnerCompoundPercentage;
    state.settings.priceStep = manager.trashPriceAdd;
    state.settings.startPrice = GameManager::kStartPrice;
    // The stream comes from the caller and not from a component, so comparing it later tests what
    // the caller passed in.
    state.random = random;
    state.board = BoardTiles::view();
    if (const DicePointHandler* range = DicePointHandler::instance.get()) {
        state.range.lowest = range->minumDiceScore;
        state.range.highest = range->DiceScore;
        state.range.start = range->StartDiceScore;
        state.range.top = range->MaximumDiceScore;
        state.range.lastDrawn = range->tempLastDiceScore;
    }
    // The link may be unset; the compound then keeps its default.
    if (manager.compoundLink.waiting) {
        state.compound = manager.compoundLink.waiting();
    }
    if (const ScoreHandler* score = ScoreHandler::instance.get()) {
        state.score = score->score;
        state.merges = score->secondaryScore;
        state.coins = score->specialPoints;
    }
    state.bombs = manager.skillCount;
    state.hammerPrice = manager.HammerPrice;
    state.trashPrice = manager.trashPrice;
    // Worked out here and not read from a component, so compound and board must be filled first. A
    // full board with a die still waiting is not over.
    state.over = state.compound.empty() && !state.board.anyEmpty();
    return state;
}

std::string differences(const rules::GameState& scene, const rules::GameState& rules) {
    std::string out;
    compare(out, "settings", scene.settings, rules.settings);
    compare(out, "board", scene.board, rules.board);
    compare(out, "value range", scene.range, rules.range);
    compare(out, "random stream", scene.random, rules.random);
    compare(out, "compound", scene.compound, rules.compound);
    compare(out, "score", scene.score, rules.score);
    compare(out, "merges", scene.merges, rules.merges);
    compare(out, "coins", scene.coins, rules.coins);
    compare(out, "bombs", scene.bombs, rules.bombs);
    compare(out, "hammer price", scene.hammerPrice, rules.hammerPrice);
    compare(out, "trash price", scene.trashPrice, rules.trashPrice);
    compare(out, "game over", scene.over, rules.over);
    return out;
}

}  // namespace game::SceneRules
