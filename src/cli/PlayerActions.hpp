// A player's actions on the running game, each made through real pointer input on what the
// player sees: dragging the compound or the bomb, taps, and the buttons of the display and the
// popups. Each action runs the game until it is at rest again, except beginDrop, holdDrop and
// release.
#pragma once

namespace cli {

class FrameRunner;
class PointerInput;

class PlayerActions {
  public:
    PlayerActions(FrameRunner& frames, PointerInput& pointer)
        : frames_(&frames), pointer_(&pointer) {}

    // Drags the compound so that its first die rests (dx, dy) world units from the centre of
    // tile (column, row), and releases it there.
    void drop(int column, int row, float dx = 0.0f, float dy = 0.0f);
    // The same drag and release, returning as soon as the pointer is released (the drop and
    // its cascade, or the flight back, are then under way).
    void beginDrop(int column, int row, float dx = 0.0f, float dy = 0.0f);
    // The same drag, still held there: the compound hangs over the board until release().
    void holdDrop(int column, int row, float dx = 0.0f, float dy = 0.0f);
    // Lets go of a held drag (the drop or the flight back is then under way); a DriverError when
    // none is held.
    void release();
    // A drag held by holdDrop and not yet released.
    bool holding() const { return holding_; }
    // Presses and releases on the compound where it rests (a pair turns).
    void tap();
    // Presses and releases on the centre of a tile.
    void tapTile(int column, int row);
    // The hammer button, then the tile whose die it should remove.
    void hammer(int column, int row);
    // The hammer button alone (hammer mode begins, when the game allows it).
    void pressHammer();
    void trash();
    // Drags the bomb over row `row` (at the board's middle column) and releases it there.
    void bomb(int row);
    // The pause button; the pause window's resume.
    void pause();
    void resume();
    // A new game: the game-over popup's restart on a finished game, else the pause window's
    // restart (pausing first when the window is not open).
    void restart();

  private:
    FrameRunner* frames_;
    PointerInput* pointer_;
    bool holding_ = false;
};

}  // namespace cli
