#!/usr/bin/env bash
# The editor in KWin on a scaled output: with no platform chosen it runs through X where X
# programs scale themselves (kwinrc's [Xwayland] Scale, with Plasma's Xft.dpi to match), and
# natively where KWin would enlarge them; either way at a fixed size without maximize. Through X
# it is drawn on (xdotool) and judged in KWin's own screenshot at native resolution: no pixel of
# the view blended. Natively it is not drawn on: XTEST does not reach Wayland windows.
#   kwin_scaled.sh PROGRAM    Exits 77, saying why, where KWin cannot start or scale its output.
set -euo pipefail
desktop="KWin, scaled"
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source-path=SCRIPTDIR source=kwin_start.sh
. "$(dirname "$0")/kwin_start.sh"
# KWin 6's --scale only enlarges the virtual output; its scale is KScreen's to set.
[ "$plasma" -lt 6 ] || command -v kscreen-doctor >/dev/null ||
  skip "kscreen-doctor is missing, which sets KWin 6's scale (libkscreen-bin)"
"$python" -c "import dbus" 2>/dev/null || skip "python3-dbus is missing (scripts/deps desktops installs it)"
export KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1

# The desktop's part of measure_view (scaled_view.sh), for an X window on an X screen in device
# pixels: stage pixels are X pixels, and xdotool is the hand.
desktop_frame() { inner_geometry "$(x_window)"; }
desktop_screenshot() { "$python" "$here/kwin_shot.py" "$1"; }
desktop_per_stage() { echo 1; }
desktop_hand() {
  local step
  for step in "$@"; do
    case $step in
      move:*) IFS=, read -r x y <<<"${step#move:}"; xdotool mousemove "$(printf '%.0f' "$x")" "$(printf '%.0f' "$y")" ;;
      press) xdotool mousedown 1 ;;
      release) xdotool mouseup 1 ;;
      key:*) xdotool key "${step#key:}" ;;
    esac
  done
}
# shellcheck source-path=SCRIPTDIR source=scaled_view.sh
. "$(dirname "$0")/scaled_view.sh"

# check_way SCALE X_SCALE WAY: KWin's output at SCALE, X programs at X_SCALE (1: KWin enlarges them).
check_way() {
  local scale=$1 x_scale=$2 way=$3
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Xwayland]\nScale=%s\n' "$x_scale" >"$XDG_CONFIG_HOME/kwinrc"
  if [ "$plasma" -lt 6 ]; then
    start_kwin 1280 1024 --scale "$scale"
  else
    start_kwin 2560 2048
    kscreen-doctor "output.Virtual-0.scale.$scale" >"$run/kscreen.log" 2>&1 ||
      skip "kscreen-doctor could not scale KWin's output: $(head -n 2 "$run/kscreen.log")"
  fi
  set_xft_dpi "$("$python" -c "print(round(96 * $x_scale))")"
  local case="output at $scale, X programs at $x_scale"
  start
  await 30 eval '[ -n "$(x_window)" ] || wayland_toplevel || ! running' || true
  sleep 1
  running || fail "$case: the program ended at start"
  local found=wayland
  [ -z "$(x_window)" ] || found=x11
  wayland_toplevel || [ "$found" = x11 ] || fail "$case: the program made no window"
  [ "$found" = "$way" ] || fail "$case: the program runs through $found, not $way"
  if [ "$found" = x11 ]; then
    local window actions
    window=$(x_window)
    xprop -id "$window" WM_NORMAL_HINTS | grep -q 'program specified minimum size: \([0-9]*\) by \([0-9]*\)$' ||
      fail "$case: the window sets no minimum size"
    local hints
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    [ "$(sed -n 's/.*minimum size: //p' <<<"$hints")" = "$(sed -n 's/.*maximum size: //p' <<<"$hints")" ] ||
      fail "$case: the window's size is not fixed: $hints"
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    ! grep -q 'MAXIMIZE' <<<"$actions" || fail "$case: KWin offers to maximize the window: $actions"
  else
    grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_max_size(729, 539)' "$run/program.log" &&
      grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_min_size(729, 539)' "$run/program.log" ||
      fail "$case: the Wayland window's size is not fixed at 729 x 539"
  fi
  stop
  local pixels="not drawn on natively"
  if [ "$found" = x11 ]; then
    local status=0
    "$python" "$here/kwin_shot.py" "$run/probe.ppm" 2>"$run/shot.log" || status=$?
    if [ "$status" -eq 77 ]; then
      pixels="not measured: $(cat "$run/shot.log")"
    else
      [ "$status" -eq 0 ] || fail "$case: KWin's screenshot failed: $(cat "$run/shot.log")"
      measure_view "$scale" "$case"
      [ "$blended" -eq 0 ] || fail "$case: $blended pixels of the view are neither black nor white"
      pixels="the view with 0 pixels blended"
    fi
  fi
  echo "$desktop $kwin_version: $case: through $found, at a fixed size without maximize; $pixels"
  stop_kwin
}

check_way 2 1 wayland
check_way 2 2 x11
check_way 1.5 1 wayland
check_way 1.5 1.5 x11
