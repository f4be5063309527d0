// What a scenario's `print` writes: the board, one line of state and the sound effects played
// since the previous print, e.g.
//   board
//   . . 4 . .            (five rows, row 0 first, '.' for an empty tile)
//   state score=0 merges=0 best=0 coins=100 bombs=0 range=1..2 next=1,2 hammer=20 trash=20 over=no
//   sfx 5 9 9
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <rules/Board.hpp>

namespace cli {

// The `board` line and the five rows under it, the value of each tile from valueAt(column, row);
// `quonterra replay` prints its board so too.
template <class ValueAt>
void writeBoard(std::ostream& out, ValueAt valueAt) {
    out << "board\n";
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int column = 0; column < rules::kBoardSize; ++column) {
            const int value = valueAt(column, row);
            out << (column ? " " : "");
            if (value == 0) {
                out << '.';
            } else {
                out << value;
            }
        }
        out << '\n';
    }
}

class StatePrinter {
  public:
    // Starts recording the sound effects the game plays (once the game scene is up).
    void listen();
    // The lines above; clears the recorded sound effects.
    std::string print();

  private:
    std::vector<int> sounds_;
};

}  // namespace cli
