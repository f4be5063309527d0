/*
 * Turns each action into pointer gestures: the target is looked up in the scene, its position
 * becomes screen pixels, and PointerInput presses, drags or releases there while the frames
 * advance. Unmet conditions are reported as a DriverError before the pointer moves. The drop
 * family is layered: drop waits after beginDrop, which is holdDrop followed by release, and
 * holding_ links those last two when a script calls them separately.
 */
#include "PlayerActions.hpp"

#include <glm/vec3.hpp>

#include <engine/render/Camera.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/screens/GameOver.hpp>
#include <game/screens/PauseWindow.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>

#include "DriverError.hpp"
#include "FrameRunner.hpp"
#include "GameView.hpp"
#include "PointerInput.hpp"

namespace cli {

namespace {

// compoundStartPosition is used as screen pixels as it stands, unlike tile positions, which go
// through the camera first.
glm::vec2 compoundStartPixel() {
    const glm::vec3 start = compound().compoundStartPosition;
    return {start.x, start.y};
}

}  // namespace

void PlayerActions::drop(int column, int row, float dx, float dy) {
    beginDrop(column, row, dx, dy);
    frames_->runUntilIdle();
}

void PlayerActions::beginDrop(int column, int row, float dx, float dy) {
    holdDrop(column, row, dx, dy);
    release();
}

void PlayerActions::release() {
    if (!holding_) {
        throw DriverError("no compound is held");
    }
    // Cleared before the pointer lets go, so a frame that throws during the release does not leave
    // the drag marked as held.
    holding_ = false;
    pointer_->release();
}

void PlayerActions::holdDrop(int column, int row, float dx, float dy) {
    game::DiceCompound& holder = compound();
    if (waitingDice().empty()) {
        throw DriverError("no compound is waiting");
    }
    const engine::Ref<game::Dice> first = holder.dices.front();
    // The drag moves the whole compound while the caller names a place for its first die, so the
    // die's offset is taken off the target. With the die at (-0.5, 0) from the compound, a tile
    // centre of (1, 2) and dx 0.25, the compound is sent to (1.75, 2) and the die lands at (1.25,
    // 2).
    const glm::vec3 offset = first->transform().position() - holder.transform().position();
    const glm::vec3 centre = boardTile(column, row).transform().position();
    const glm::vec3 wanted = glm::vec3(centre.x + dx, centre.y + dy, 0.0f) - offset;
    // The lift is read after many frames have run, so the callback holds a Ref it can test instead
    // of a plain reference; a compound that has gone counts as lift 0.
    const engine::Ref<game::DiceCompound> ref(holder);
    pointer_->dragAndHold(compoundStartPixel(), glm::vec2(camera().worldToScreenPoint(wanted)),
                          holder.dragUpperOffset, [ref] { return ref ? ref->dragOffset : 0.0f; });
    // Set only once the whole drag has succeeded, so a drag that throws leaves nothing for
    // release() to let go of.
    holding_ = true;
}

void PlayerActions::tap() {
    if (waitingDice().empty()) {
        throw DriverError("no compound is waiting");
    }
    pointer_->tapAt(compoundStartPixel());
    frames_->runUntilIdle();
}

void PlayerActions::tapTile(int column, int row) {
    const glm::vec3 at = camera().worldToScreenPoint(boardTile(column, row).transform().position());
    pointer_->tapAt({at.x, at.y});
    frames_->runUntilIdle();
}

void PlayerActions::hammer(int column, int row) {
    boardTile(column, row);  // a bad tile fails before the button is pressed
    pressHammer();
    tapTile(column, row);
}

void PlayerActions::pressHammer() {
    // The button must be reachable: clickReachable throws if another one covers it, and nothing is
    // pressed.
    pointer_->clickReachable(requiredButton(inGameDisplay().hammerButton, "hammer button"));
    frames_->runUntilIdle();
}

void PlayerActions::trash() {
    pointer_->clickReachable(requiredButton(inGameDisplay().trashButton, "trash button"));
    frames_->runUntilIdle();
}

void PlayerActions::bomb(int row) {
    game::ExplodeSkill& skill = required(game::ExplodeSkill::instance, "the game has no bomb");
    // Only the height of this tile is used; the drag below aims at world x 0.
    const glm::vec3 centre = boardTile(2, row).transform().position();
    const engine::Ref<game::ExplodeSkill> ref(skill);
    const glm::vec3 start = skill.skillButtonStartPosition;
    pointer_->dragAndRelease({start.x, start.y},
                             glm::vec2(camera().worldToScreenPoint({0.0f, centre.y, 0.0f})),
                             skill.dragUpperOffset, [ref] { return ref ? ref->dragOffset : 0.0f; });
    frames_->runUntilIdle();
}

void PlayerActions::pause() {
    pointer_->clickReachable(requiredButton(inGameDisplay().pauseButton, "pause button"));
    frames_->runUntilIdle();
}

void PlayerActions::resume() {
    if (!pauseWindowShown()) {
        throw DriverError("the pause window is not open");
    }
    pointer_->clickReachable(
        requiredButton(game::PauseWindow::instance->resumeButton, "resume button"));
    frames_->runUntilIdle();
}

void PlayerActions::restart() {
    // A finished game is tested first, as its popup has a restart of its own and the pause window
    // is then not needed.
    if (gameOverShown()) {
        pointer_->clickReachable(
            requiredButton(game::GameOver::Instance->restart, "restart button"));
        frames_->runUntilIdle();
        return;
    }
    // pause() runs until the game is idle, so by the next test the window has had its time to
    // open.
    if (!pauseWindowShown()) {
        pause();
    }
    // The pause window is made when it first opens: it may exist only now.
    if (!pauseWindowShown()) {
        throw DriverError("the pause window did not open");
    }
    pointer_->clickReachable(
        requiredButton(game::PauseWindow::instance->restartButton, "restart button"));
    frames_->runUntilIdle();
}

}  // namespace cli
