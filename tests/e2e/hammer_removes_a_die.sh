#!/usr/bin/env bash
# The real window under Xvfb with real mouse events: the first die is dragged onto the centre
# tile, the hammer button is pressed and then the die; the saved PNG shows the whole board free
# again and the stored coins are lower by the hammer's price.
set -euo pipefail
program=$1
count_cells=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

# Window pixels (540 x 960, origin top-left), as in drag_a_die_onto_the_board.sh; the hammer
# button sits 70 pixels above the bottom edge, 130 right of the centre.
export PROGRAM=$program WORK=$work
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  "$PROGRAM" play --seed 1 --data-dir "$WORK/data" --capture "$WORK/hammer.png" --quit-after 10 &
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
  sleep 2
  xdotool mousemove --window "$window" 400 890 click 1
  sleep 1
  xdotool mousemove --window "$window" 270 415 click 1
  wait "$game"
'
"$count_cells" "$work/hammer.png"
grep -q '"SPECIALPOINTS": *80' "$work/data/prefs.json" || {
  echo "expected 80 coins stored after one hammer use:" >&2
  cat "$work/data/prefs.json" >&2
  exit 1
}
