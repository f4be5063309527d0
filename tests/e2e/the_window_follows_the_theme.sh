#!/usr/bin/env bash
# The real window under Xvfb in each look: --theme dark and --theme light draw the board's cells
# in their palette's colour. Without the flag the window follows the desktop: light with no
# session bus, dark on a session bus whose desktop portal says the desktop prefers dark, where
# --theme light still wins.
#
#   the_window_follows_the_theme.sh PROGRAM COUNT_CELLS WORK FAKE_PORTAL
source "$(dirname "$0")/window_test.sh"
fake_portal=$4
# Nothing of the desktop the tests run on reaches the game: no session bus, an empty runtime
# folder.
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

look() {
  rm -rf "$work/data"
  play_in_window "" --capture "$work/$1.png" --quit-after 1 "${@:2}"
}
look dark --theme dark
"$count_cells" --dark "$work/dark.png"
look light --theme light
"$count_cells" "$work/light.png"
look no-bus
"$count_cells" "$work/no-bus.png"

# A session bus of the test's own, with a portal that says dark.
export -f look play_in_window
export FAKE_PORTAL=$fake_portal COUNT_CELLS=$count_cells
dbus-run-session -- bash -c '
  set -euo pipefail
  "$FAKE_PORTAL" 1 >"$WORK/portal.out" &
  portal=$!
  trap "kill $portal" EXIT
  for _ in $(seq 50); do
    grep -q ready "$WORK/portal.out" && break
    sleep 0.1
  done
  grep -q ready "$WORK/portal.out" || { echo "the fake portal did not start" >&2; exit 1; }
  work=$WORK
  look portal-dark
  "$COUNT_CELLS" --dark "$WORK/portal-dark.png"
  look portal-light-flag --theme light
  "$COUNT_CELLS" "$WORK/portal-light-flag.png"
'
