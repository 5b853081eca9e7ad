#!/usr/bin/env bash
# The editor in GNOME Shell on a scaled monitor, judged by the shell's own screenshot at the
# monitor's native resolution: with no platform chosen it must show its blocks solid black or
# white, with no pixel blended, and keep its fixed size without maximize. GNOME Shell runs
# headless with XWayland and --unsafe-mode (for its screenshots and a virtual hand that reaches
# native windows too), on a 2400 x 1800 virtual monitor (whose logical size is whole at 2, 1.5 and 1.25, so that the
# shell scales by exactly those), in a D-Bus session of its own.
# Each case first reads its set-up (the X screen's size, Xft.dpi, the monitor's scale:
# screen_setup.py), and fails where it is not the one named.
#   gnome_scaled.sh PROGRAM    Exits 77, saying why, only where a check of the machine shows that
#                              GNOME Shell cannot run here.
set -euo pipefail
desktop="GNOME Shell, scaled"
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
command -v gnome-shell >/dev/null || skip "gnome-shell is missing (scripts/deps desktops installs it)"
command -v gdbus >/dev/null || skip "gdbus is missing (scripts/deps desktops installs it)"
"$python" -c "import gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf" 2>/dev/null ||
  skip "python3-gi with GdkPixbuf is missing (scripts/deps desktops installs it)"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
shell_tool() { "$python" "$here/gnome_shell.py" "$@"; }
# shellcheck source-path=SCRIPTDIR source=gnome_start.sh
. "$(dirname "$0")/gnome_start.sh"

# start_shell LAYOUT: GNOME Shell with its layout in device pixels ("physical") or in logical
# pixels ("fractional"). Where mutter has experimental features (GNOME 43 and 48), the fractional
# layout is scale-monitor-framebuffer, chosen at start; otherwise `shell_tool scale` sets it.
start_shell() {
  layout=$1
  local features="[]"
  [ "$layout" = fractional ] && gsettings list-keys org.gnome.mutter | grep -x experimental-features >/dev/null &&
    features="['scale-monitor-framebuffer']"
  start_gnome_shell "$features" --unsafe-mode --virtual-monitor 2400x1800
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null
}
stop_shell() {
  kill -TERM -- "-$gnome_shell" 2>/dev/null || true
  await 10 eval '! kill -0 -- "-$gnome_shell" 2>/dev/null' || kill -KILL -- "-$gnome_shell" 2>/dev/null || true
}

