/*
 * Plays the board from the keyboard through a cursor that holds a column and a row. Each update
 * lets a pointer press hide the cursor, then, unless play is halted or the hammer is active,
 * applies arrows, turn and drop, and finally moves the highlight onto the cursor's tile.
 */
#include <algorithm>

#include <engine/app/Engine.hpp>
#include <game/board/GameManager.hpp>
#include <game/board/GridRow.hpp>
#include <game/board/GridRowsContainer.hpp>
#include <game/board/GridTile.hpp>
#include <game/dice/KeyboardPlay.hpp>
#include <game/progress/InGameGUI.hpp>
#include <game/screens/PauseTriggers.hpp>

namespace game {

namespace {

constexpr engine::Key kArrows[] = {engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                   engine::Key::Down};

// Gives null when the manager, container, row or tile is missing, but does not check the range:
// `at` must lie within 0 to kBoardSize - 1.
const GridTile* tileAt(TilePosition at) {
    if (!GameManager::instance || !GameManager::instance->gridRowsContainer) {
        return nullptr;
    }
    const GridRow* row =
        GameManager::instance->gridRowsContainer->gridRows[static_cast<std::size_t>(at.row)].get();
    return row ? row->tiles[static_cast<std::size_t>(at.column)].get() : nullptr;
}

}  // namespace

TilePosition stepCursor(TilePosition at, engine::Key key) {
    switch (key) {
        case engine::Key::Left:
            --at.column;
            break;
        case engine::Key::Right:
            ++at.column;
            break;
        case engine::Key::Up:
            --at.row;
            break;
        case engine::Key::Down:
            ++at.row;
            break;
        default:
            break;
    }
    // Steps past an edge stay on it: Left from column 0 gives -1, which becomes 0 again. Rows
    // count downwards, so Up lowers the row.
    return {std::clamp(at.column, 0, kBoardSize - 1), std::clamp(at.row, 0, kBoardSize - 1)};
}

void KeyboardPlay::update() {
    const engine::Input& input = engine::Engine::current().input();
    if (input.pointerDown()) {
        showCursor(false);
    }
    const bool hammerMode = InGameGUI::instance && InGameGUI::instance->useHammer;
    if (!boardInPlay() || hammerMode) {
        return;
    }
    for (const engine::Key arrow : kArrows) {
        if (input.keyDown(arrow)) {
            cursor = stepCursor(cursor, arrow);
            showCursor(true);
        }
    }
    if (input.keyDown(engine::Key::Space) && compound) {
        compound->turn();
    }
    if (input.keyDown(engine::Key::Enter)) {
        const GridTile* tile = tileAt(cursor);
        // The first Enter only reveals a hidden cursor, so a die is not dropped on a tile the
        // player has not seen marked.
        if (!shown_) {
            showCursor(true);
        } else if (compound && tile) {
            compound->dropAt(tile->transform().position());
        }
    }
    if (shown_) {
        placeHighlight();
    }
}

void KeyboardPlay::showCursor(bool shown) {
    shown_ = shown;
    if (highlight && highlight->activeSelf() != shown) {
        highlight->setActive(shown);
    }
}

void KeyboardPlay::placeHighlight() const {
    const GridTile* tile = tileAt(cursor);
    if (highlight && tile) {
        const glm::vec3 at = tile->transform().position();
        // Only x and y follow the tile; the highlight keeps its own depth.
        highlight->transform().setPosition({at.x, at.y, highlight->transform().position().z});
    }
}

}  // namespace game
