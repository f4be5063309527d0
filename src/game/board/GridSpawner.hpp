// Builds the 5 x 5 board once per scene by cloning the template tile placed at the top-left
// corner, and empties it at every restart.
#pragma once

#include <engine/core/Component.hpp>
#include <engine/core/Instance.hpp>
#include <game/board/GridTile.hpp>
#include <game/board/TilePosition.hpp>

namespace game {

class GridSpawner : public engine::ComponentOf<GridSpawner> {
  public:
    static inline engine::Instance<GridSpawner> instance;

    static constexpr int GridRows = kBoardSize;
    static constexpr int GridCollumns = kBoardSize;
    engine::Ref<GridTile> firstTile;  // the template tile during the build

    void awake() override { instance.claim(this); }

    // Builds the board; the spacing is GameManager::gridTileDistanceOffset (`distance` is not
    // used). The template tile is deactivated and destroyed.
    void SpawnGridByDuplicatingFirstTile(GridTile& firstTileElement, float distance = 0.0f);
    void CreateRowsByFirstElement();
    void CreateTileElementsFromRows();

    // Empties every tile. Dice that the waiting compound still holds are left alive (the restart
    // discards them right after); every other die is destroyed. Narrows the value range.
    static void ClearGrid();
};

}  // namespace game
