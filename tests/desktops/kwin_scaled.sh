#!/usr/bin/env bash
# The editor in KWin on a scaled output, at 2, 1.5 and 1.25: with no platform chosen it runs
# through X where X programs scale themselves (Plasma 5: kwinrc's [Xwayland] Scale; KWin 6's
# default), with Plasma's Xft.dpi to match, and natively where KWin enlarges them (Plasma 5's
# default; on KWin 6 kdeglobals' [KScreen] XwaylandClientsScale=false) or where KWin 6's default
# comes without an Xft.dpi; either way at a fixed size without maximize. Each case first reads
# its set-up (the X screen's size, Xft.dpi, the output's scale: screen_setup.py) and fails where
# it is not the one named. The editor is drawn on with KWin's fake input (kwin_hand.py), through
# X and natively alike, and judged in KWin's own screenshot at native resolution where KWin takes
# one: no pixel of the view blended. KWin 6 on a machine without a DRM render node composites
# without OpenGL and takes no screenshot (kwin_shot.py checks both); only there the judge is the
# program's own image, its X window's or the last buffer it committed (wayland_proxy.py, through
# which the editor always runs here), which shows how it paints but not what KWin makes of it,
# and the case's line says so.
#   kwin_scaled.sh PROGRAM    Exits 77, saying why, only where a check of the machine shows that
#                             KWin cannot run here.
set -euo pipefail
desktop="KWin, scaled"
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source-path=SCRIPTDIR source=kwin_start.sh
. "$(dirname "$0")/kwin_start.sh"
# shellcheck source-path=SCRIPTDIR source=kwin_hand.sh
. "$(dirname "$0")/kwin_hand.sh"
# KWin 6's --scale only enlarges the virtual output; its scale is KScreen's to set.
[ "$plasma" -lt 6 ] || command -v kscreen-doctor >/dev/null ||
  skip "kscreen-doctor is missing, which sets KWin 6's scale (libkscreen-bin)"
"$python" -c "import dbus" 2>/dev/null || skip "python3-dbus is missing (scripts/deps desktops installs it)"
[ -f /usr/share/wayland/wayland.xml ] ||
  skip "wayland.xml is missing, which the Wayland proxy reads (libwayland-dev; scripts/deps desktops installs it)"
# The checks' Python modules are read from the source tree, which they leave as it is.
export PYTHONDONTWRITEBYTECODE=1
# Screenshots for clients without a desktop file.
export KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1
# Qt paints natively at a fractional scale from 6.5 on; before, at the next whole scale, which
# KWin then shrinks.
qt_version=$(readlink -f "$(ldd "$program" | sed -n 's/.*libQt6Core\.so\.6 => \([^ ]*\).*/\1/p')" | sed 's/.*\.so\.//')

# Xft.dpi as Plasma sets it, once it holds: the X server's start-up scripts (Xwayland-session.d)
# merge the system's X resources in a moment after it starts, writing back what they read before.
hold_xft_dpi() {
  local _
  for _ in $(seq 10); do
    set_xft_dpi "$1"
    sleep 1
    if xprop -root RESOURCE_MANAGER | grep -qF "Xft.dpi:\\t$1\\n"; then return 0; fi
  done
  fail "Xft.dpi $1 did not hold: $(xprop -root RESOURCE_MANAGER)"
}

# The proxy the editor runs through, which keeps its last buffer and where the pointer is on it.
proxy=bitloom-proxy
start_proxy() {
  rm -rf "${XDG_RUNTIME_DIR:?}/$proxy" "$run/out"
  mkdir "$run/out"
  start_in_group "$run/proxy.log" "$python" "$here/wayland_proxy.py" "$proxy" "$run/out"
  proxy_group=${groups[-1]}
  await 10 grep -q '^ready$' "$run/proxy.log" || fail "the Wayland proxy did not start"
}
stop_helpers() { kill -TERM -- "-$proxy_group" "-$hand_group" 2>/dev/null || true; }

