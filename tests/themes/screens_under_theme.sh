#!/usr/bin/env bash
# Screenshots of the program under a desktop theme, compared pixel for pixel with those taken
# with no theme (the fixture screens_without_theme): tests/themes/screens_under_theme.sh BITLOOM DIR THEME
# A state that shows what stays the desktop's is listed and left out, with the reason.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1 dir=$2 theme=$3
mkdir -p "$dir"
rm -rf "${dir:?}/$theme"
# The save dialog's folder is the build's own: another build's run on this machine would empty a
# shared one under this one's dialog.
SHOOT_SCREENS_WORK=$dir/work "$here/../../bench/shoot-screens" "$binary" "$dir/$theme" >"$dir/$theme.log" 2>&1 || { cat "$dir/$theme.log"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }
shots() { find "$1" -maxdepth 1 -name '*.ppm' | wc -l; }
[ "$(shots "$dir/$theme")" -gt 0 ] || { cat "$dir/$theme.log"; fail "no screenshots in $dir/$theme"; }
[ "$theme" != none ] || exit 0
[ "$(shots "$dir/none")" -gt 0 ] || fail "no screenshots without a theme in $dir/none"
# Every state shoot-screens shoots is compared, or listed below with the reason it is not.
mapfile -t states < <(sed -n 's/.*\bshoot \([a-z-]*\).*/\1/p' "$here/../../bench/shoot-screens")
[ ${#states[@]} -gt 0 ] || fail "bench/shoot-screens names no state"
declare -A desktops=()
# The prompt's buttons stand in the desktop's order (GNOME's: Cancel, No, Yes).
[ "$theme" != gtk-dark ] || desktops[save-changes]="the prompt's buttons in GNOME's order"
# compare-screens exits 1 when a state differs; anything else, or a word on its error output,
# is its own failure, whatever it printed before.
status=0
"$here/../../bench/compare-screens" "$dir/none" "$dir/$theme" >"$dir/$theme.compared" 2>"$dir/$theme.errors" || status=$?
if [ "$status" -gt 1 ] || [ -s "$dir/$theme.errors" ]; then
  cat "$dir/$theme.compared" "$dir/$theme.errors"
  fail "compare-screens ended with status $status"
fi
failed=0
for state in "${states[@]}"; do
  line=$(grep -m 1 "^$state: " "$dir/$theme.compared") || { echo "$state: not compared (no screenshots of it)"; failed=1; continue; }
  if [ -n "${desktops[$state]:-}" ]; then
    echo "$line (not compared: ${desktops[$state]})"
  else
    echo "$line"
    case $line in *"largest difference 0 pixels") ;; *) failed=1 ;; esac
  fi
done
exit "$failed"
