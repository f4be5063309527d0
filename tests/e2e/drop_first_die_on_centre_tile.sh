#!/usr/bin/env bash
# Inside an X session: drags the waiting single die from its spawn spot onto the centre tile of
# the game window WINDOW, WIDTH x HEIGHT pixels (540 x 960 when not given), with real mouse
# events, as a player does.
#
# Window pixels (origin top-left) of the portrait layout, on a window at least as wide as 9:16
# and less than 1.25 times as wide as tall: the camera shows 80/9 units of height (the board's 5
# units across the 9:16 reference), HEIGHT * 9 / 80 pixels a unit (108 at 540 x 960), and stands
# 0.6 units below the board's centre. The spawn spot is at world (0, -3.2), pixel (270, 761) at
# 540 x 960; the centre tile at world (0, 0), pixel (270, 415).
#
# A wider window shows the wide layout: 10.9 x 5.4 units whole around world (2.75, 0), the
# window's centre; the spawn spot at world (5.8, 0), the centre tile 2.75 units left of the
# window's centre.
#
# A lifted compound is drawn 10% of the height (96 pixels at 540 x 960) above the pointer.
set -euo pipefail
window=$1
width=${2:-540}
height=${3:-960}
read -r spawn_x spawn_y x release_y < <(awk -v w="$width" -v h="$height" 'BEGIN {
  if (w >= 1.25 * h) {
    unit = (w / 10.9 < h / 5.4) ? w / 10.9 : h / 5.4
    printf "%d %d %d %d\n", w / 2 + 3.05 * unit + 0.5, h / 2 + 0.5, w / 2 - 2.75 * unit + 0.5,
           h / 2 + h / 10 + 0.5
  } else {
    unit = h * 9 / 80
    printf "%d %d %d %d\n", w / 2, h / 2 + 2.6 * unit + 0.5, w / 2,
           h / 2 - 0.6 * unit + h / 10 + 0.5
  }
}')
xdotool mousemove --window "$window" "$spawn_x" "$spawn_y"
sleep 0.2
xdotool mousedown 1
# The press is taken in a frame of its own, where it began, before the drag moves.
sleep 0.2
for step in 1 2 3 4 5 6 7; do
  xdotool mousemove --window "$window" $((spawn_x + (x - spawn_x) * step / 7)) \
    $((spawn_y + (release_y - spawn_y) * step / 7))
  sleep 0.05
done
sleep 0.4
xdotool mouseup 1
