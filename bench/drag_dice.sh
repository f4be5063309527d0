#!/usr/bin/env bash
# Inside an X session: drags the waiting compound from its spawn spot so that its centre lands on
# COLUMN,ROW of the board (column 0 on the left, row 0 at the top, in tiles; a pair of dice side
# by side has its centre half a tile right of its first die: 1.5 puts that die on column 1) of
# the game window WINDOW, 540 x 960 pixels, with real mouse events, as a player does. The layout
# is that of tests/e2e/drop_first_die_on_centre_tile.sh: 108 pixels a tile, the centre tile at
# pixel (270, 415), the spawn spot at (270, 761), a lifted compound drawn 96 pixels above the
# pointer.
set -euo pipefail
window=$1
column=$2
row=$3
read -r spawn_x spawn_y release_x release_y < <(awk -v c="$column" -v r="$row" 'BEGIN {
  w = 540; h = 960; unit = h * 9 / 80
  printf "%d %d %d %d\n", w / 2, h / 2 + 2.6 * unit + 0.5,
    w / 2 + (c - 2) * unit + 0.5, h / 2 + (r - 2 - 0.6) * unit + h / 10 + 0.5
}')
xdotool mousemove --window "$window" "$spawn_x" "$spawn_y"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7; do
  xdotool mousemove --window "$window" $((spawn_x + (release_x - spawn_x) * step / 7)) \
    $((spawn_y + (release_y - spawn_y) * step / 7))
  sleep 0.05
done
sleep 0.4
xdotool mouseup 1
