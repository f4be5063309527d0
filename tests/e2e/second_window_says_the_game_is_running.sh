#!/usr/bin/env bash
# Two real windows under one Xvfb display on one data folder: while the first plays, a second
# copy says on screen (and on stderr) that the game is already running, and exits 2. Its capture
# shows the notice, not the board. A third copy is closed with a real click on its OK button: it
# exits 2 at once, before its --quit-after (which would leave a capture) is reached.
source "$(dirname "$0")/window_test.sh"
xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
  set -euo pipefail
  data=$WORK/data
  "$PROGRAM" play --data-dir "$data" --quit-after 300 &
  first=$!
  trap "kill $first 2>/dev/null; wait $first 2>/dev/null || true" EXIT
  # The lock is taken before the window opens.
  xdotool search --sync --pid "$first" >/dev/null

  status=0
  "$PROGRAM" play --data-dir "$data" --capture "$WORK/notice.png" --quit-after 2 \
    2>"$WORK/second.err" || status=$?
  if [ "$status" -ne 2 ]; then
    echo "the second copy exited $status, not 2" >&2
    exit 1
  fi
  grep -q "already running with the data folder $data" "$WORK/second.err" || {
    echo "the second copy did not say that the game is already running:" >&2
    cat "$WORK/second.err" >&2
    exit 1
  }

  "$PROGRAM" play --data-dir "$data" --capture "$WORK/third.png" --quit-after 120 2>/dev/null &
  third=$!
  window=$(xdotool search --sync --pid "$third" | head -n 1)
  # The window opens before the notice has drawn its art (slower in sanitizer builds). The OK
  # button sits 110 pixels below the centre of the 540 x 960 window.
  sleep 3
  xdotool mousemove --window "$window" 270 590 click 1
  for _ in $(seq 100); do
    kill -0 "$third" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$third" 2>/dev/null; then
    kill "$third"
    echo "the third copy did not close when its OK button was clicked" >&2
    exit 1
  fi
  status=0
  wait "$third" || status=$?
  if [ "$status" -ne 2 ] || [ -e "$WORK/third.png" ]; then
    echo "the third copy exited $status (expected 2), capture left: $(ls "$WORK")" >&2
    exit 1
  fi
'
# The notice has no board: the cell counter exits 1 (2 would mean an unreadable capture).
status=0
"$count_cells" "$work/notice.png" || status=$?
if [ "$status" -ne 1 ]; then
  echo "the second copy's capture is not the notice (count_board_cells exited $status)" >&2
  exit 1
fi
