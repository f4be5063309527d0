/*
 * Turns pointer input into a bomb drag: a press near the start point arms it, each held frame
 * picks the row under the bomb and then moves the bomb, and the release either plays the bomb
 * action or sends the bomb back. AttentionAllRow writes the row list and canRelease during the
 * drag, and the release reads them, so what is cleared is what was last highlighted. Tiles are
 * emptied only once GameManager::play has accepted the action. Start and grab points are held in
 * screen pixels and turned into world points through the main camera when used.
 */
#include <glm/geometric.hpp>

#include <engine/app/Engine.hpp>
#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/input/Input.hpp>
#include <engine/math/Motion.hpp>
#include <engine/render/Camera.hpp>
#include <engine/render/ClipAnimation.hpp>
#include <engine/tween/Tween.hpp>
#include <game/board/CameraManager.hpp>
#include <game/board/FindNearestTile.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/compound/DragStep.hpp>
#include <game/dice/DieSorting.hpp>
#include <game/merge/ExplosionEffect.hpp>
#include <game/merge/Merger.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/shared/SoundManager.hpp>
#include <game/tools/ExplodeSkill.hpp>
#include <game/tools/InGameGUI.hpp>
#include <game/tools/ToolDisplay.hpp>

namespace game {

namespace {

// An image the scene has not wired is skipped, so callers need no check of their own.
void fade(const engine::Ref<engine::UIImage>& image, float alpha, double seconds) {
    if (image) {
        engine::Tweens::fadeTo(*image, alpha, seconds);
    }
}

void show(const engine::Ref<engine::TextRenderer>& text, bool shown) {
    if (text) {
        text->gameObject().setActive(shown);
    }
}

// Gives a tile and the die on it the same order, so that a raised row takes its dice along.
void setTileLayer(GridTile& tile, float scale, int order) {
    tile.transform().localScale = {scale, scale, 1.0f};
    if (auto* sprite = tile.gameObject().getComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = order;
    }
    if (tile.placedDice) {
        DieSorting::setDieSortingOrder(tile.placedDice->gameObject(), order);
    }
}

}  // namespace

// [SECTION] start and the per-frame input

void ExplodeSkill::start() {
    // Taken here rather than at creation: the camera is fitted to the screen when the scene
    // starts, and the start point is kept in screen pixels.
    if (const engine::Camera* camera = engine::Camera::main()) {
        skillButtonStartPosition = camera->worldToScreenPoint(transform().position());
        dragUpperOffset = liftPixels(*camera, dragUpperOffsetPercentage);
    }
    // The flag is loaded before it is compared, and it is text: anything other than "true" counts
    // as not yet used.
    ScoreHandler::instance->LoadFristUseExplodeSkil();
    if (GameManager::instance->skillCount > 0 && tip) {
        tip->setActive(ScoreHandler::instance->fristUseExplodeSkill != "true");
    }
}

void ExplodeSkill::onScreenRefit(const ScreenView& before) {
    if (const engine::Camera* camera = engine::Camera::main()) {
        skillButtonStartPosition = before.carry(skillButtonStartPosition, *camera);
        grabStartingMousePosition = before.carry(grabStartingMousePosition, *camera);
        dragOffset = before.carry(dragOffset, *camera);
        // The lift is worked out again from its percentage under the new camera, as in start(),
        // rather than carried over.
        dragUpperOffset = liftPixels(*camera, dragUpperOffsetPercentage);
    }
}

void ExplodeSkill::update() {
    GameManager& manager = *GameManager::instance;
    // A press made while the camera moves or the game is paused is not read at all, so it cannot
    // arm a drag.
    if (!CameraManager::mainCameraAtRest() || manager.gamePaused) {
        return;
    }
    const engine::Input& input = engine::Engine::current().input();
    if (input.pointerDown()) {
        canDrag = MouseNearTheCompound();
        const glm::vec2 pointer = input.pointerPosition();
        grabStartingMousePosition = {pointer.x, pointer.y, 0.0f};
        // A row cleared while a drop or cascade runs would empty tiles the cascade still checks.
        if (canDrag && manager.skillCount >= 1 && manager.canDragSkill &&
            ToolDisplay::dropUnderWay()) {
            playSoundEffect(6);
            // Drops the whole gesture: holding on until the cascade ends does not start a drag, a
            // new press is needed.
            canDrag = false;
        }
    }
    if (!canDrag || manager.skillCount < 1 || !manager.canDragSkill) {
        return;
    }
    // The press must begin near the start point, but once the bomb has moved the pointer may go
    // anywhere.
    if (input.pointerHeld() && (MouseNearTheCompound() || Moved)) {
        if (maskLayer) {
            // Must come before DragCompound(), which turns the mask off again in the same frame
            // when the bomb is outside the board.
            maskLayer->setActive(true);
        }
        DragCompound();
    }
    if (input.pointerUp()) {
        if (canRelease && manager.skillCount >= 1) {
            ReleaseSkill();
        } else {
            ResetCompoundPosition();
        }
        canDrag = false;
    }
}

// Both points are converted first, so the radius of 1 is in world units whatever the window size.
// A pointer 0.3 right of and 0.4 above the start is 0.5 away and counts; one 0.8 off on both axes
// is about 1.13 away and does not.
bool ExplodeSkill::MouseNearTheCompound() const {
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec2 pointer = engine::Engine::current().input().pointerPosition();
    const glm::vec3 at = camera->screenToWorldPoint({pointer.x, pointer.y, 0.0f});
    const glm::vec3 start = camera->screenToWorldPoint(skillButtonStartPosition);
    return glm::distance(glm::vec2(at), glm::vec2(start)) <= 1.0f;
}

// [SECTION] dragging and the row under the bomb

void ExplodeSkill::DragCompound() {
    hideAllUI(true);
    fade(hammerImageCoins, 0.0f, 0.2);
    show(HammerText, false);

    ScoreHandler& score = *ScoreHandler::instance;
    score.LoadFristUseExplodeSkil();
    if (score.fristUseExplodeSkill != "true") {
        // The first drag ever asks for the bomb's help page, records the first use and hides the
        // tip, without moving the bomb.
        if (explainBomb) {
            explainBomb();
        }
        if (tip) {
            tip->setActive(false);
        }
        return;
    }
    if (Merger::instance && Merger::instance->f8Perfabs) {
        if (auto* animation = Merger::instance->f8Perfabs->getComponent<engine::ClipAnimation>()) {
            animation->play("click");
        }
    }
    // The row is chosen from where the bomb stands now, before the step below moves it, so the
    // highlight trails the bomb by one frame.
    AttentionAllRow();
    PromoteAllRowLayer();

    Moved = true;
    const DragStep step =
        dragStep(*engine::Camera::main(), skillButtonStartPosition, grabStartingMousePosition,
                 engine::Engine::current().input().pointerPosition(), dragOffset, dragUpperOffset,
                 grabMinDistance, dragAnimationTime,
                 static_cast<float>(engine::World::current().time.deltaTime));
    // Kept because the next frame's step takes this offset as its input.
    dragOffset = step.dragOffset;
    transform().setPosition(step.worldPosition);
}

// Only x and y are compared. The default box is flat, with z from 0 to 0, so the same strict test
// on z could never pass.
bool ExplodeSkill::insideBoard(const glm::vec3& position) const {
    const glm::vec3 lo = boardBox.min(), hi = boardBox.max();
    return position.x > lo.x && position.x < hi.x && position.y > lo.y && position.y < hi.y;
}

void ExplodeSkill::AttentionAllRow() {
    // Rebuilt on each call, so the list is empty whenever the bomb is off the board.
    AllRowTile.clear();
    const glm::vec3 position = transform().position();
    const DistancedTile nearest = FindNearestTile::find(position);
    const auto& tiles = GridMap::instance->tiles;
    if (!insideBoard(position) || !nearest.tile) {
        canRelease = false;
        for (const engine::Ref<GridTile>& tile : tiles) {
            // Only the scale goes back here; the drawing orders return to 1 in ResetAllRowLayer().
            tile->transform().localScale = glm::vec3(1.0f);
        }
        if (maskLayer) {
            maskLayer->setActive(false);
        }
        if (rowGlow) {
            rowGlow->setActive(false);
        }
        return;
    }
    canRelease = true;
    for (const engine::Ref<GridTile>& tile : tiles) {
        if (tile->rowIndex == nearest.tile->rowIndex) {
            AllRowTile.push_back(tile);
            setTileLayer(*tile, 1.1f, 3);
        } else {
            // Tiles outside the row are written as well, so a row the bomb has just left drops
            // back without anyone remembering which it was.
            setTileLayer(*tile, 1.0f, 1);
        }
    }
    if (rowGlow) {
        rowGlow->setActive(true);
        const glm::vec3 at = nearest.tile->transform().position();
        // Only height and depth come from the tile, as the glow is centred on x 0: a nearest tile
        // at (1.2, 2, 0) puts it at (0, 2, -0.5).
        rowGlow->transform().setPosition({0.0f, at.y, at.z - 0.5f});
    }
}

void ExplodeSkill::PromoteAllRowLayer() {
    for (const engine::Ref<GridTile>& tile : AllRowTile) {
        // Handing the tile its own scale back changes the order alone and keeps the enlargement.
        setTileLayer(*tile, tile->transform().localScale.x, 3);
    }
}

// Goes over the whole board rather than AllRowTile: that list is empty once the bomb has left the
// board, while tiles raised earlier may still have order 3.
void ExplodeSkill::ResetAllRowLayer() {
    for (const engine::Ref<GridTile>& tile : GridMap::instance->tiles) {
        setTileLayer(*tile, tile->transform().localScale.x, 1);
    }
    if (rowGlow) {
        rowGlow->setActive(false);
    }
}

// [SECTION] release and return

void ExplodeSkill::ReleaseSkill() {
    GameManager& manager = *GameManager::instance;
    // All tiles in the list share one row, so the first gives its index; -1 stands in when the
    // list is empty, where front() would be undefined.
    const rules::StepResult& result =
        manager.play(rules::Action::bomb(AllRowTile.empty() ? -1 : AllRowTile.front()->rowIndex));
    // A refused action leaves tiles, score and charges untouched, and the bomb flies back.
    if (!result.events.accepted()) {
        ResetCompoundPosition();
        return;
    }
    const rules::Events& events = result.events;
    playSoundEffect(8);
    if (maskLayer) {
        maskLayer->setActive(false);
    }
    ResetAllRowLayer();
    ResetSkillPosition();
    fade(hammerImageCoins, 1.0f, 1.0);
    show(HammerText, true);

    engine::Scene& scene = gameObject().scene();
    for (const engine::Ref<GridTile>& tile : AllRowTile) {
        // Both effects depend on the die still being on the tile, so they must come before
        // Reset().
        if (tile->placedDice && explosion) {
            engine::GameObject& blast = scene.instantiate(*explosion, tile->transform().position());
            blast.setActive(true);
            if (auto* animation = blast.getComponent<engine::ClipAnimation>()) {
                animation->play("explode");
            }
            scene.destroy(blast, 2.0);
        }
        if (tile->placedDice) {
            spawnExplosion(scene, "BombWave", tile->transform().position());
        }
        // The points come from the played result, not from the tile, and are indexed by the tile's
        // place on the whole board, not within the row.
        ScoreHandler::instance->increaseScore(
            events.clearedRow[static_cast<std::size_t>(tile->tileIndex)]);
        tile->Reset();
        tile->transform().localScale = glm::vec3(1.0f);
    }
    hideAllUI(false);
    // The count is copied from the resulting state instead of being decremented, which keeps it
    // equal to the rules' own; the refresh has to follow it.
    manager.skillCount = result.state.bombs;
    InGameGUI::instance->RefreshSkillCount();
}

void ExplodeSkill::ResetCompoundPosition() {
    ResetAllRowLayer();
    if (maskLayer) {
        maskLayer->setActive(false);
    }
    hideAllUI(false);
    fade(hammerImageCoins, 1.0f, 1.0);
    show(HammerText, true);
    const engine::Camera* camera = engine::Camera::main();
    // Speed is fixed, not duration: a bomb let go twice as far away takes twice as long to return.
    engine::Tweens::moveToAtSpeed(gameObject(),
                                  camera->screenToWorldPoint(skillButtonStartPosition), 40.0f)
        .ease(engine::Ease::Linear);
}

void ExplodeSkill::ShowHeldCharges() {
    GameManager& manager = *GameManager::instance;
    // With no charge held, canDragSkill keeps its value and only the display is refreshed.
    if (manager.skillCount >= 1) {
        if (Merger* merger = Merger::instance.get()) {
            merger->makeBombToken(merger->tokenFlightEnd(transform().position()));
        }
        manager.canDragSkill = true;
    }
    if (InGameGUI::instance) {
        InGameGUI::instance->RefreshSkillCount();
    }
}

// Jumps back at once, without the flight of ResetCompoundPosition(), since the bomb has been used.
void ExplodeSkill::ResetSkillPosition() {
    transform().setPosition(engine::Camera::main()->screenToWorldPoint(skillButtonStartPosition));
}

// The hammer's image and label are not handled here; callers that hide or restore them do so
// beside this call.
void ExplodeSkill::hideAllUI(bool state) {
    GameManager::instance->isDragging = !state;
    if (state) {
        for (const auto* image : {&cup, &coins, &trashImageCoins}) {
            fade(*image, 0.0f, 0.2);
        }
        if (pauseButton) {
            if (auto* image = pauseButton->gameObject().getComponent<engine::UIImage>()) {
                engine::Tweens::fadeTo(*image, 0.0f, 0.2);
            }
        }
    } else {
        fade(cup, 1.0f, 1.0);
        fade(coins, 1.0f, 1.0);
        if (pauseButton) {
            if (auto* image = pauseButton->gameObject().getComponent<engine::UIImage>()) {
                engine::Tweens::fadeTo(*image, 1.0f, 0.2);
            }
        }
        fade(trashImageCoins, 1.0f, 1.0);
    }
    // Texts and backgrounds switch at once, while the pictures above fade.
    const bool shown = !state;
    for (const auto* text : {&coinText, &cupText, &skillCountText, &scoreText, &trashText}) {
        show(*text, shown);
    }
    for (const auto* image : {&ScoreBG, &CoinBG}) {
        if (*image) {
            (*image)->gameObject().setActive(shown);
        }
    }
}

}  // namespace game
