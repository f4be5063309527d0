#!/usr/bin/env bash
# Three runs in turn on one bare X display (no window manager) with the pointer inside where the
# window opens: the focus the window is given as it opens is no player's switch away, so each
# capture shows the board, not the pause window over it.
source "$(dirname "$0")/window_test.sh"
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  set -euo pipefail
  xdotool mousemove 100 100
  for run in 1 2 3; do
    rm -rf "$WORK/data"
    "$PROGRAM" play --skip-intro --data-dir "$WORK/data" --capture "$WORK/run$run.png" \
      --quit-after 3 2>/dev/null
  done
'
for run in 1 2 3; do
  "$count_cells" "$work/run$run.png" || {
    echo "run $run opened paused or without its board" >&2
    exit 1
  }
done
