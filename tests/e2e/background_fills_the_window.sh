#!/usr/bin/env bash
# The real window under Xvfb, resized to WIDTH x HEIGHT once the game has started: its capture
# shows the game's background at every edge, and, once a second copy has taken the focus and
# the pause window opened, the dimming at every edge.
#
#   background_fills_the_window.sh PROGRAM COUNT_CELLS WORK WIDTH HEIGHT FIND_EDGES
source "$(dirname "$0")/window_test.sh"
export WIDTH=$4 HEIGHT=$5
find_edges=$6
play_in_window '
  xdotool windowsize "$window" "$WIDTH" "$HEIGHT"' \
  --seed 1 --capture "$work/board.png" --quit-after 6
"$find_edges" "$work/board.png" plain
rm -rf "$work/data"
play_in_window '
  xdotool windowsize "$window" "$WIDTH" "$HEIGHT"
  sleep 0.5
  "$PROGRAM" play --skip-intro --data-dir "$WORK/other" --quit-after 2 2>/dev/null' \
  --seed 1 --capture "$work/paused.png" --quit-after 10
"$find_edges" "$work/paused.png" dimmed
