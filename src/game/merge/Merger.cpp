/*
 * Plays out on the board a cascade whose checks and merges were already worked out as data.
 * CheckIfMergeable walks the checks in order and waits for TryMergeNew, which starts a mergeEffect
 * slide per tile, waits for them all and then raises the kept tile. The slides coordinate through
 * the tiles: tileToFollow says where a die goes and isAnimationFinished that it is done. The front
 * of tileToCheckList must stay in step with the checks, so tiles leave that list only when they
 * find no merge, are cleared or the cascade stops.
 */
#include <algorithm>

#include <engine/core/Resources.hpp>
#include <engine/core/Scene.hpp>
#include <engine/core/World.hpp>
#include <engine/math/Motion.hpp>
#include <engine/render/Renderer.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <engine/tween/Tween.hpp>
#include <game/board/BoardTiles.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/TileFinder.hpp>
#include <game/merge/ExplosionEffect.hpp>
#include <game/merge/Merger.hpp>
#include <game/merge/ScoreCallout.hpp>
#include <game/score/ScoreHandler.hpp>
#include <game/shared/Haptics.hpp>
#include <game/shared/SoundManager.hpp>

namespace game {

namespace {

using Direction = GridTile::FindDirection;

constexpr float kSlideSpeed = 10.0f;
// Used by both the token's tween and WaitAnimationComplete, so that dragging is allowed again
// about when the token lands.
constexpr double kTokenFlightSeconds = 1.5;

}  // namespace

std::vector<GridTile*> ReOrderTiletocheckList(const std::vector<GridTile*>& list) {
    std::vector<int> values;
    for (const GridTile* t : list) {
        values.push_back(t->tileValue);
    }
    std::vector<int> order(values.size());
    // Fills `order` with indices into the list, not values: {1, 0} swaps two tiles. The tiles must
    // not be null, since each value is read above.
    rules::checkingOrder(values.data(), static_cast<int>(values.size()), order.data());
    std::vector<GridTile*> result;
    for (const int i : order) {
        result.push_back(list[static_cast<std::size_t>(i)]);
    }
    return result;
}

// [SECTION] the cascade

engine::Routine Merger::CheckIfMergeable(std::vector<DistancedTile> tilesToCheck,
                                         rules::CascadeResult cascade) {
    std::vector<GridTile*> tiles;
    for (const DistancedTile& entry : tilesToCheck) {
        if (entry.tile) {
            tiles.push_back(entry.tile.get());
        }
    }
    tiles = ReOrderTiletocheckList(tiles);
    tileToCheckList.assign(tiles.begin(), tiles.end());

    for (const rules::Check& check : cascade.checks) {
        if (tileToCheckList.empty()) {
            break;
        }
        // A negative index marks a check that found nothing. The pointer stays valid through the
        // waits below because `cascade` is this routine's own copy.
        const rules::Merge* merge =
            check.merge >= 0 ? &cascade.merges[static_cast<std::size_t>(check.merge)] : nullptr;
        co_await TryMergeNew(tileToCheckList.front(), merge);
        if (merge) {
            // Indices start at 0, so the first merge counts as 1 and the second as 2, the first to
            // show a combo.
            showCallouts(*merge, check.merge + 1);
        }
        if (lastCheckedTile) {
            while (lastCheckedTile && lastCheckedTile->placedDice &&
                   lastCheckedTile->placedDice->isEnlarging) {
                co_await engine::endOfFrame();
            }
        }
        if (merge && merge->makesBomb) {
            launchBombToken();
        }
    }
}

engine::Routine Merger::TryMergeNew(engine::Ref<GridTile> tileToCheck, const rules::Merge* merge) {
    if (!tileToCheck) {
        tileToCheckList.erase(tileToCheckList.begin());
        co_return;
    }
    // Only a check without a merge drops the front tile here. After a merge the kept tile stays in
    // front, so the next check looks at it again with its raised value.
    if (!merge) {
        lastIncreaseValue = 0;
        tileToCheckList.erase(tileToCheckList.begin());
        lastCheckedTile.reset();
        co_await engine::nextFrame();
        co_return;
    }
    std::vector<engine::Ref<GridTile>> group;
    for (const rules::GroupTile& entry : merge->group) {
        if (GridTile* t = BoardTiles::at(entry.tile)) {
            t->findDirection = entry.back;
            group.emplace_back(t);
        }
    }
    playSoundEffect(9);
    Haptics::merge();
    if (ScoreHandler* score = ScoreHandler::instance.get()) {
        // One call per tile of the group: three tiles of value 2 make three calls with 2.
        for (int i = 0; i < merge->group.size; ++i) {
            score->increaseScore(merge->value);
        }
        score->increaseSecondaryScore(1);
    }
    // Set before the targets are worked out, so the kept tile gets none and the others' paths end
    // at it.
    tileToCheck->findDirection = Direction::root;
    // Every target is set before the first slide starts, because a slide decides whether to wait
    // by reading the targets of the whole group.
    for (const engine::Ref<GridTile>& t : group) {
        t->tileToFollow.reset();
        if (t->findDirection != Direction::root) {
            t->tileToFollow = engine::Ref<GridTile>(findRootByTarget(*t));
        }
    }
    for (const engine::Ref<GridTile>& t : group) {
        t->isAnimationFinished = false;
        slides_.push_back(startRoutine(mergeEffect(t, group)));
    }
    const auto allArrived = [this, group] { return IsAllAnimationFinished(group); };
    co_await engine::until(allArrived);
    // Drops the handles of finished slides, leaving StopCascade only those that still run.
    std::erase_if(slides_, [](const engine::RoutineHandle& h) { return !h.running(); });
    if (!tileToCheck) {
        co_return;
    }
    // The tile is raised first, as the die then takes its value from tileValue.
    lastIncreaseValue = tileToCheck->IncreaseTileValue(*merge);
    if (tileToCheck->placedDice) {
        tileToCheck->placedDice->SetDiceValue(tileToCheck->tileValue);
    }
    lastCheckedTile = tileToCheck;
    co_await engine::nextFrame();
}

engine::Routine Merger::mergeEffect(engine::Ref<GridTile> tile,
                                    std::vector<engine::Ref<GridTile>> group) {
    // The kept tile follows nothing and reports itself done at once, so its die stays in place.
    if (!tile->tileToFollow) {
        tile->isAnimationFinished = true;
        co_return;
    }
    const auto released = [this, tile, group] {
        return !tile || !IsTileInFollowList(*tile, group);
    };
    // The far ends of a chain move first. If C follows B and B follows A, B waits until C has
    // arrived and dropped its target, and only then slides to A.
    co_await engine::until(released);
    if (!tile || !tile->placedDice) {
        co_return;
    }
    engine::GameObject& die = tile->placedDice->gameObject();
    if (auto* body = die.getComponent<engine::SpriteRenderer>()) {
        body->shown = false;
    }
    if (particle) {
        engine::Scene& scene = gameObject().scene();
        engine::GameObject& burst = scene.instantiate(*particle, die.transform().position());
        burst.setActive(true);
        scene.destroy(burst, 1.0);
    }
    const engine::Ref<engine::GameObject> moving(die);
    while (tile && moving) {
        // The die heads for a point 1 lower in z than the tile it follows. If that target is gone,
        // its own position is used, so it counts as arrived and finishes.
        const glm::vec3 target =
            tile->tileToFollow ? tile->tileToFollow->transform().position() - glm::vec3(0, 0, 1)
                               : moving->transform().position();
        if (engine::hasArrived(moving->transform().position(), target)) {
            tile->tileToFollow.reset();
            tile->isAnimationFinished = true;
            // No wait separates this from the finished flag, so the tile is already empty when
            // TryMergeNew goes on.
            ClearTile(*tile);
            co_await engine::nextFrame();
            co_return;
        }
        const float step =
            kSlideSpeed * static_cast<float>(engine::World::current().time.deltaTime);
        moving->transform().setPosition(
            engine::moveTowards(moving->transform().position(), target, step));
        co_await engine::endOfFrame();
    }
}

GridTile* Merger::findRootByTarget(const GridTile& target) const {
    const std::optional<TilePosition> root =
        TileFinder::Find(target.position(), target.findDirection);
    return root ? BoardTiles::at(*root) : nullptr;
}

bool Merger::IsTileInFollowList(const GridTile& tile,
                                const std::vector<engine::Ref<GridTile>>& group) const {
    return std::any_of(group.begin(), group.end(), [&tile](const engine::Ref<GridTile>& other) {
        return other && other.get() != &tile && other->tileToFollow == &tile;
    });
}

bool Merger::IsAllAnimationFinished(const std::vector<engine::Ref<GridTile>>& group) const {
    // A tile that no longer exists counts as finished, so the wait cannot hang on it; an empty
    // group is finished at once.
    return std::all_of(group.begin(), group.end(),
                       [](const engine::Ref<GridTile>& t) { return !t || t->isAnimationFinished; });
}

void Merger::ClearTile(GridTile& tile) {
    // Also taken off the check list, or a later check would start from an emptied tile.
    std::erase(tileToCheckList, engine::Ref<GridTile>(&tile));
    tile.Reset();
}

// Runs beside the cascade, which goes on with its checks while the token flies.
engine::Routine Merger::WaitAnimationComplete() {
    co_await engine::seconds(kTokenFlightSeconds);
    if (GameManager::instance) {
        GameManager::instance->canDragSkill = true;
    }
}

void Merger::showCallouts(const rules::Merge& merge, int mergesSoFar) {
    const GridTile* kept = BoardTiles::at(merge.kept());
    if (!kept) {
        return;
    }
    engine::Scene& scene = gameObject().scene();
    const glm::vec3 at = kept->transform().position();
    ScoreCallout::showPoints(scene, calloutLook, at, merge.points);
    if (mergesSoFar >= 2) {
        ScoreCallout::showCombo(scene, calloutLook, at, mergesSoFar);
    }
}

// [SECTION] the bomb token

void Merger::launchBombToken() {
    GameManager& manager = *GameManager::instance;
    manager.canDragSkill = false;
    // Raised before the callback, so a listener that reads the count gets the new one.
    manager.skillCount += 1;
    if (onBombsChanged) {
        onBombsChanged();
    }
    // Relies on the merged tile still being in front, which holds because TryMergeNew leaves it
    // there after a merge.
    GridTile& kept = *tileToCheckList.front();
    engine::Scene& scene = gameObject().scene();
    spawnExplosion(scene, "TokenWave", kept.transform().position());
    if (engine::GameObject* token = makeBombToken(kept.transform().position())) {
        const glm::vec3 p0 = kept.transform().position() + glm::vec3(0, 1, 0);
        flyingToken_ = f8Perfabs;
        engine::Tweens::movePath(*token, {p0, tokenFlightEnd(p0)}, kTokenFlightSeconds)
            .ease(engine::Ease::OutExpo)
            .onComplete([self = engine::Ref<Merger>(this)] {
                // The merger may be destroyed during the flight, so the reference is tested before
                // use.
                if (self) {
                    self->flyingToken_.reset();
                }
            });
    }
    // Comes after the last use of the tile's position; it also takes the tile off the list, which
    // ends its checks.
    ClearTile(kept);
    startRoutine(WaitAnimationComplete());
    playSoundEffect(8);
}

engine::GameObject* Merger::makeBombToken(const glm::vec3& position) {
    engine::Scene& scene = gameObject().scene();
    // At most one token is kept: a new bomb destroys the token of the one before, even in flight.
    if (f8Perfabs) {
        scene.destroy(*f8Perfabs);
    }
    const engine::GameObject* tokenTemplate = engine::Resources::current().load("f8");
    if (!tokenTemplate) {
        return nullptr;
    }
    engine::GameObject& token = scene.instantiate(*tokenTemplate, position);
    f8Perfabs = engine::Ref<engine::GameObject>(token);
    token.transform().localScale = glm::vec3(0.75f);
    if (skillPosition) {
        token.transform().setParent(&skillPosition->transform(), true);
    }
    if (auto* renderer = token.getComponent<engine::Renderer>()) {
        renderer->sortingOrder = 5;
    }
    return &token;
}

glm::vec3 Merger::tokenFlightEnd(const glm::vec3& fallback) const {
    // The second path entry is the goal. Without it the fallback, here the start point, makes the
    // token stay where it appeared.
    return path.size() > 1 && path[1] ? path[1]->transform().position() : fallback;
}

bool Merger::tokenFlying() const {
    return static_cast<bool>(flyingToken_);
}

// Stops the slides by their handles; the routine running CheckIfMergeable is not among them. Tiles
// keep whatever targets and flags they had, since only the merger's own lists and values are
// cleared.
void Merger::StopCascade() {
    for (const engine::RoutineHandle& slide : slides_) {
        stopRoutine(slide);
    }
    slides_.clear();
    tileToCheckList.clear();
    lastCheckedTile.reset();
    lastIncreaseValue = 0;
}

}  // namespace game
