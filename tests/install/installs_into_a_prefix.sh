#!/usr/bin/env bash
# cmake --install into a fresh prefix puts the program, its assets, the desktop entry, the icons
# and the AppStream metadata there and nothing else (no tests, no tools); the desktop entry and
# the metadata pass their validators; and the installed program runs from the prefix on the
# installed assets, not on the source tree's.
set -euo pipefail
build=$1 work=$2 id=$3 version=$4 sizes=$5
source "$(dirname "$0")/checks.sh"

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  fail "cmake --install failed: $(cat "$work/install.log")"

expected_files | sort >"$work/expected"
missing=$(while read -r file; do [ -f "$prefix/$file" ] || echo "$file"; done <"$work/expected")
[ -z "$missing" ] || fail "not installed: $missing"
[ -x "$prefix/bin/quonterra" ] || fail "bin/quonterra is not executable"
# Only the program in bin, and nothing outside the program's own folders.
[ "$(ls "$prefix/bin")" = quonterra ] || fail "bin holds more than the program: $(ls "$prefix/bin")"
strays=$(cd "$prefix" && find . -type f | sed 's|^\./||' |
  grep -v -e '^bin/quonterra$' -e '^share/quonterra/' -e "^share/applications/$id.desktop$" \
    -e "^share/metainfo/$id.metainfo.xml$" -e "^share/icons/hicolor/[0-9]*x[0-9]*/apps/$id.png$" ||
  true)
[ -z "$strays" ] || fail "installed files no installation should hold: $strays"
# Every asset of the source tree, byte for byte.
diff -r "$(dirname "$0")/../../assets" "$prefix/share/quonterra" >/dev/null ||
  fail "share/quonterra differs from the assets folder"

# Each icon is a PNG of its size (the width and height of its IHDR chunk).
IFS=';' read -ra icon_sizes <<<"$sizes"
for size in "${icon_sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "$icon is ${width}x${height}, not ${size}x${size}"
done

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
# --no-net: the check is of the file, never of whether a network answers for its links.
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
! grep -qiE 'https?://[^<"]*example\.(org|com|net)' "$metainfo" ||
  fail "the metadata names a placeholder link: $(grep -oiE 'https?://[^<"]*example\.[a-z]+' "$metainfo")"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -qE "^Exec=quonterra( |$)" "$desktop" || fail "the desktop entry does not start bin/quonterra"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metadata does not launch $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the metadata does not list the release $version"

# The installed program: its version, a whole game of the bot, and a scenario that reads the
# installed settings. A link changed in the installed settings.json shows that the program
# read its assets from the prefix.
program="$prefix/bin/quonterra"
"$program" --version | grep -q "$version" || fail "the installed program is not version $version"
"$program" bot --games 1 --seed 3 --data-dir "$work/bot-data" >"$work/bot.log" 2>&1 ||
  fail "the installed program's bot failed: $(cat "$work/bot.log")"
settings="$prefix/share/quonterra/settings.json"
sed -i 's|https://quonterra.example.org/contact|https://installed.example.org/contact|' "$settings"
grep -q installed.example.org "$settings" || fail "the contact link is missing from $settings"
printf 'settings\ncontact\nprint\n' |
  "$program" sim - --data-dir "$work/sim-data" >"$work/sim.out" 2>"$work/sim.err" ||
  fail "the installed program's sim failed: $(cat "$work/sim.err")"
grep -qx "host open-url https://installed.example.org/contact" "$work/sim.out" ||
  fail "the installed program did not read the installed settings: $(cat "$work/sim.out")"
echo "installed and ran from $prefix"
