#!/usr/bin/env bash
# The real window under Xvfb with real key presses: the arrows move the cursor from the centre to
# the tile one up and one left, Enter drops the first die there (seed 1 gives a single die), and
# the saved PNG shows that tile covered.
source "$(dirname "$0")/window_test.sh"
require_single_first_die 1
play_in_window '
  xdotool key --window "$window" Left
  xdotool key --window "$window" Up
  xdotool key --window "$window" Return' \
  --seed 1 --capture "$work/keys.png" --quit-after 8
"$count_cells" "$work/keys.png" 1,1
