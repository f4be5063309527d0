/*
 * Runs the waiting compound: update() makes a drag, a turn or a drop of the pointer's gesture, and
 * turn() and dropAt() start the same moves without it. The rules decide a turn or a drop through
 * GameManager::play, and the scene then follows. An accepted drop is a routine that places the
 * dice, waits for the merges and shows the next compound; a refused one sends a lifted compound
 * back to its start. The drag flags and dragOffset carry a gesture from frame to frame, and
 * isBusy() holds off the moves made without the pointer while a drop, a flight or a turn runs.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/math/Motion.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <game/board/BoardTiles.hpp>
#include <game/board/CameraManager.hpp>
#include <game/board/FindNearestTile.hpp>
#include <game/board/GameManager.hpp>
#include <game/compound/DiceCompound.hpp>
#include <game/compound/DiceCompoundSpawner.hpp>
#include <game/compound/DragStep.hpp>
#include <game/dice/DieSorting.hpp>
#include <game/merge/Merger.hpp>
#include <game/shared/Haptics.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

namespace {

// The limit is on the squared distance, so vectors less than 1e-5 apart count as equal and a tiny
// rounding remainder does not keep a turn going.
bool differs(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) >= 1e-10f;
}

float frameTime() {
    return static_cast<float>(engine::World::current().time.deltaTime);
}

}  // namespace

// [SECTION] set-up and the per-frame input

void DiceCompound::start() {
    if (const engine::Camera* camera = engine::Camera::main()) {
        dragUpperOffset = liftPixels(*camera, dragUpperOffsetPercentage);
        takeStartPosition(*camera);
    }
    // Current and target angles start equal, so the first update() finds no turn to run.
    rotationVector = transform().localEulerAngles;
    targetRotation = rotationVector;
}

// The start is kept in screen pixels, so it has to be taken again from the anchor whenever the
// camera's mapping may have changed.
void DiceCompound::takeStartPosition(const engine::Camera& camera) {
    if (test) {
        const glm::vec3 anchor = test->transform().position();
        compoundStartPosition = camera.worldToScreenPoint({anchor.x, anchor.y, 0.0f});
    }
}

void DiceCompound::onScreenRefit(const ScreenView& before) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    // The start and the full lift can be measured afresh under the new camera. The grab point and
    // the present lift exist only as pixels of the old view, so those two are carried over.
    takeStartPosition(*camera);
    grabStartingMousePosition = before.carry(grabStartingMousePosition, *camera);
    dragOffset = before.carry(dragOffset, *camera);
    dragUpperOffset = liftPixels(*camera, dragUpperOffsetPercentage);
}

glm::vec3 DiceCompound::startWorldPoint() const {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->screenToWorldPoint(compoundStartPosition) : transform().position();
}

glm::vec3 DiceCompound::pointerScreenPoint() const {
    const glm::vec2 pointer = engine::Engine::current().input().pointerPosition();
    return {pointer.x, pointer.y, 0.0f};
}

void DiceCompound::update() {
    const engine::Input& input = engine::Engine::current().input();
    // A press the compound does not take (while it turns, drops or is paused) still ends the
    // previous press: its release must not drop or turn the compound.
    if (input.pointerDown()) {
        canDrag = false;
    }
    if (!CameraManager::mainCameraAtRest()) {
        return;
    }
    // A running turn takes the whole frame, so no press, drag or release is acted on.
    // RotateCompound() clears canDrop, and it is set again below once the angles agree.
    if (differs(rotationVector, targetRotation)) {
        takeStartPosition(*engine::Camera::main());
        RotateCompound();
        return;
    }
    canDrop = true;
    if (isDropping || (GameManager::instance && GameManager::instance->gamePaused)) {
        return;
    }
    if (input.pointerDown()) {
        canDrag = MouseNearTheCompound();
        grabStartingMousePosition = pointerScreenPoint();
    }
    if (!canDrag) {
        return;
    }
    if (input.pointerHeld()) {
        // The distance to the start matters only until the first drag step: Moved then lets the
        // pointer go as far as it likes.
        if (MouseNearTheCompound() || Moved) {
            DragCompound();
        } else {
            return;
        }
    }
    if (input.pointerUp()) {
        // A release drops a lifted compound or a single die. A pair that was not lifted turns
        // instead.
        if (dragOffset > 0.0f || dices.size() < 2) {
            drop_ = startRoutine(DropCompound());
        } else {
            TriggerRotationEffect();
        }
    }
}

void DiceCompound::lateUpdate() {
    // CleanData() turns the effect on without looking at the number of dice, so it is turned off
    // here for a single die and for a lifted pair.
    if (dices.size() < 2 || dragOffset > 0.0f) {
        EnableRotationEffect(false);
    }
    // However a drag ended (a release, a pause, a restart, the camera moving), its targets go.
    if (!draggedThisFrame_) {
        showDropTargets(std::nullopt);
    }
    // Each frame's drag step has to set this again to keep its targets shown.
    draggedThisFrame_ = false;
}

// Measured from the start, not from where the compound is now, and in world units, so the grab
// circle covers the same part of the board at any resolution. Depth is left out.
bool DiceCompound::MouseNearTheCompound() const {
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec3 pointer = camera->screenToWorldPoint(pointerScreenPoint());
    const glm::vec3 start = camera->screenToWorldPoint(compoundStartPosition);
    return glm::distance(glm::vec2(pointer), glm::vec2(start)) <= 1.0f;
}

void DiceCompound::DragCompound() {
    Moved = true;
    const DragStep step =
        dragStep(*engine::Camera::main(), compoundStartPosition, grabStartingMousePosition,
                 glm::vec2(pointerScreenPoint()), dragOffset, dragUpperOffset, grabMinDistance,
                 dragAnimationTime, frameTime());
    // The new lift goes into the next frame's step, so the lift builds on the last one.
    dragOffset = step.dragOffset;
    // The compound moves before the targets are looked up, because the aim is read from the first
    // die's position.
    transform().setPosition(step.worldPosition);
    draggedThisFrame_ = true;
    showDropTargets(releaseTiles());
}

std::optional<rules::DropTiles> DiceCompound::releaseTiles() const {
    // The same test as on release in update(), so the targets show what letting go would do: a
    // pair that would turn shows none.
    const bool dropsOnRelease = dragOffset > 0.0f || dices.size() < 2;
    const std::optional<rules::Tile> aimed = dropsOnRelease ? aimedTile() : std::nullopt;
    return aimed ? dropTilesAt(*aimed) : std::nullopt;
}

std::optional<rules::DropTiles> DiceCompound::dropTilesAt(rules::Tile first) const {
    if (!GameManager::instance) {
        return std::nullopt;
    }
    return rules::dropTiles(GameManager::instance->currentState(), first);
}

// Marker i goes to tile i. With one tile and two markers the second is hidden, and without tiles
// both are. A marker keeps its own z, so its depth does not change.
void DiceCompound::showDropTargets(const std::optional<rules::DropTiles>& tiles) {
    for (int i = 0; i < static_cast<int>(dropTargets.size()); ++i) {
        engine::GameObject* target = dropTargets[static_cast<std::size_t>(i)].get();
        if (!target) {
            continue;
        }
        const GridTile* tile = tiles && i < tiles->count
                                   ? BoardTiles::at(tiles->tiles[static_cast<std::size_t>(i)])
                                   : nullptr;
        if (tile) {
            const glm::vec3 at = tile->transform().position();
            target->transform().setPosition({at.x, at.y, target->transform().position().z});
        }
        // Switched only on a change, since lateUpdate() calls this on each frame without a drag.
        if (target->activeSelf() != (tile != nullptr)) {
            target->setActive(tile != nullptr);
        }
    }
}

// [SECTION] the keyboard's moves

bool DiceCompound::heldByPointer() const {
    // canDrag stays set after a release until the next press, so the pointer has to be tested as
    // well.
    return canDrag && engine::Engine::current().input().pointerHeld();
}

void DiceCompound::turn() {
    if (dices.size() == 2 && !isBusy() && !heldByPointer() && dragOffset == 0.0f) {
        TriggerRotationEffect();
    }
}

void DiceCompound::dropAt(const glm::vec3& point) {
    if (dices.empty() || !dices.front() || isBusy() || heldByPointer() || !canDrop) {
        return;
    }
    // The first die has to land on the point, not the compound's origin. With the compound at x =
    // 0, that die at -0.5 and the point at 1, the compound moves to 1 + 0.5 = 1.5.
    const glm::vec3 offset = dices.front()->transform().position() - transform().position();
    const float depth = transform().position().z;
    transform().setPosition({point.x - offset.x, point.y - offset.y, depth});
    // Lifted as at the end of a drag: a refused drop flies back with the refusal sound.
    Moved = true;
    dragOffset = dragUpperOffset;
    drop_ = startRoutine(DropCompound());
}

// [SECTION] turning

void DiceCompound::RotateCompound() {
    canDrop = false;
    // Each frame covers the share c of what is left, and c grows from 0 to 1 over
    // rotationEffectTime. With 90 degrees to go, c = 0.5 leads to 45 and c = 0.6 on the next frame
    // to 45 + 27 = 72. At c = 1 the rest is covered at once, which ends the turn.
    const float c = std::clamp(rotationLerper, 0.0f, 1.0f);
    rotationVector += (targetRotation - rotationVector) * c;
    rotationVectorGraphic += (targetRotationGraphic - rotationVectorGraphic) * c;
    rotationLerper += frameTime() / rotationEffectTime;
    transform().localEulerAngles = rotationVector;
    for (const engine::Ref<Dice>& die : dices) {
        if (!die) {
            continue;
        }
        engine::Transform& t = die->transform();
        t.localEulerAngles = rotationVectorGraphic;
        t.localPosition = {t.localPosition.x, 0.0f, 0.0f};
        // A waiting die's parent is the compound itself, so the compound's local y and z are held
        // at 0 too. A placed die has no parent.
        if (engine::Transform* parent = t.parent()) {
            parent->localPosition = {parent->localPosition.x, 0.0f, 0.0f};
        }
    }
}

void DiceCompound::TriggerRotationEffect() {
    if (GameManager::instance) {
        GameManager::instance->play(rules::Action::turn());
    }
    playSoundEffect(1);
    // quarterTurns() reads the target, so the turn counts at once while the picture follows over
    // the next frames. The dice turn by the same angle the other way, which keeps their faces
    // upright as the pair goes round.
    targetRotation.z += 90.0f;
    targetRotationGraphic.z -= 90.0f;
    rotationLerper = 0.0f;
}

void DiceCompound::ResetRotationTarget() {
    // Setting current and target angles alike also ends a turn that is under way, and
    // quarterTurns() gives 0 again.
    transform().localEulerAngles = glm::vec3(0.0f);
    rotationVector = rotationVectorGraphic = targetRotation = targetRotationGraphic =
        glm::vec3(0.0f);
}

void DiceCompound::EnableRotationEffect(bool value) {
    if (DiceCompoundSpawner::instance) {
        DiceCompoundSpawner::instance->EnableRotationEffect(value);
    }
}

// [SECTION] dropping

std::optional<rules::Tile> DiceCompound::aimedTile() const {
    if (dices.empty() || !dices.front()) {
        return std::nullopt;
    }
    const DistancedTile nearest = FindNearestTile::find(dices.front()->transform().position());
    // Despite its name, minDropDistance is the farthest the first die may be from the nearest
    // tile.
    if (!nearest.tile || nearest.distance > minDropDistance) {
        return std::nullopt;
    }
    return nearest.tile->position();
}

engine::Routine DiceCompound::DropCompound() {
    const std::optional<rules::Tile> aimed = canDrop ? aimedTile() : std::nullopt;
    const rules::StepResult* result =
        aimed && GameManager::instance ? &GameManager::instance->play(rules::Action::drop(*aimed))
                                       : nullptr;
    // No tile in reach, a turn under way and a refusal by the rules all end here. Without a lift
    // the compound has not left its place, so it neither flies back nor makes a sound.
    if (!result || !result->events.accepted()) {
        if (dragOffset > 0.0f) {
            playSoundEffect(6);
            Haptics::refusedDrop();
            ResetCompoundPosition();
        }
        co_return;
    }
    playSoundEffect(5);
    // Copied because the events are needed after the wait below, while result points to something
    // the manager owns and may change by then.
    const rules::Events events = result->events;
    std::vector<DistancedTile> tiles;
    for (int i = 0; i < events.placedCount; ++i) {
        tiles.push_back({engine::Ref<GridTile>(BoardTiles::at(events.placed[i])), 0.0f});
    }
    // Noted before the wait, as dices may hold other dice by the time it is used.
    const bool pair = dices.size() == 2;
    co_await DropDices(dices, std::move(tiles), events.cascade);
    // Done before the next dice are shown, so that they arrive in a compound without a turn.
    ResetRotationTarget();
    if (isDroped && DiceCompoundSpawner::instance) {
        DiceCompoundSpawner::instance->ShowSpawned(events);
    }
    if (pair) {
        ResetPosition();
    }
}

// The lists are taken by value so that the routine owns them across its waits, whatever happens to
// dices meanwhile.
engine::Routine DiceCompound::DropDices(std::vector<engine::Ref<Dice>> dropped,
                                        std::vector<DistancedTile> tileDrop,
                                        rules::CascadeResult cascade) {
    isDropping = true;
    // Die i belongs to tile i, and the shorter list sets the end.
    for (std::size_t i = 0; i < dropped.size() && i < tileDrop.size(); ++i) {
        Dice& die = *dropped[i];
        GridTile& tile = *tileDrop[i].tile;
        const glm::vec3 at = tile.transform().position();
        die.transform().setPosition({at.x, at.y, dropZoffset});
        // Without its parent the die no longer counts as waiting, so the rules' compound leaves it
        // out from here on.
        die.transform().setParent(nullptr, true);
        die.gameObject().tag = "Dice";
        DieSorting::setDieSortingOrder(die.gameObject(), DieSorting::kPlacedDieOrder);
        // Die and value are set together on each tile, before the merge search starts on the
        // board.
        tile.placedDice = dropped[i];
        tile.tileValue = die.diceValue;
    }
    isDroped = true;
    co_await Merger::instance->CheckIfMergeable(std::move(tileDrop), std::move(cascade));
    isDropping = false;
    // The drop routine is still running during this extra frame, so dropInProgress() stays true
    // although isDropping is already false.
    co_await engine::nextFrame();
}

void DiceCompound::StopDrop() {
    // A stopped routine never reaches its own line that clears isDropping, so it is cleared here;
    // otherwise update() would ignore the pointer from then on. The merges are stopped separately.
    stopRoutine(drop_);
    isDropping = false;
    if (Merger::instance) {
        Merger::instance->StopCascade();
    }
}

std::vector<Dice*> DiceCompound::waitingDice() const {
    std::vector<Dice*> waiting;
    for (const engine::Ref<Dice>& die : dices) {
        if (waits(die)) {
            waiting.push_back(die.get());
        }
    }
    return waiting;
}

// dices goes on listing dice after they are placed, so the parent decides whether one still waits.
bool DiceCompound::waits(const engine::Ref<Dice>& die) const {
    return die && die->transform().parent() == &transform();
}

// The target angle grows without wrapping: 450 degrees is 5 quarters, and 5 % 4 = 1. For -90 the
// remainder is -1, and adding 4 before the second % gives 3.
int DiceCompound::quarterTurns() const {
    const int turn = static_cast<int>(std::lround(targetRotation.z / 90.0f)) % 4;
    return (turn + 4) % 4;
}

bool DiceCompound::dropInProgress() const {
    return isDropping || drop_.running();
}

bool DiceCompound::isBusy() const {
    return dropInProgress() || flight_.running() || flyOut_.running() ||
           differs(rotationVector, targetRotation);
}

// [SECTION] returning to the start

void DiceCompound::ResetCompoundPosition() {
    // Moved and dragOffset keep their values until the flight lands, which keeps the rotation
    // effect off on the way. The callback holds a Ref because the compound may be gone by then.
    flight_ = engine::Tweens::moveToAtSpeed(gameObject(), startWorldPoint(), 40.0f)
                  .ease(engine::Ease::Linear)
                  .onComplete([self = engine::Ref<DiceCompound>(this)] {
                      if (self) {
                          self->CleanData();
                      }
                  });
}

void DiceCompound::CleanData() {
    Moved = false;
    dragOffset = 0.0f;
    EnableRotationEffect(true);
}

void DiceCompound::ResetPosition() {
    // A snap ends a flight back under way (a trash use while the compound flies back).
    flight_.kill();
    Moved = false;
    dragOffset = 0.0f;
    // The same end as CleanData(), but at once and without turning the rotation effect on.
    transform().setPosition(startWorldPoint());
}

void DiceCompound::FindDicesInCompound() {
    dices.clear();
    // Active dice only: dice discarded this frame are still children until the frame ends.
    for (engine::Transform* child : transform().children()) {
        if (auto* die = child->gameObject().getComponent<Dice>();
            die && child->gameObject().activeInHierarchy()) {
            dices.emplace_back(die);
        }
    }
}

// [SECTION] replacing the compound

void DiceCompound::destroyDice() {
    for (const engine::Ref<Dice>& die : dices) {
        if (die) {
            // Switched off first because destroy() leaves the object a child until the frame ends,
            // and FindDicesInCompound() skips inactive dice.
            die->gameObject().setActive(false);
            die->gameObject().scene().destroy(die->gameObject());
        }
    }
    dices.clear();
}

void DiceCompound::RespawnDice(int TYPE) {
    RespawnDice(
        GameManager::instance->play(rules::Action::spawn(static_cast<rules::CompoundType>(TYPE)))
            .events);
}

void DiceCompound::RespawnDice(const rules::Events& drawn) {
    for (const engine::Ref<Dice>& die : dices) {
        if (die) {
            // Removed at once, so no old die is left among the children when the new ones are
            // shown.
            die->gameObject().scene().destroyImmediate(die->gameObject());
        }
    }
    dices.clear();
    if (DiceCompoundSpawner::instance) {
        DiceCompoundSpawner::instance->ShowSpawned(drawn);
    }
    if (trashButton) {
        trashButton->interactable = true;
    }
}

void DiceCompound::RespawnDiceCompound(int type) {
    if (type == GameManager::SINGLE_DICE_TYPE) {
        // A single die is not drawn yet: the type is kept for FlyComplete(), which asks for the
        // dice after the fly-out. Other types are played and replaced at once.
        compoundType = type;
        flyOut();
        return;
    }
    RespawnDiceCompound(
        type,
        GameManager::instance->play(rules::Action::spawn(static_cast<rules::CompoundType>(type)))
            .events);
}

void DiceCompound::RespawnDiceCompound(int type, const rules::Events& drawn) {
    compoundType = type;
    ResetCompoundPosition();
    ResetRotationTarget();
    // The old dice go before the new ones are shown, as destroyDice() clears whatever the list
    // holds.
    destroyDice();
    if (DiceCompoundSpawner::instance) {
        DiceCompoundSpawner::instance->ShowSpawned(drawn);
    }
}

void DiceCompound::flyOut() {
    // The fly-out: the dice burst away and the compound sweeps along the path.
    engine::Scene& scene = gameObject().scene();
    for (const engine::Ref<Dice>& die : dices) {
        if (!die) {
            continue;
        }
        if (auto* body = die->gameObject().getComponent<engine::SpriteRenderer>()) {
            // Only the picture goes now; the dice objects live on until FlyComplete() destroys
            // them.
            body->sprite.reset();
        }
        if (explodeEffect) {
            engine::GameObject& burst = scene.instantiate(
                *explodeEffect, die->transform().position(), die->transform().localEulerAngles.z);
            burst.setActive(true);
            scene.destroy(burst, 1.0);
        }
    }
    if (dustbin) {
        if (auto* animation = dustbin->getComponent<engine::ClipAnimation>()) {
            animation->play("eat");
        }
    }
    std::vector<glm::vec3> points;
    for (const auto& waypoint : path) {
        if (waypoint) {
            points.push_back(waypoint->transform().position());
        }
    }
    // The way from the compound to the first waypoint counts too, so the sweep has the same speed
    // on any path: a length of 30 takes 30 / 15 = 2 seconds.
    float length = points.empty() ? 0.0f : glm::distance(transform().position(), points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    flyOut_ = engine::Tweens::movePath(gameObject(), points, length / 15.0f)
                  .ease(engine::Ease::Linear)
                  .onComplete([self = engine::Ref<DiceCompound>(this)] {
                      if (self) {
                          self->FlyComplete();
                      }
                  });
    engine::Tweens::rotateTo(gameObject(), 90.0f, 0.5).ease(engine::Ease::OutExpo);
}

void DiceCompound::FlyComplete() {
    ResetCompoundPosition();
    ResetRotationTarget();
    if (trashButton) {
        trashButton->interactable = true;
    }
    // Has to come before the spawn, or the list of new dice could be cleared with the old.
    destroyDice();
    if (DiceCompoundSpawner::instance) {
        DiceCompoundSpawner::instance->SpawnDices(compoundType);
    }
}

rules::Compound DiceCompound::rulesCompound() const {
    rules::Compound compound;
    // Read without a list: a drag reads it every frame.
    for (const engine::Ref<Dice>& die : dices) {
        // Values keep the order of dices, and the size test keeps the index inside the two places.
        // Placed dice are skipped, so during a drop the compound reads as empty.
        if (waits(die) && compound.size < 2) {
            compound.values[compound.size++] = static_cast<std::uint8_t>(die->diceValue);
        }
    }
    // Only a pair has a turn that counts: a single die lies the same way whatever its turn.
    compound.turn = static_cast<std::uint8_t>(compound.size == 2 ? quarterTurns() : 0);
    return compound;
}

bool DiceCompound::holds(const Dice& die) const {
    // Compares identity, not value, and also finds a placed die that is still listed, unlike
    // waitingDice().
    return std::find(dices.begin(), dices.end(), &die) != dices.end();
}

}  // namespace game
