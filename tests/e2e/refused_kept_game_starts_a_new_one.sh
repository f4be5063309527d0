#!/usr/bin/env bash
# The real window on a data folder whose game.json no play reaches (the top value's step up, 8,
# lying on the board): the file is set aside with a line in the log and a new game starts, which
# the next window resumes, setting nothing more aside.
source "$(dirname "$0")/window_test.sh"
mkdir -p "$work/data"
kept='{"board":[[8,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0]],"bombs":0,"hammerPrice":20,"highestValue":2,"lastDrawn":2,"lowestValue":1,"merges":0,"score":0,"topValue":7,"trashPrice":20,"turn":0,"version":1,"waiting":[1,2]}'
printf '%s\n' "$kept" >"$work/data/game.json"

play_in_window "" --quit-after 1 2>"$work/first.err"
grep -q "cannot resume the game kept in $work/data/game.json: the tile at column 0, row 0 is 8" \
  "$work/first.err" || { echo "the refusal was not logged:" >&2; cat "$work/first.err" >&2; exit 1; }
aside=("$work"/data/game.json.broken-*)
if [ "${#aside[@]}" -ne 1 ] || [ "$(cat "${aside[0]}")" != "$kept" ]; then
  echo "the refused file was not kept aside as it was: ${aside[*]}" >&2
  exit 1
fi
[ -f "$work/data/game.json" ] || { echo "the new game was not kept" >&2; exit 1; }

play_in_window "" --quit-after 1 2>"$work/second.err"
grep -q "resumed the game kept in" "$work/second.err" ||
  { echo "the next window did not resume the new game:" >&2; cat "$work/second.err" >&2; exit 1; }
aside=("$work"/data/game.json.broken-*)
[ "${#aside[@]}" -eq 1 ] || { echo "the next window set aside a file again" >&2; exit 1; }
