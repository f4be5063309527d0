#!/usr/bin/env bash
# Inside an X session: drags the waiting single die from its spawn spot onto the centre tile of
# the game window WINDOW with real mouse events, as a player does.
#
# Window pixels (540 x 960, origin top-left) of the layout: the camera shows the board's width
# of 5 units across 540 pixels (108 pixels a unit) and stands 0.6 units below the board's centre.
# The spawn spot is at world (0, -3.2): pixel (270, 761). The centre tile is at world (0, 0):
# pixel (270, 415). A lifted compound is drawn 10% of the height (96 pixels) above the pointer.
set -euo pipefail
window=$1
xdotool mousemove --window "$window" 270 761
sleep 0.2
xdotool mousedown 1
for y in 740 700 660 620 580 540 511; do
  xdotool mousemove --window "$window" 270 "$y"
  sleep 0.05
done
sleep 0.4
xdotool mouseup 1
