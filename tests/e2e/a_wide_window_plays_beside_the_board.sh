#!/usr/bin/env bash
# The real window under Xvfb, resized to 1600 x 600 once the game has started: it shows the wide
# layout, with the whole board; the first die (seed 1 gives a single die) is dragged from its
# spot beside the board onto the centre tile; the gear, beside the board, opens the settings,
# whose dimming reaches every edge of the window; and resized back to 540 x 960, the portrait
# layout shows the board with the die still on it.
#
#   a_wide_window_plays_beside_the_board.sh PROGRAM COUNT_CELLS WORK FIND_EDGES
source "$(dirname "$0")/window_test.sh"
find_edges=$4
SCREEN=1600x1920
require_single_first_die 1
# The gear in the wide layout: 90 reference pixels right of the window's centre and 400 up, at
# 600 / 1080 pixels a reference pixel.
play_in_window '
  xdotool windowsize "$window" 1600 600
  sleep 0.5' \
  --seed 1 --capture "$work/wide.png" --quit-after 6
"$count_cells" "$work/wide.png"
rm -rf "$work/data"
play_in_window '
  xdotool windowsize "$window" 1600 600
  sleep 0.5
  "$HERE/drop_first_die_on_centre_tile.sh" "$window" 1600 600' \
  --seed 1 --capture "$work/dropped.png" --quit-after 9
"$count_cells" "$work/dropped.png" 2,2
rm -rf "$work/data"
play_in_window '
  xdotool windowsize "$window" 1600 600
  sleep 0.5
  xdotool mousemove --window "$window" 850 78
  sleep 0.2
  xdotool click 1' \
  --seed 1 --capture "$work/settings.png" --quit-after 7
"$find_edges" "$work/settings.png" dimmed
rm -rf "$work/data"
play_in_window '
  xdotool windowsize "$window" 1600 600
  sleep 0.5
  "$HERE/drop_first_die_on_centre_tile.sh" "$window" 1600 600
  sleep 1.5
  xdotool windowsize "$window" 540 960
  sleep 0.5' \
  --seed 1 --capture "$work/back.png" --quit-after 11
"$count_cells" "$work/back.png" 2,2
