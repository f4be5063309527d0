#!/usr/bin/env bash
# The real window under Xvfb: the game starts, draws its board and saves a PNG in which all 25
# board cells are found.
source "$(dirname "$0")/window_test.sh"
play_in_window "" --capture "$work/board.png" --quit-after 1
"$count_cells" "$work/board.png"
