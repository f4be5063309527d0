#!/usr/bin/env bash
# The real window under Xvfb with real mouse events, captured while the compound is still held:
# the first die (seed 1 gives a single die) held over the empty centre tile lights that tile;
# after it is dropped there, the next compound (a pair) held with its first die on that full tile
# lights nothing, and held over two empty tiles lights both.
#
#   a_held_die_shows_where_it_lands.sh PROGRAM COUNT_CELLS WORK FIND_DROP_TARGETS
source "$(dirname "$0")/window_test.sh"
find_targets=$4
require_single_first_die 1
if ! printf 'drop 2 2\nprint\n' | "$program" sim --seed 1 - | grep -qE 'next=[1-7],[1-7] '; then
  echo "seed 1 no longer follows its first die with a pair; pick another seed for this test" >&2
  exit 1
fi
play_in_window '"$HERE/hold_a_die_over_a_tile.sh" "$window" 2 2' \
  --seed 1 --capture "$work/single.png" --quit-after 7
"$find_targets" "$work/single.png" 2,2
play_in_window '
  "$HERE/drop_first_die_on_centre_tile.sh" "$window"
  sleep 1.5
  "$HERE/hold_a_die_over_a_tile.sh" "$window" 2 2 0.45' \
  --seed 1 --capture "$work/refused.png" --quit-after 8
"$find_targets" "$work/refused.png"
play_in_window '
  "$HERE/drop_first_die_on_centre_tile.sh" "$window"
  sleep 1.5
  "$HERE/hold_a_die_over_a_tile.sh" "$window" 1 3 0.45' \
  --seed 1 --capture "$work/pair.png" --quit-after 8
"$find_targets" "$work/pair.png" 1,3 2,3
