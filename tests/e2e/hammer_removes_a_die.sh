#!/usr/bin/env bash
# The real window under Xvfb with real mouse events: the first die is dragged onto the centre
# tile, the hammer button is pressed and then the die (each a quick click); the saved PNG shows
# the whole board free again and the stored coins are lower by the hammer's price.
set -euo pipefail
program=$1
count_cells=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

# The hammer button sits 70 pixels above the bottom edge of the 540 x 960 window, 130 right of
# the centre; the centre tile is at pixel (270, 415).
export PROGRAM=$program WORK=$work HERE=$(dirname "$0")
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  "$PROGRAM" play --seed 1 --data-dir "$WORK/data" --capture "$WORK/hammer.png" --quit-after 10 &
  game=$!
  window=$(xdotool search --sync --name "^Quonterra$" | head -n 1)
  # The window opens before the game has drawn its art and started (slower in sanitizer builds).
  sleep 3
  "$HERE/drop_first_die_on_centre_tile.sh" "$window"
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
