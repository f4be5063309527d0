#!/usr/bin/env bash
# cpack makes the .deb: package quonterra in section games, with a maintainer and a description,
# its linked libraries declared by dpkg-shlibdeps and FFmpeg's libraries (opened at run time for
# the logo movie) recommended; it holds the program under /usr with its assets, desktop entry,
# icons and metadata, and the packed program runs. The package is never installed here.
set -euo pipefail
build=$1 work=$2 id=$3 version=$4 sizes=$5
source "$(dirname "$0")/checks.sh"

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/quonterra_"$version"_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no quonterra_${version}_*.deb"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quonterra ] || fail "the package is named '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "the package is version '$(field Version)'"
[ "$(field Section)" = games ] || fail "the package's section is '$(field Section)'"
[[ "$(field Maintainer)" == *@* ]] || fail "the package has no maintainer address"
[ -n "$(field Description)" ] || fail "the package has no description"
[[ "$(field Homepage)" != *example.* ]] || fail "the package names a placeholder homepage: $(field Homepage)"
# The package names of a relationship field, one a line, without their versions.
names() { field "$1" | tr ',|' '\n\n' | awk 'NF {print $1}'; }
for library in libc6 libstdc++6 libglfw3 libopenal1 libegl1 libglib2.0-0; do
  names Depends | grep -qxF "$library" || fail "Depends lacks $library: $(field Depends)"
done
for library in libavformat libavcodec libswscale libswresample libavutil; do
  names Recommends | grep -qx "$library[0-9]*" ||
    fail "Recommends lacks $library: $(field Recommends)"
done

dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./usr/||' | sort >"$work/contents"
expected_files | sort >"$work/expected"
missing=$(comm -23 "$work/expected" "$work/contents")
[ -z "$missing" ] || fail "the package lacks: $missing"

dpkg-deb --extract "$deb" "$work/root"
"$work/root/usr/bin/quonterra" --version | grep -q "$version" ||
  fail "the packed program does not run"
echo "$deb: Depends: $(field Depends); Recommends: $(field Recommends)"
