#!/usr/bin/env bash
# The real window under Xvfb with real mouse and key events: the first die is dragged onto the
# centre tile; hammer mode is then left once by its cancel button and once by Escape. The saved
# PNG shows the die still on its tile and no pause window, and no coins were spent.
source "$(dirname "$0")/window_test.sh"
# At 540 x 960 the hammer button is at pixel (400, 890); the cancel button sits over the board's
# right edge, just above it, at pixel (479, 131).
play_in_window '
  "$HERE/drop_first_die_on_centre_tile.sh" "$window"
  sleep 2
  xdotool mousemove --window "$window" 400 890 click 1
  sleep 1
  xdotool mousemove --window "$window" 479 131 click 1
  sleep 1
  xdotool mousemove --window "$window" 400 890 click 1
  sleep 1
  xdotool key --window "$window" Escape' \
  --seed 1 --capture "$work/cancelled.png" --quit-after 12
"$count_cells" "$work/cancelled.png" 2,2
# A spend stores the coins; none stored, or the 100 of a first start, means none was spent.
if grep -q '"SPECIALPOINTS"' "$work/data/prefs.json" &&
  ! grep -q '"SPECIALPOINTS": *100[,}]' "$work/data/prefs.json"; then
  echo "expected the 100 coins of a first start to stay:" >&2
  cat "$work/data/prefs.json" >&2
  exit 1
fi
