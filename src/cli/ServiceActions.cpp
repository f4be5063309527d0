/*
 * Turns each action into a button press or a pushed input, then runs frames until the game is at
 * rest. The popup buttons are looked up only once gameOverShown() holds, because
 * GameOver::Instance is dereferenced without a further test.
 */
#include "ServiceActions.hpp"

#include <game/screens/GameOver.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"
#include "GameView.hpp"
#include "PointerInput.hpp"

namespace cli {

void ServiceActions::share() {
    if (!gameOverShown()) {
        throw DriverError("the game-over popup is not shown");
    }
    const game::GameOver& popup = *game::GameOver::Instance;
    if (popup.shareButtons.empty()) {
        throw DriverError("the game-over popup has no share button");
    }
    pointer_->clickReachable(requiredButton(popup.shareButtons.front(), "share button"));
    frames_->runUntilIdle();
}

void ServiceActions::daily() {
    if (!gameOverShown()) {
        throw DriverError("the game-over popup is not shown");
    }
    pointer_->clickReachable(requiredButton(game::GameOver::Instance->daily, "daily button"));
    frames_->runUntilIdle();
}

void ServiceActions::key(engine::Key key) {
    input_->pushKey(key);
    // This frame runs whatever the runner thinks of the game's state, so the pushed key gets a
    // frame before the wait begins.
    frames_->frame();
    frames_->runUntilIdle();
}

void ServiceActions::back() {
    input_->pushBack();
    frames_->frame();
    frames_->runUntilIdle();
}

}  // namespace cli
