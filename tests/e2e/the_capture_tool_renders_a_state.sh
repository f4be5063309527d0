#!/usr/bin/env bash
# scripts/captures, kept from rotting: one state at one size and language renders its picture
# under the name the contact sheet lists it by, and the picture shows what the state's script
# holds (a die held over tile 1,1 lights that tile), in the look asked for.
#
#   the_capture_tool_renders_a_state.sh PROGRAM COUNT_CELLS WORK FIND_DROP_TARGETS
source "$(dirname "$0")/window_test.sh"
find_targets=$4
"$HERE/../../scripts/captures" --program "$program" --out "$work/out" --sizes 540x960 \
  --langs English --themes light --states drag-empty --jobs 1 > "$work/log"
pictures=("$work"/out/540x960-English-light-drag-empty.png)
if [ ${#pictures[@]} -ne 1 ] || [ ! -f "${pictures[0]}" ]; then
  echo "the tool wrote no single picture of the state:" >&2
  ls "$work/out" >&2
  exit 1
fi
grep -q "$(basename "${pictures[0]}")" "$work/out/index.html"
"$find_targets" "${pictures[0]}" 1,1
# The theme reaches a script played in the window: the board in the dark look's colours.
"$HERE/../../scripts/captures" --program "$program" --out "$work/dark" --sizes 540x960 \
  --langs English --themes dark --states board --jobs 1 >> "$work/log"
"$count_cells" --dark "$work/dark/540x960-English-dark-board.png" 1,0 3,0 0,1 2,1 4,1 1,2 3,2 \
  0,3 3,3 4,3 1,4 3,4
