# Inside an X session: drags the waiting compound of the game window WINDOW (540 x 960 pixels)
# with real mouse events every half second for SECONDS seconds, as a player who keeps trying
# places: each drag lifts it from its spawn spot, sweeps it up across the board and back down,
# and lets it go just above the spawn spot, well below the board, so that the drop is refused and
# it settles home. The board never changes, so the game never ends however long this runs. The
# layout is that of drag_dice.sh: the spawn spot at pixel (270, 761), the board between y 175
# and 655, a lifted compound drawn 96 pixels above the pointer (let go at y 840, it is drawn at
# 744).
#
#   keep_dragging.sh WINDOW SECONDS
set -euo pipefail
[ $# -eq 2 ] && [[ $2 =~ ^[0-9]+(\.[0-9]+)?$ ]] || {
  echo "usage: keep_dragging.sh WINDOW SECONDS" >&2
  exit 2
}
window=$1
period=500000000
start=$(date +%s%N)
end=$((start + $(awk -v d="$2" 'BEGIN { printf "%.0f\n", d * 1e9 }')))
drag=(mousemove --window "$window" 270 761 mousedown 1)
for point in "270 700" "240 600" "200 480" "260 380" "340 460" "360 580" "320 700" "290 800" \
  "270 840"; do
  # shellcheck disable=SC2206
  drag+=(sleep 0.03 mousemove --window "$window" $point)
done
# The compound trails the pointer: it is let go once it has caught up, below the board.
drag+=(sleep 0.1 mouseup 1)
for ((tick = start; tick < end; tick += period)); do
  now=$(date +%s%N)
  if [ "$now" -lt "$tick" ]; then
    sleep "$(awk -v n=$((tick - now)) 'BEGIN { printf "%.3f\n", n / 1e9 }')"
  fi
  xdotool "${drag[@]}"
done
