/*
 * Builds the board out of one template tile and empties it between games. Spawning creates the
 * rows, fills each with clones, removes the template and then has GridMap list the tiles; that
 * list is what ClearGrid walks, so a grid must be spawned before it can be cleared. The
 * controller, its rows container and the GridMap instance are used without a check when spawning
 * and must exist by then.
 */
#include <functional>

#include <engine/core/GameObject.hpp>
#include <engine/core/Scene.hpp>
#include <engine/render/SpriteRenderer.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridMap.hpp>
#include <game/board/GridSpawner.hpp>
#include <game/dice/DicePointHandler.hpp>

namespace game {

void GridSpawner::SpawnGridByDuplicatingFirstTile(GridTile& firstTileElement, float) {
    firstTile = engine::Ref<GridTile>(firstTileElement);
    CreateRowsByFirstElement();
    CreateTileElementsFromRows();
    engine::GameObject& templateObject = firstTileElement.gameObject();
    // Deactivated before being destroyed, so that the listing of active tiles below leaves the
    // template out even if the object lingers for a while.
    templateObject.setActive(false);
    templateObject.scene().destroy(templateObject);
    GridMap::instance->CreateGridMap();
}

void GridSpawner::CreateRowsByFirstElement() {
    GameManager& manager = *GameManager::instance;
    engine::Scene& scene = gameObject().scene();
    // Row 0 lies at the template's own position and each further row one spacing lower: from y = 2
    // with a spacing of 1, row 3 lies at y = -1.
    glm::vec3 p = firstTile->transform().position();
    const float d = manager.gridTileDistanceOffset;
    for (int i = 0; i < GridRows; ++i) {
        engine::GameObject& row = scene.createObject("Row_" + std::to_string(i));
        row.transform().setPosition(p);
        manager.gridRowsContainer->gridRows[static_cast<std::size_t>(i)] =
            engine::Ref<GridRow>(row.addComponent<GridRow>());
        row.transform().setParent(&manager.gridRowsContainer->transform(), true);
        p.y -= d;
    }
}

void GridSpawner::CreateTileElementsFromRows() {
    GameManager& manager = *GameManager::instance;
    engine::Scene& scene = gameObject().scene();
    const float d = manager.gridTileDistanceOffset;
    engine::GameObject& templateObject = firstTile->gameObject();
    const float angle = templateObject.transform().worldAngleZ();
    auto& rows = manager.gridRowsContainer->gridRows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        GridRow& row = *rows[r];
        // Columns start at the row's position, so the clone in row 0, column 0 takes the
        // template's exact place.
        glm::vec3 p = row.transform().position();
        for (int c = 0; c < GridCollumns; ++c) {
            engine::GameObject& clone = scene.instantiate(templateObject, p, angle);
            GridTile& tile = *clone.getComponent<GridTile>();
            tile.tileIndex = c;
            tile.rowIndex = static_cast<int>(r);
            row.tiles[static_cast<std::size_t>(c)] = engine::Ref<GridTile>(tile);
            clone.name = "Tile_" + std::to_string(c);
            clone.transform().setParent(&row.transform(), true);
            if (auto* sprite = clone.getComponent<engine::SpriteRenderer>()) {
                // Light grey with zero alpha: the sprite stays invisible until its colour is
                // changed.
                sprite->color = {219.0f / 255.0f, 219.0f / 255.0f, 219.0f / 255.0f, 0.0f};
            }
            p.x += d;
        }
    }
}

void GridSpawner::ClearGrid() {
    // A pointer avoids copying the function; it is null without a controller or a wired link, and
    // then every tile takes the Reset branch.
    const std::function<bool(const Dice&)>* holds =
        GameManager::instance && GameManager::instance->compoundLink.holds
            ? &GameManager::instance->compoundLink.holds
            : nullptr;
    for (const engine::Ref<GridTile>& ref : GridMap::instance->tiles) {
        GridTile* tile = ref.get();
        if (!tile) {
            continue;
        }
        // A die the compound still lists is only let go of here: the tile drops its value and its
        // reference, and the die is left to the compound.
        const bool heldByCompound = tile->placedDice && holds && (*holds)(*tile->placedDice);
        if (heldByCompound) {
            tile->tileValue = 0;
            tile->placedDice.reset();
        } else {
            tile->Reset();
        }
    }
    DicePointHandler::instance->ResetDiceScore();
}

}  // namespace game
