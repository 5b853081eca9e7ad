#!/usr/bin/env bash
# Screenshots of the program under a desktop theme, compared pixel for pixel with those taken
# with no theme (the fixture screens_without_theme): tests/screens_under_theme.sh BITLOOM DIR THEME
# A state that shows what stays the desktop's is listed and left out, with the reason.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1 dir=$2 theme=$3
mkdir -p "$dir"
rm -rf "${dir:?}/$theme"
"$here/../bench/shoot-screens" "$binary" "$dir/$theme" >"$dir/$theme.log" 2>&1 || { cat "$dir/$theme.log"; exit 1; }
[ "$theme" != none ] || exit 0
declare -A desktops=()
# The prompt's buttons stand in the desktop's order (GNOME's: Cancel, No, Yes).
[ "$theme" != gtk-dark ] || desktops[save-changes]="the prompt's buttons in GNOME's order"
failed=0
while IFS= read -r line; do
  state=${line%%:*}
  if [ -n "${desktops[$state]:-}" ]; then
    echo "$line (not compared: ${desktops[$state]})"
  else
    echo "$line"
    case $line in *"largest difference 0 pixels") ;; *) failed=1 ;; esac
  fi
done < <("$here/../bench/compare-screens" "$dir/none" "$dir/$theme" || true)
exit "$failed"
