# Sourced by the install tests: the files an installation must hold, and how a check fails.
# expected_files needs $id (the desktop id) and $sizes (the icon sizes, separated by ";"); it
# prints paths relative to the prefix.
expected_files() {
  echo bin/quonterra
  echo share/quonterra/settings.json
  echo share/quonterra/Lang/English.txt
  echo share/quonterra/Lang/ChineseSimplified.txt
  echo share/quonterra/fonts/WenQuanYiMicroHei-Subset.ttf
  echo share/quonterra/fonts/LICENSE
  echo share/quonterra/media/Logo.mp4
  echo share/quonterra/media/Logo-dark.mp4
  echo "share/applications/$id.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  local size
  IFS=';' read -ra icon_sizes <<<"$sizes"
  for size in "${icon_sizes[@]}"; do
    echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
  done
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
