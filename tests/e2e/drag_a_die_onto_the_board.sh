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

export PROGRAM=$program WORK=$work HERE=$(dirname "$0")
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  "$PROGRAM" play --seed 1 --data-dir "$WORK/data" --capture "$WORK/drag.png" --quit-after 8 &
  game=$!
  window=$(xdotool search --sync --name "^Quonterra$" | head -n 1)
  # The window opens before the game has drawn its art and started (slower in sanitizer builds).
  sleep 3
  "$HERE/drop_first_die_on_centre_tile.sh" "$window"
  wait "$game"
'
"$count_cells" "$work/drag.png" 2,2
