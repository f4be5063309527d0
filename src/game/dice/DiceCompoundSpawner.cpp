/*
 * Fills the compound for the next turn, or starts the game-over routine when the board is full.
 * SpawnDices first looks for room, then puts the holder back, draws between one die and two, and
 * has createDie place each under the compound. The holder collects its dice last, once they are
 * all attached.
 */
#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/dice/DiceCompound.hpp>
#include <game/dice/DiceCompoundSpawner.hpp>
#include <game/merge/TileChecker.hpp>
#include <game/progress/ScoreHandler.hpp>

namespace game {

void DiceCompoundSpawner::awake() {
    instance.claim(this);
    EnableRotationEffect(true);
}

void DiceCompoundSpawner::EnableRotationEffect(bool value) {
    if (rotatingSwitch) {
        rotatingSwitch->shown = value;
    }
}

bool DiceCompoundSpawner::SpotsAvailable() const {
    for (const auto& tile : GridMap::instance->tiles) {
        if (tile && tile->tileValue == 0) {
            return true;
        }
    }
    return false;
}

bool DiceCompoundSpawner::DoubleSpotAvailable() const {
    for (const auto& tile : GridMap::instance->tiles) {
        // The tile must be empty itself and its matching list must hold more than one entry; a
        // lone empty tile gives no room for a pair.
        if (tile && tile->tileValue == 0 && TileChecker::GetMatchingTileList(*tile).size() > 1) {
            return true;
        }
    }
    return false;
}

engine::GameObject* DiceCompoundSpawner::createDie(const engine::GameObject& dieTemplate,
                                                   const engine::Ref<engine::GameObject>& spot) {
    // Without a spot the die appears at the compound's own position, so `compound` must be set;
    // SpawnDices checks that before calling.
    const glm::vec3 at = spot ? spot->transform().position() : compound->transform().position();
    engine::GameObject& die = gameObject().scene().instantiate(dieTemplate, at, 0.0f);
    die.transform().setParent(&compound->transform(), true);
    die.tag = "None";
    return &die;
}

void DiceCompoundSpawner::SpawnDices(int Type) {
    if (!SpotsAvailable()) {
        EnableRotationEffect(true);
        if (ScoreHandler::instance) {
            ScoreHandler::instance->LoadNumberOfTime();
        }
        startRoutine(GameManager::instance->GameOver());
        return;
    }
    DiceCompound& holder = *DiceCompound::instance;
    holder.ResetPosition();

    const GameManager& manager = *GameManager::instance;
    const int r = engine::World::current().random.Range(0, 101);
    // The draw is tested first, so the board is scanned for a double spot only when the percentage
    // allows a pair. The number is drawn even for a single-die request.
    const bool mayBeDouble = r <= manager.spawnerCompoundPercentage && DoubleSpotAvailable();

    const engine::GameObject* dieTemplate = engine::Resources::current().load(kDiceTemplate);
    if (!dieTemplate || !compound) {
        return;
    }
    if (Type != GameManager::SINGLE_DICE_TYPE && mayBeDouble) {
        createDie(*dieTemplate, leftDiceSpot);
        createDie(*dieTemplate, rightDiceSpot);
        EnableRotationEffect(true);
    } else {
        createDie(*dieTemplate, centerDiceSpot);
    }
    holder.FindDicesInCompound();
}

}  // namespace game
