# Sourced by the window tests, with their arguments PROGRAM COUNT_CELLS WORK: starts with a fresh
# WORK folder and offers the steps the tests share.
set -euo pipefail
program=$1
count_cells=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
export PROGRAM=$program WORK=$work HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Fails unless the game started with `--seed SEED` waits with a single die.
require_single_first_die() {
  if ! echo print | "$program" sim --seed "$1" - | grep -qE 'next=[1-7] '; then
    echo "seed $1 no longer starts with a single die; pick another seed for this test" >&2
    exit 1
  fi
}

# play_in_window STEPS ARGUMENTS...: runs `play --skip-intro ARGUMENTS...` (straight into the
# game scene, without the start-up screens) with a data folder in WORK on a new
# X display of SCREEN pixels (1080x1920 unless set; no window manager: the window sits at 0,0,
# and neither it nor the pointer reaches past the display). When STEPS is not empty, these shell
# commands run once the window is open and the first game has started, with the window's id in
# $window; the game is then left to reach its --quit-after.
play_in_window() {
  local steps=$1
  shift
  STEPS=$steps xvfb-run -a -s "-screen 0 ${SCREEN:-1080x1920}x24" bash -c '
    set -euo pipefail
    "$PROGRAM" play --skip-intro --data-dir "$WORK/data" "$@" &
    game=$!
    if [ -n "$STEPS" ]; then
      window=$(xdotool search --sync --name "^Quonterra$" | head -n 1)
      # The window opens before the game has drawn its art and started (slower in sanitizer
      # builds).
      sleep 3
      eval "$STEPS"
    fi
    wait "$game"
  ' play_in_window "$@"
}
