/*
 * Polls the input once per frame and handles it in a fixed order: pointer, arrows, turn, drop. The
 * highlights are placed last, so they show the cursor and the pair's shape as this frame's keys
 * left them.
 */
#include <algorithm>

#include <engine/app/Engine.hpp>
#include <game/board/BoardTiles.hpp>
#include <game/compound/KeyboardPlay.hpp>

namespace game {

namespace {

constexpr engine::Key kArrows[] = {engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                   engine::Key::Down};

}  // namespace

// Rows count downwards, so Up lowers the row. The clamp holds the cursor at an edge: Left at
// column 0 gives -1, which becomes 0 again.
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
    return {std::clamp(at.column, 0, kBoardSize - 1), std::clamp(at.row, 0, kBoardSize - 1)};
}

void KeyboardPlay::update() {
    const engine::Input& input = engine::Engine::current().input();
    // Comes before the checks below, so a press hides the cursor even while the keys are ignored.
    if (input.pointerDown()) {
        showCursor(false);
    }
    const bool inPlay = boardInPlay && boardInPlay();
    if (!inPlay || (hammerMode && hammerMode())) {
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
        const GridTile* tile = BoardTiles::at(cursor);
        if (!shown_) {
            showCursor(true);
        } else if (compound && tile) {
            // The compound takes a world point, so the tile's centre stands in for the place of a
            // release.
            compound->dropAt(tile->transform().position());
        }
    }
    if (shown_) {
        placeHighlight();
    }
}

namespace {

// Calls setActive only on a change, since placeSecondHighlight runs this every frame the cursor is
// shown.
void show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->setActive(shown);
    }
}

void placeOver(const engine::Ref<engine::GameObject>& object, const GridTile* tile) {
    if (object && tile) {
        const glm::vec3 at = tile->transform().position();
        // Keeps the highlight's own depth, so its layering does not depend on the tile's.
        object->transform().setPosition({at.x, at.y, object->transform().position().z});
    }
}

}  // namespace

void KeyboardPlay::showCursor(bool shown) {
    shown_ = shown;
    show(highlight, shown);
    if (!shown) {
        show(pairHighlight, false);
    }
}

void KeyboardPlay::placeHighlight() const {
    placeOver(highlight, BoardTiles::at(cursor));
    placeSecondHighlight();
}

void KeyboardPlay::placeSecondHighlight() const {
    const std::optional<rules::DropTiles> drop =
        compound ? compound->dropTilesAt(cursor) : std::nullopt;
    // tiles[0] is under the cursor and tiles[1] is the other one. A single die or a refused drop
    // gives no second tile, which hides the frame.
    const GridTile* second = drop && drop->count == 2 ? BoardTiles::at(drop->tiles[1]) : nullptr;
    placeOver(pairHighlight, second);
    show(pairHighlight, second != nullptr);
}

}  // namespace game
