/*
 * Turns values into dice in the scene. Drawn values arrive through ShowSpawned and given ones
 * through the vector form of SpawnDices; both reset the compound's position, let placeCompound
 * fill it, and then pass the last value to DicePointHandler. PlaceOnTile builds board dice with
 * the same CreateDie but leaves the waiting compound alone.
 */
#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridTile.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/DiceCompoundSpawner.hpp>
#include <game/dice/DicePointHandler.hpp>
#include <game/dice/DieSorting.hpp>
#include <game/score/ScoreHandler.hpp>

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

bool DiceCompoundSpawner::PlaceOnTile(GridTile& tile, int value) {
    if (tile.placedDice) {
        tile.placedDice->gameObject().scene().destroyImmediate(tile.placedDice->gameObject());
    }
    tile.Reset();
    if (value == 0) {
        return true;
    }
    const glm::vec3 at = tile.transform().position();
    // The die takes x and y from the tile but its depth from the compound: -0.01 by default, or 0
    // when there is no compound.
    const float depth = DiceCompound::instance ? DiceCompound::instance->dropZoffset : 0.0f;
    engine::GameObject* die = CreateDie({at.x, at.y, depth}, value);
    // The old die is already destroyed and the tile reset here, so a failure does not bring them
    // back.
    if (!die) {
        return false;
    }
    die->tag = "Dice";
    DieSorting::setDieSortingOrder(*die, DieSorting::kPlacedDieOrder);
    tile.placedDice = engine::Ref<Dice>(die->getComponent<Dice>());
    tile.tileValue = value;
    return true;
}

// Asks the rules' board, not the tiles in the scene; without a GameManager the answer is false.
bool DiceCompoundSpawner::SpotsAvailable() const {
    return GameManager::instance && GameManager::instance->currentState().board.anyEmpty();
}

bool DiceCompoundSpawner::DoubleSpotAvailable() const {
    return GameManager::instance && GameManager::instance->currentState().board.anyEmptyPair();
}

engine::GameObject* DiceCompoundSpawner::CreateDie(const glm::vec3& at, int value) {
    const engine::GameObject* dieTemplate = engine::Resources::current().load(kDiceTemplate);
    if (!dieTemplate) {
        return nullptr;
    }
    engine::GameObject& die = gameObject().scene().instantiate(*dieTemplate, at, 0.0f);
    if (Dice* dice = die.getComponent<Dice>()) {
        dice->Spawn(value);
    }
    return &die;
}

void DiceCompoundSpawner::addToCompound(const engine::Ref<engine::GameObject>& spot, int value) {
    const glm::vec3 at = spot ? spot->transform().position() : compound->transform().position();
    if (engine::GameObject* die = CreateDie(at, value)) {
        die->transform().setParent(&compound->transform(), true);
        // PlaceOnTile tags its dice "Dice"; a waiting die gets "None", so a search for that tag
        // passes it over.
        die->tag = "None";
        DieSorting::setDieSortingOrder(*die, DieSorting::kWaitingDieOrder);
    }
}

// `values` must not be empty, because every size but 2 reads the front value. The compound
// collects its dice last, once the new ones are its children.
void DiceCompoundSpawner::placeCompound(const std::vector<int>& values) {
    if (values.size() == 2) {
        addToCompound(leftDiceSpot, values[0]);
        addToCompound(rightDiceSpot, values[1]);
        EnableRotationEffect(true);
    } else {
        addToCompound(centerDiceSpot, values.front());
    }
    DiceCompound::instance->FindDicesInCompound();
}

void DiceCompoundSpawner::SpawnDices(int Type) {
    if (GameManager::instance) {
        ShowSpawned(GameManager::instance
                        ->play(rules::Action::spawn(static_cast<rules::CompoundType>(Type)))
                        .events);
    }
}

void DiceCompoundSpawner::ShowSpawned(const rules::Events& events) {
    // A game over ends here, before the compound is reset or any die is made.
    if (events.gameOver) {
        EnableRotationEffect(true);
        if (ScoreHandler::instance) {
            ScoreHandler::instance->LoadNumberOfTime();
        }
        startRoutine(GameManager::instance->GameOver());
        return;
    }
    if (!events.spawned) {
        return;
    }
    DiceCompound::instance->ResetPosition();
    if (!engine::Resources::current().load(kDiceTemplate) || !compound) {
        return;
    }
    // A drawn pair of 3 and 5 gives {3, 5}: 3 goes left, 5 right, and 5 is the value passed on
    // below.
    std::vector<int> values;
    for (int i = 0; i < events.next.size; ++i) {
        values.push_back(events.next.value(i));
    }
    placeCompound(values);
    if (DicePointHandler::instance && !values.empty()) {
        DicePointHandler::instance->SetTempLastDiceScore(values.back());
    }
}

void DiceCompoundSpawner::SpawnDices(const std::vector<int>& values) {
    // Rejects bad input before the compound is moved, so a refused call changes nothing.
    if (values.empty() || values.size() > 2 || !compound || !DiceCompound::instance) {
        return;
    }
    DiceCompound::instance->ResetPosition();
    placeCompound(values);
    if (DicePointHandler::instance) {
        DicePointHandler::instance->SetTempLastDiceScore(values.back());
    }
}

}  // namespace game