# The desktop's part of measure_view (scaled_view.sh): the window's frame in stage pixels, which
# the shell must neither maximize nor resize; its screenshot; device pixels per stage pixel; the
# Clutter hand.
desktop_frame() {
  local frame
  frame=$(shell_tool windows | "$python" -c 'import json, sys
w = [w for w in json.load(sys.stdin) if w["title"].strip() == "Bitloom"]
print(*(w[0][k] for k in ("x", "y", "width", "height", "maximizable", "resizable")) if w else "")')
  [ -n "$frame" ] || fail "$1: the shell lists no window titled Bitloom"
  local fx fy fw fh maximizable resizable
  read -r fx fy fw fh maximizable resizable <<<"$frame"
  [ "$maximizable" = False ] || fail "$1: the shell can maximize the window"
  [ "$resizable" = False ] || fail "$1: the shell can resize the window"
  echo "$fx $fy $fw $fh"
}
desktop_screenshot() { shell_tool screenshot "$1"; }
desktop_per_stage() {
  local stage_width
  stage_width=$(shell_tool stage-scale | "$python" -c 'import json, sys; print(json.load(sys.stdin)["width"])')
  "$python" -c "import gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf; print(GdkPixbuf.Pixbuf.new_from_file('$1').get_width() / $stage_width)"
}
desktop_hand() { shell_tool hand "$@"; }
# The desktop's part of check_fixed_size (fixed_size.sh): mutter's title bar on X windows and
# Qt's own on native ones are both taller than 20 stage pixels.
desktop_window() { shell_tool window Bitloom; }
fixed_size_begin() { shell_tool watch Bitloom; }
fixed_size_seen() { shell_tool seen; }
desktop_title_y() { echo 12; }
fixed_size_keys() { echo Super_L+Up Alt_L+F10; }
fixed_size_resize_key() { echo Alt_L+F8; }
# shellcheck source-path=SCRIPTDIR source=scaled_view.sh
. "$(dirname "$0")/scaled_view.sh"

# check_scaled SCALE WAY EXACT CASE X_SCREEN XFT_DPI: with the set-up CASE names (the X screen in
# X_SCREEN pixels, as screen_setup.py names them, and Xft.dpi XFT_DPI), read before and after, and no
# platform chosen, the editor runs WAY (x11 or wayland); where EXACT is "exact", the view has no
# blended pixel. Otherwise (Qt before 6.5 paints only at
# whole scales, and the shell shrinks what it paints) neither way is sharp: the view has no more
# blended pixels than when run the other way, within a tenth (the two blur differently: X
# programs are enlarged, natively they are shrunk from scale 2, text included).
check_scaled() {
  local scale=$1 way=$2 exact=$3 case="$4" x_screen=$5 dpi=$6
  confirm_setup "$x_screen" "$dpi" "$scale" "$case"
  measure_view "$scale" "$case"
  [ "$found" = "$way" ] || fail "$case: the program runs through $found, not $way"
  local default=$blended
  if [ "$exact" = exact ]; then
    [ "$default" -eq 0 ] || fail "$case: $default pixels of the view are neither black nor white"
    confirm_setup "$x_screen" "$dpi" "$scale" "$case"
    echo "$desktop: $case: $setup; through $found, the view with 0 pixels blended; fixed size, no maximize"
    return
  fi
  local other=xcb
  [ "$way" = x11 ] && other=wayland
  measure_view "$scale" "$case, $other chosen" QT_QPA_PLATFORM=$other
  [ "$default" -le $((blended + blended / 10)) ] ||
    fail "$case: through $way the view has $default pixels blended, through $found only $blended"
  confirm_setup "$x_screen" "$dpi" "$scale" "$case"
  echo "$desktop: $case: $setup; through $way, the view with $default pixels blended (through $found: $blended);" \
    "fixed size, no maximize"
}

# Qt paints at a fractional scale from 6.5 on; before, at the next whole scale, which the shell
# then shrinks.
qt_version=$(readlink -f "$(ldd "$program" | sed -n 's/.*libQt6Core\.so\.6 => \([^ ]*\).*/\1/p')" | sed 's/.*\.so\.//')
fractional=exact
dpkg --compare-versions "$qt_version" ge 6.5 || fractional=not-exact

start_shell physical
echo "$desktop $(gnome-shell --version | sed 's/^GNOME Shell //'): headless, XWayland on $DISPLAY"
applied=$(shell_tool scale 2 "$layout")
set_xft_dpi 192
check_scaled 2 x11 exact "at $applied, layout in device pixels, Xft.dpi 192 as GNOME's settings daemon sets it" device 192
set_xft_dpi 96
check_scaled 2 wayland exact "at $applied, layout in device pixels, Xft.dpi 96" device 96
stop_shell

start_shell fractional
# The shell scales X programs itself here: GNOME 43 and 48 enlarge them (the X screen in logical
# pixels); GNOME 51 has them scale themselves at the next whole scale and shrinks them from there.
x_programs="X programs enlarged" x_screen=logical
gsettings list-keys org.gnome.mutter | grep -x experimental-features >/dev/null ||
  x_programs="X programs at the next whole scale" x_screen=whole
for scale in 2 1.5 1.25; do
  applied=$(shell_tool scale "$scale" "$layout")
  set_xft_dpi 96
  exact=$fractional
  [ "$scale" != 2 ] || exact=exact
  check_scaled "$applied" wayland "$exact" "at $applied, fractional layout, $x_programs, Xft.dpi 96, Qt $qt_version" \
    "$x_screen" 96
done
