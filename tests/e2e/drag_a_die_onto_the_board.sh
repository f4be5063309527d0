#!/usr/bin/env bash
# The real window under Xvfb with real mouse events: the first die (seed 1 gives a single die)
# is dragged from its spawn spot onto the centre tile, and the saved PNG shows that tile covered.
source "$(dirname "$0")/window_test.sh"
require_single_first_die 1
play_in_window '"$HERE/drop_first_die_on_centre_tile.sh" "$window"' \
  --seed 1 --capture "$work/drag.png" --quit-after 8
"$count_cells" "$work/drag.png" 2,2