# The desktop's part of measure_view (scaled_view.sh). Stage pixels are X pixels for an X window
# and KWin's logical pixels for a native one; in the program's own image (where KWin takes no
# screenshot: `shots` is "own") they are the image's, and the hand adds the window's place.
desktop_frame() {
  local x y width height
  if [ "$found" = x11 ]; then
    read -r x y width height < <(inner_geometry "$(x_window)")
  else
    # Where the window's surface is: the hand points at the output's middle, which the centred
    # window covers, and the proxy hears where on the surface that is. The pointer goes to the
    # corner first: KWin starts it in the middle, where a move to the middle tells the window nothing.
    local middle_x=$((output_width / 2)) middle_y=$((output_height / 2)) on_x on_y
    kwin_hand "move:0,0"
    sleep 0.2
    rm -f "$run/out/pointer"
    kwin_hand "move:$middle_x,$middle_y"
    await 5 test -s "$run/out/pointer" || fail "$1: the pointer at ($middle_x, $middle_y) is not on the window"
    read -r on_x on_y <"$run/out/pointer"
    x=$("$python" -c "print(round($middle_x - $on_x))") y=$("$python" -c "print(round($middle_y - $on_y))")
    width=729 height=539
  fi
  if [ "$shots" = kwin ]; then
    echo 0 0 >"$run/hand_origin"
    echo "$x $y $width $height"
  else
    echo "$x $y" >"$run/hand_origin"
    echo "0 0 $width $height"
  fi
}
desktop_screenshot() {
  if [ "$shots" = kwin ]; then
    "$python" "$here/kwin_shot.py" "$1" 2>"$run/shot.log" || fail "KWin's screenshot failed: $(cat "$run/shot.log")"
  elif [ "$found" = x11 ]; then
    "$python" "$here/x_window_image.py" "$(x_window)" "$1"
  else
    await 5 test -s "$run/out/toplevel.ppm" || fail "the proxy saw no buffer committed on the window"
    cp "$run/out/toplevel.ppm" "$1"
  fi
}
ppm_width() { "$python" -c 'import sys; f = open(sys.argv[1], "rb"); f.readline(); print(f.readline().split()[0].decode())' "$1"; }
desktop_per_stage() {
  local stage_width=729
  if [ "$found" = x11 ] && [ "$shots" = kwin ]; then
    stage_width=$(xwininfo -root | sed -n 's/^ *Width: //p')
  elif [ "$found" = x11 ]; then
    stage_width=$(ppm_width "$1")
  elif [ "$shots" = kwin ]; then
    stage_width=$output_width
  fi
  "$python" -c "print($(ppm_width "$1") / $stage_width)"
}
# The hand is KWin's fake input for either way (XTEST reaches no X program in KWin 6.7). It takes
# KWin's logical pixels, in fractions: an X program that scales itself has X_SCALE X pixels to one.
desktop_hand() {
  local step origin_x origin_y x y steps=() per_logical=1
  read -r origin_x origin_y <"$run/hand_origin"
  [ "$found" = wayland ] || per_logical=$x_pixels_per_logical
  for step in "$@"; do
    if [[ $step == move:* ]]; then
      IFS=, read -r x y <<<"${step#move:}"
      step=$("$python" -c "print('move:%.2f,%.2f' % (($x + $origin_x) / $per_logical, ($y + $origin_y) / $per_logical))")
    fi
    steps+=("$step")
  done
  kwin_hand "${steps[@]}"
}
# The desktop's part of check_fixed_size (fixed_size.sh), in KWin's logical pixels: the window
# as KWin has it, picked once by a click on the output's middle, which the window covers.
fixed_size_begin() {
  kwin_window=$("$python" "$here/kwin_window.py" pick "$run/hand" $((output_width / 2)) $((output_height / 2))) ||
    fail "KWin's window picker gave no window"
}
desktop_window() { "$python" "$here/kwin_window.py" info "$kwin_window"; }
fixed_size_hand() { kwin_hand "$@"; }
desktop_title_y() { echo 12; }
fixed_size_keys() { echo Super_L+Page_Up Super_L+Up; }
fixed_size_resize_key() { echo Alt_L+F8; }
# shellcheck source-path=SCRIPTDIR source=scaled_view.sh
. "$(dirname "$0")/scaled_view.sh"

