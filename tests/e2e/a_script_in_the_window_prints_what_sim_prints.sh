#!/usr/bin/env bash
# `play --script` under Xvfb: a script that drops, holds, releases and presses through the pause
# window and the settings prints in the window exactly what `sim` prints for it (without its
# captures, which only a window can take), and its captures show the held pair's drop targets
# and then the dice where they landed.
#
#   a_script_in_the_window_prints_what_sim_prints.sh PROGRAM COUNT_CELLS WORK FIND_DROP_TARGETS
source "$(dirname "$0")/window_test.sh"
find_targets=$4
require_single_first_die 1
cat > "$work/script.scn" <<SCRIPT
drop 2 2
print
hold 1 3
capture $work/held.png
print
release
print
pause
print
resume
settings
print
settings close
tap
print
capture $work/after.png
SCRIPT
grep -v '^capture' "$work/script.scn" > "$work/headless.scn"
"$program" sim --seed 1 "$work/headless.scn" > "$work/sim.out"
xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$program" play --skip-intro --seed 1 --script "$work/script.scn" > "$work/window.out"
if ! diff -u "$work/sim.out" "$work/window.out"; then
  echo "the window printed other lines than sim (above: - sim, + window)" >&2
  exit 1
fi
grep -q 'pause=yes' "$work/window.out"
grep -q 'settings=yes' "$work/window.out"
"$find_targets" "$work/held.png" 1,3 2,3
"$count_cells" "$work/after.png" 2,2 1,3 2,3
