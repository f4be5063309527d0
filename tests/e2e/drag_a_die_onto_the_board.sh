#!/usr/bin/env bash
# The real window under Xvfb with real mouse events: the first die (seed 1 gives a single die)
# is dragged from its spawn spot onto the centre tile, and the saved PNG shows that tile covered.
set -euo pipefail
program=$1
count_cells=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

if ! echo print | "$program" sim --seed 1 - | grep -qE 'next=[1-7] '; then
  echo "seed 1 no longer starts with a single die; pick another seed for this test" >&2
  exit 1
fi

# Window pixels (540 x 960, origin top-left) of the layout: the camera shows the board's width
# of 5 units across 540 pixels (108 pixels a unit) and stands 0.6 units below the board's centre.
# The spawn spot is at world (0, -3.2): pixel (270, 761). The centre tile is at world (0, 0):
# pixel (270, 415). A lifted compound is drawn 10% of the height (96 pixels) above the pointer.
export PROGRAM=$program WORK=$work
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  "$PROGRAM" play --seed 1 --data-dir "$WORK/data" --capture "$WORK/drag.png" --quit-after 8 &
  game=$!
  window=$(xdotool search --sync --name "^Quonterra$" | head -n 1)
  # The window opens before the game has drawn its art and started (slower in sanitizer builds).
  sleep 3
  xdotool mousemove --window "$window" 270 761
  sleep 0.2
  xdotool mousedown 1
  for y in 740 700 660 620 580 540 511; do
    xdotool mousemove --window "$window" 270 "$y"
    sleep 0.05
  done
  sleep 0.4
  xdotool mouseup 1
  wait "$game"
'
"$count_cells" "$work/drag.png" 2,2
