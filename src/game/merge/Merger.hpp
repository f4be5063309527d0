// The merge cascade as the board shows it: the rules decide every check and merge of a drop; this
// animates them in their order. Each merge's dice slide into the checked tile, which rises by one
// value and is checked again. A merge of top-value dice empties the tile and earns a bomb charge,
// with a bomb token flying to the bomb's place.
#pragma once

#include <functional>
#include <vector>

#include <engine/core/Component.hpp>
#include <engine/core/GameObject.hpp>
#include <engine/core/Instance.hpp>
#include <game/board/DistancedTile.hpp>
#include <game/board/GridTile.hpp>
#include <game/merge/ScoreCallout.hpp>
#include <rules/Cascade.hpp>

namespace game {

// The rules' checking order applied to tiles, by their values.
std::vector<GridTile*> ReOrderTiletocheckList(const std::vector<GridTile*>& list);

class Merger : public engine::ComponentOf<Merger> {
  public:
    static inline engine::Instance<Merger> instance;

    engine::Ref<engine::GameObject> f8Perfabs;  // the current bomb token
    std::vector<engine::Ref<GridTile>> tileToCheckList;
    engine::Ref<engine::GameObject> skillPosition;
    engine::Ref<engine::GameObject> particle;  // burst template
    engine::Ref<GridTile> lastCheckedTile;
    int lastIncreaseValue = 0;
    std::vector<engine::Ref<engine::GameObject>> path;  // path[1] ends the token's flight
    // Tells the bomb count's display (the in-game display, wired by the game scene) that a merge
    // of 7s added a bomb charge.
    std::function<void()> onBombsChanged;
    // The colours of the "+N" and combo call-outs each merge shows over its tile.
    ScoreCallout::Look calloutLook;

    void awake() override { instance.claim(this); }

    // The cascade of the dropped tiles as the rules computed it; the caller waits for its end.
    engine::Routine CheckIfMergeable(std::vector<DistancedTile> tilesToCheck,
                                     rules::CascadeResult cascade);
    // One check of the cascade: the merge the rules found on the tile, or none.
    engine::Routine TryMergeNew(engine::Ref<GridTile> tileToCheck, const rules::Merge* merge);
    engine::Routine mergeEffect(engine::Ref<GridTile> tile,
                                std::vector<engine::Ref<GridTile>> group);
    GridTile* findRootByTarget(const GridTile& target) const;
    bool IsTileInFollowList(const GridTile& tile,
                            const std::vector<engine::Ref<GridTile>>& group) const;
    bool IsAllAnimationFinished(const std::vector<engine::Ref<GridTile>>& group) const;
    void ClearTile(GridTile& tile);
    engine::Routine WaitAnimationComplete();

    // Stops the slides of a cascade that a restart interrupts.
    void StopCascade();
    // Whether a bomb token is still on its way to the bomb's place.
    bool tokenFlying() const;
    // Replaces the bomb token by a new one standing at `position`, attached to the bomb's
    // place; none (and no token) when the resource "f8" is missing.
    engine::GameObject* makeBombToken(const glm::vec3& position);
    // Where a token's flight ends (path[1]), or `fallback` when the path has no end.
    glm::vec3 tokenFlightEnd(const glm::vec3& fallback) const;

  private:
    void launchBombToken();
    // "+N" over the merge's kept tile, and the combo call-out from a drop's second merge on.
    void showCallouts(const rules::Merge& merge, int mergesSoFar);

    std::vector<engine::RoutineHandle> slides_;
    engine::Ref<engine::GameObject> flyingToken_;
};

}  // namespace game
