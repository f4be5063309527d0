#!/usr/bin/env bash
# The real window under Xvfb, started as a player starts it: captures at chosen times of the
# start-up show the splash's logo (no bar), then the loading bar under the logo, then the board of
# the first game with every cell free.
#
#   start_up_shows_the_splash_the_loading_bar_and_the_board.sh PROGRAM COUNT_CELLS WORK FIND_SCREEN
#
# The times hold for a logo movie of up to 2 s: the splash lasts 2 s (fading in to 1 s); the
# loading screen then shows its bar, and the loading overlay in the game scene shows its own bar
# from 0.5 s to 3 s after the game scene starts; the board shows 5 s after that.
source "$(dirname "$0")/window_test.sh"
find_screen=$4
for capture in splash:1.5 bar:5.2 board:12; do
  name=${capture%%:*}
  STEPS_AT=${capture#*:}
  rm -rf "$work/data"
  STEPS_AT=$STEPS_AT NAME=$name xvfb-run -a -s "-screen 0 1080x1920x24" bash -c '
    "$PROGRAM" play --data-dir "$WORK/data" --capture "$WORK/$NAME.png" --quit-after "$STEPS_AT"
  '
done
"$find_screen" "$work/splash.png" splash
"$find_screen" "$work/bar.png" bar
"$count_cells" "$work/board.png"
