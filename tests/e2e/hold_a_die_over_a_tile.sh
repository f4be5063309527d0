#!/usr/bin/env bash
# Inside an X session: grabs the waiting compound of the game window WINDOW (540 x 960) at its
# spawn spot and drags it, with real mouse events, until its centre stands DX world units right
# of the centre of tile (COLUMN, ROW); the button stays pressed (the compound stays held).
# A pair's first die is its left one, 0.45 units left of the centre: DX 0.45 puts it on the tile.
#
# Window pixels as in drop_first_die_on_centre_tile.sh: 108 pixels a unit, the centre tile at
# pixel (270, 415), tiles 0.9 units apart, the spawn spot at (270, 761), the compound drawn 96
# pixels above the pointer once lifted.
#
#   hold_a_die_over_a_tile.sh WINDOW COLUMN ROW [DX]
set -euo pipefail
window=$1
read -r spawn_x spawn_y x y < <(awk -v c="$2" -v r="$3" -v dx="${4:-0}" 'BEGIN {
  unit = 108
  printf "%d %d %d %d\n", 270, 761, 270 + ((c - 2) * 0.9 + dx) * unit + 0.5,
         415 + (r - 2) * 0.9 * unit + 96 + 0.5
}')
xdotool mousemove --window "$window" "$spawn_x" "$spawn_y"
sleep 0.2
xdotool mousedown 1
for step in 1 2 3 4 5 6 7; do
  xdotool mousemove --window "$window" $((spawn_x + (x - spawn_x) * step / 7)) \
    $((spawn_y + (y - spawn_y) * step / 7))
  sleep 0.05
done
