// The compound the player drags: one die or a pair waiting at the spawn spot. It turns pointer
// input into dragging, a quarter turn on a tap, and dropping the dice into the nearest empty
// tiles; after an accepted drop it runs the merge cascade and asks for the next compound.
// `dices` keeps the dropped dice until the next compound is spawned.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <engine/render/Camera.hpp>
#include <engine/tween/Tween.hpp>
#include <engine/ui/Button.hpp>
#include <game/board/DistancedTile.hpp>
#include <game/board/ScreenView.hpp>
#include <game/dice/Dice.hpp>
#include <rules/Game.hpp>

namespace game {

class DiceCompound : public engine::ComponentOf<DiceCompound> {
  public:
    static inline engine::Instance<DiceCompound> instance;

    // Scene references.
    engine::Ref<engine::GameObject> test;               // anchor of the start point
    engine::Ref<engine::GameObject> explodeEffect;      // burst template for the fly-out
    engine::Ref<engine::GameObject> dustbin;            // the trash can; plays "eat" in the fly-out
    std::vector<engine::Ref<engine::GameObject>> path;  // fly-out waypoints
    engine::Ref<engine::Button> trashButton;  // interactive again once a new compound is in place
    // The marks over the tiles a release would fill, shown only while the compound is dragged;
    // no tag and no collider, so that no search for dice or tiles finds them.
    std::array<engine::Ref<engine::GameObject>, 2> dropTargets;

    std::vector<engine::Ref<Dice>> dices;  // left die first
    int compoundType = 0;
    glm::vec3 compoundStartPosition{0.0f};  // screen pixels x, y; depth z
    float dragOffset = 0.0f;                // current lift in pixels
    float dragUpperOffsetPercentage = 10.0f;
    float dragUpperOffset = 0.0f;
    float grabMinDistance = 0.8f;
    float dragAnimationTime = 0.08f;
    bool canDrop = false;
    bool isDroped = false;
    glm::vec3 rotationVector{0.0f};
    glm::vec3 rotationVectorGraphic{0.0f};
    glm::vec3 targetRotation{0.0f};
    glm::vec3 targetRotationGraphic{0.0f};
    float rotationEffectTime = 0.3f;
    float rotationLerper = 0.0f;
    bool Moved = false;
    bool isDropping = false;
    bool canDrag = false;
    float dropZoffset = -0.01f;
    float minDropDistance = 0.45f;
    glm::vec3 grabStartingMousePosition{0.0f};

    void awake() override { instance.claim(this); }
    void start() override;
    void update() override;
    void lateUpdate() override;

    void FindDicesInCompound();
    // Snaps the compound to its start at once.
    void ResetPosition();
    // Flies the compound back to its start.
    void ResetCompoundPosition();
    // Replaces the waiting dice at once by a new compound of TYPE, drawn by the rules.
    void RespawnDice(int TYPE);
    // The same with a compound the rules have already drawn (the trash can's).
    void RespawnDice(const rules::Events& drawn);
    // Replaces the compound by a new one of `type` drawn by the rules: a single flies into the
    // trash can first, the others go at once.
    void RespawnDiceCompound(int type);
    // Replaces the compound at once by the one the rules have already drawn (a restart's).
    void RespawnDiceCompound(int type, const rules::Events& drawn);
    void RotateCompound();
    // The keyboard's moves, which end as a tap and a drag release would. A pair turns a quarter;
    // a single die does not. The drop puts the first die over `point` (world), the other where
    // the pair's shape puts it, and then takes or refuses the dice as a release there does.
    // Both do nothing while the compound is busy or held by the pointer.
    void turn();
    void dropAt(const glm::vec3& point);
    // Stops a drop in progress (and the cascade it waits for) so that a restart can clear the
    // board under it.
    void StopDrop();

    // Carries what is kept in screen pixels (start point, grab point, lift) over to a new fit of
    // the camera; `before` is the view they were taken under.
    void onScreenRefit(const ScreenView& before);

    // The dice still waiting in the compound, left first (dropped ones have left it).
    std::vector<Dice*> waitingDice() const;
    // The quarter turns the compound has been given, 0 to 3.
    int quarterTurns() const;
    // The waiting dice and their turn as the rules keep a compound.
    rules::Compound rulesCompound() const;
    // Whether `die` is one of `dices`.
    bool holds(const Dice& die) const;
    // The tiles a drop of the waiting compound with its first die on `first` fills, by the
    // rules, on the game as the scene shows it; none where the drop would be refused.
    std::optional<rules::DropTiles> dropTilesAt(rules::Tile first) const;

    // Whether an accepted drop is being placed, merged or followed by the next compound.
    bool dropInProgress() const;
    // Whether the compound is busy: dropping, merging, turning or flying.
    bool isBusy() const;

  private:
    bool heldByPointer() const;
    // Whether `die` still waits in the compound (a dropped one has left it).
    bool waits(const engine::Ref<Dice>& die) const;
    // The tiles a release now would fill: none when it would be refused, or would turn the pair.
    std::optional<rules::DropTiles> releaseTiles() const;
    void showDropTargets(const std::optional<rules::DropTiles>& tiles);
    bool MouseNearTheCompound() const;
    void DragCompound();
    void TriggerRotationEffect();
    void ResetRotationTarget();
    void EnableRotationEffect(bool value);
    void CleanData();
    void FlyComplete();
    void destroyDice();
    void flyOut();
    void takeStartPosition(const engine::Camera& camera);
    glm::vec3 startWorldPoint() const;
    glm::vec3 pointerScreenPoint() const;
    engine::Routine DropCompound();
    engine::Routine DropDices(std::vector<engine::Ref<Dice>> dropped,
                              std::vector<DistancedTile> tileDrop, rules::CascadeResult cascade);
    // The tile a release over the board aims at: the first die's nearest tile when it lies
    // close enough; none when the compound is too far from every tile.
    std::optional<rules::Tile> aimedTile() const;

    engine::RoutineHandle drop_;
    bool draggedThisFrame_ = false;  // the drop targets are hidden after a frame without a drag
    engine::Tween flight_;           // the flight back to the start
    engine::Tween flyOut_;           // the flight into the trash can
};

}  // namespace game
