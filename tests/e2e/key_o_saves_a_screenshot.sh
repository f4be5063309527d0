#!/usr/bin/env bash
# The real window under Xvfb: key O saves what the window shows as ScreenShotN.png (N from 0 to
# 999) in the data folder, a whole PNG of the board. The desktop share's copy into the pictures
# folder is covered by the engine's unit tests (DesktopShareTest).
source "$(dirname "$0")/window_test.sh"
export HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
play_in_window '
  xdotool key --window "$window" o' \
  --seed 1 --quit-after 6
shots=("$work"/data/ScreenShot*.png)
if [ "${#shots[@]}" -ne 1 ] || [ ! -f "${shots[0]}" ]; then
  echo "expected one ScreenShotN.png in the data folder, found:" >&2
  ls -la "$work/data" >&2
  exit 1
fi
[[ "$(basename "${shots[0]}")" =~ ^ScreenShot([0-9]|[1-9][0-9]|[1-9][0-9][0-9])\.png$ ]] || {
  echo "unexpected capture name ${shots[0]}" >&2
  exit 1
}
"$count_cells" "${shots[0]}"
