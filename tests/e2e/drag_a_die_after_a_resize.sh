#!/usr/bin/env bash
# The real window under Xvfb, resized to WIDTH x HEIGHT (xdotool windowsize) once the game has
# started: the first die (seed 1 gives a single die) is then dragged with real mouse events from
# where it is now drawn onto the centre tile, and the saved PNG, taken at the new size, shows that
# tile covered.
#
#   drag_a_die_after_a_resize.sh PROGRAM COUNT_CELLS WORK WIDTH HEIGHT
source "$(dirname "$0")/window_test.sh"
export WIDTH=$4 HEIGHT=$5
require_single_first_die 1
play_in_window '
  xdotool windowsize "$window" "$WIDTH" "$HEIGHT"
  sleep 0.5
  "$HERE/drop_first_die_on_centre_tile.sh" "$window" "$WIDTH" "$HEIGHT"' \
  --seed 1 --capture "$work/drag.png" --quit-after 9
"$count_cells" "$work/drag.png" 2,2