# KWin 6's output's scale as KScreen reports it.
output_scale() {
  kscreen-doctor -j 2>/dev/null | "$python" -c 'import json, sys
print(*(f"{o['"'"'scale'"'"']:g}" for o in json.load(sys.stdin)["outputs"] if o["name"] == "Virtual-0"))'
}
# check_way SCALE X_PROGRAMS WAY: KWin's output at SCALE, and X programs as X_PROGRAMS names:
# "themselves" (they scale themselves: the X screen in device pixels, with Plasma's Xft.dpi to
# match), "enlarged" (KWin enlarges them: the X screen in logical pixels, Xft.dpi 96), or, on
# Plasma 6, "as-they-come" (KWin's default with nothing set: X programs scale themselves, the X
# screen in device pixels, no Xft.dpi). With no platform chosen, the editor must run WAY.
check_way() {
  local scale=$1 x_programs=$2 way=$3
  local x_screen=device dpi x_scale=$scale
  dpi=$("$python" -c "print(round(96 * $scale))")
  case $x_programs in
    enlarged) x_screen=logical dpi=96 x_scale=1 ;;
    as-they-come) dpi=none ;;
  esac
  # X pixels per KWin logical pixel, for the hand.
  x_pixels_per_logical=$x_scale
  mkdir -p "$XDG_CONFIG_HOME"
  rm -f "$XDG_CONFIG_HOME/kwinrc" "$XDG_CONFIG_HOME/kdeglobals"
  # Plasma 5 takes X programs' scale from kwinrc; KWin 6 writes that itself, from the output's
  # scale, and enlarges X programs only where KScreen's XwaylandClientsScale is false.
  if [ "$plasma" -lt 6 ]; then
    printf '[Xwayland]\nScale=%s\n' "$x_scale" >"$XDG_CONFIG_HOME/kwinrc"
  elif [ "$x_programs" = enlarged ]; then
    printf '[KScreen]\nXwaylandClientsScale=false\n' >"$XDG_CONFIG_HOME/kdeglobals"
  fi
  # The output's size in KWin's logical pixels.
  if [ "$plasma" -lt 6 ]; then
    output_width=1280 output_height=1024
    start_kwin "$output_width" "$output_height" --scale "$scale"
  else
    # KWin 6 keeps the last scale it was given in kwinoutputconfig.json and applies it at start:
    # each case begins unscaled, and the scale it sets must hold before the editor starts.
    rm -f "$XDG_CONFIG_HOME/kwinoutputconfig.json"
    start_kwin 2560 2048
    kscreen-doctor "output.Virtual-0.scale.$scale" >"$run/kscreen.log" 2>&1 ||
      fail "kscreen-doctor could not scale KWin's output: $(head -n 2 "$run/kscreen.log")"
    await 10 eval '[ "$(output_scale)" = "$scale" ]' ||
      fail "KWin's output is at $(output_scale), not at $scale, after kscreen-doctor set it"
    output_width=$("$python" -c "print(round(2560 / $scale))") output_height=$("$python" -c "print(round(2048 / $scale))")
  fi
  [ "$dpi" = none ] || hold_xft_dpi "$dpi"
  local case="output at $scale, X programs $x_programs"
  [ "$x_programs" != as-they-come ] || case="$case (KWin's default)"
  # The set-up the case names, read before the editor starts and again after it is judged.
  confirm_setup "$x_screen" "$dpi" "$scale" "$case"
  start_proxy
  start_hand "nothing is drawn on in KWin here"
  start WAYLAND_DISPLAY=$proxy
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

  # Judged in KWin's screenshot, or where it takes none, in the program's own image.
  local status=0 where="KWin's screenshot"
  shots=kwin
  "$python" "$here/kwin_shot.py" "$run/probe.ppm" 2>"$run/shot.log" || status=$?
  if [ "$status" -eq 77 ]; then
    shots=own where="the buffers it commits"
    [ "$found" = wayland ] || where="its X window's image"
    where="$where, KWin's own scaling not judged ($(cat "$run/shot.log"))"
  else
    [ "$status" -eq 0 ] || fail "$case: KWin's screenshot failed: $(cat "$run/shot.log")"
  fi
  # What the proxy keeps is of the run measured, not of the one before.
  rm -f "$run/out/"*
  measure_view "$scale" "$case" WAYLAND_DISPLAY=$proxy
  [ "$found" = "$way" ] || fail "$case: drawn on, the program runs through $found, not $way"
  local pixels
  # Exact where X programs scale themselves, at whole scales, and where Qt paints at fractions.
  if [ "$way" = x11 ] || [ "$scale" = 2 ] || dpkg --compare-versions "$qt_version" ge 6.5; then
    [ "$blended" -eq 0 ] || fail "$case: $blended pixels of the view are neither black nor white, in $where"
    pixels="the view with 0 pixels blended"
  else
    # The program's own image shows nothing of how KWin shrinks it.
    [ "$shots" = kwin ] || skip_rest "$case: Qt $qt_version paints natively at scale 2, which KWin shrinks," \
      "and KWin takes no screenshot: its blur is not measured"
    local default=$blended
    rm -f "$run/out/"*
    measure_view "$scale" "$case, xcb chosen" WAYLAND_DISPLAY=$proxy QT_QPA_PLATFORM=xcb
    [ "$default" -le $((blended + blended / 10)) ] ||
      fail "$case: natively the view has $default pixels blended, through X only $blended"
    pixels="the view with $default pixels blended, Qt $qt_version painting at 2 (through X: $blended)"
  fi
  confirm_setup "$x_screen" "$dpi" "$scale" "$case"
  echo "$desktop $kwin_version: $case: $setup; through $way, at a fixed size without maximize; drawn on," \
    "$pixels, in $where"
  stop_helpers
  stop_kwin
}

for scale in 2 1.5 1.25; do
  check_way "$scale" enlarged wayland
  check_way "$scale" themselves x11
  # Through X it would be drawn at one X pixel a logical pixel, small on the output.
  [ "$plasma" -lt 6 ] || check_way "$scale" as-they-come wayland
done
