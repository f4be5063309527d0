#!/usr/bin/env bash
# Two real windows under one Xvfb display: while the first plays, a second copy (on a data folder
# of its own) opens and takes the focus. The first one's capture then shows the pause window
# dimming the board, not the board.
source "$(dirname "$0")/window_test.sh"
play_in_window '
  "$PROGRAM" play --skip-intro --data-dir "$WORK/other" --quit-after 2 2>/dev/null' \
  --seed 1 --capture "$work/away.png" --quit-after 10
status=0
"$count_cells" "$work/away.png" || status=$?
if [ "$status" -ne 1 ]; then
  echo "the board still shows after the window lost the focus (count_board_cells exited $status)" >&2
  exit 1
fi
