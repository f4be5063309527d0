#!/usr/bin/env bash
# The real window under Xvfb with real mouse events: the first die is dragged onto the centre
# tile, the hammer button is pressed and then the die (each a quick click); the saved PNG shows
# the whole board free again and the stored coins are lower by the hammer's price.
source "$(dirname "$0")/window_test.sh"
# The hammer button sits 70 pixels above the bottom edge of the 540 x 960 window, 130 right of
# the centre; the centre tile is at pixel (270, 415).
play_in_window '
  "$HERE/drop_first_die_on_centre_tile.sh" "$window"
  sleep 2
  xdotool mousemove --window "$window" 400 890 click 1
  sleep 1
  xdotool mousemove --window "$window" 270 415 click 1' \
  --seed 1 --capture "$work/hammer.png" --quit-after 10
"$count_cells" "$work/hammer.png"
grep -q '"SPECIALPOINTS": *80' "$work/data/prefs.json" || {
  echo "expected 80 coins stored after one hammer use:" >&2
  cat "$work/data/prefs.json" >&2
  exit 1
}
