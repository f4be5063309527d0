#!/usr/bin/env bash
# The real window under Xvfb: the game starts, draws its board and saves a PNG in which all 25
# board cells are found.
set -euo pipefail
program=$1
count_cells=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$program" play --data-dir "$work/data" --capture "$work/board.png" --quit-after 1
"$count_cells" "$work/board.png"
