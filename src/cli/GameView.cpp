#include "GameView.hpp"

#include <string>

#include <engine/render/Camera.hpp>
#include <game/board/GameManager.hpp>
#include <game/dice/DiceCompound.hpp>
#include <game/merge/Merger.hpp>
#include <game/screens/GUIManager.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>

namespace cli {

game::DiceCompound& compound() {
    return required(game::DiceCompound::instance, "the game has no compound");
}

engine::Camera& camera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        throw DriverError("the game has no camera");
    }
    return *main;
}

game::GridTile& boardTile(int column, int row) {
    if (column < 0 || column > 4 || row < 0 || row > 4) {
        throw DriverError("no tile at column " + std::to_string(column) + ", row " +
                          std::to_string(row) + " (both run 0 to 4)");
    }
    const game::GameManager* manager = game::GameManager::instance.get();
    if (!manager || !manager->gridRowsContainer) {
        throw DriverError("the game has no board");
    }
    const auto& rows = manager->gridRowsContainer->gridRows;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (!rows[r] || !rows[r]->tiles[c]) {
        throw DriverError("the board has no tile at column " + std::to_string(column) + ", row " +
                          std::to_string(row));
    }
    return *rows[r]->tiles[c];
}

std::vector<int> waitingDice() {
    std::vector<int> values;
    const game::DiceCompound& holder = compound();
    for (const engine::Ref<game::Dice>& die : holder.dices) {
        if (die && die->transform().parent() == &holder.transform()) {
            values.push_back(die->diceValue);
        }
    }
    return values;
}

bool gameOverShown() {
    return game::GameOver::Instance && game::GameOver::Instance->shown();
}

bool pauseWindowShown() {
    return game::PauseWindow::instance && game::PauseWindow::instance->shown();
}

bool inGameDisplayShown() {
    const game::GUIManager* screens = game::GUIManager::instance.get();
    return screens && screens->inGameGUI && screens->inGameGUI->gameObject().activeInHierarchy();
}

bool gameAtRest() {
    if (game::DiceCompound::instance && game::DiceCompound::instance->isBusy()) {
        return false;
    }
    if (game::Merger::instance && game::Merger::instance->tokenFlying()) {
        return false;
    }
    if (game::GameOver::Instance && game::GameOver::Instance->animating()) {
        return false;
    }
    if (game::PauseWindow::instance && game::PauseWindow::instance->animating()) {
        return false;
    }
    return true;
}

}  // namespace cli
