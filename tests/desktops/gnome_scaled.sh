#!/usr/bin/env bash
# The editor in GNOME Shell on a scaled monitor, judged by the shell's own screenshot at the
# monitor's native resolution: with no platform chosen it must show its blocks solid black or
# white, with no pixel blended, and keep its fixed size without maximize. GNOME Shell runs
# headless with XWayland and --unsafe-mode (for its screenshots and a virtual hand that reaches
# native windows too), on a 2400 x 1800 virtual monitor (whose logical size is whole at 2, 1.5 and 1.25, so that the
# shell scales by exactly those), in a D-Bus session of its own.
#   gnome_scaled.sh PROGRAM    Exits 77, saying why, where GNOME Shell cannot start.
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
blended() { "$python" "$here/blended_pixels.py" "$@"; }
# shellcheck source-path=SCRIPTDIR source=gnome_start.sh
. "$(dirname "$0")/gnome_start.sh"

# start_shell LAYOUT: GNOME Shell with its layout in device pixels ("physical", GNOME's default)
# or in logical pixels ("fractional", the experimental scale-monitor-framebuffer).
start_shell() {
  local features="[]"
  [ "$1" = fractional ] && features="['scale-monitor-framebuffer']"
  start_gnome_shell "$features" --unsafe-mode --virtual-monitor 2400x1800
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties.Set org.gnome.Shell OverviewActive '<false>' >/dev/null
}
stop_shell() {
  kill -TERM -- "-$gnome_shell" 2>/dev/null || true
  await 10 eval '! kill -0 -- "-$gnome_shell" 2>/dev/null' || kill -KILL -- "-$gnome_shell" 2>/dev/null || true
}

# measure SCALE CASE [ENVIRONMENT...]: starts the editor on the monitor at SCALE, sets the size
# 96 x 80 and draws diagonal strokes across it, and sets `found` (x11 or wayland) and `blended`,
# the pixels of the view in the shell's screenshot that are neither black nor white. Its window
# must keep its size and not be maximizable.
measure() {
  local scale=$1 case="$2"
  shift 2
  start "$@"
  await 30 eval '[ -n "$(x_window)" ] || wayland_toplevel || ! running' || true
  running || fail "$case: the program ended at start"
  found=wayland
  [ -z "$(x_window)" ] || found=x11
  wayland_toplevel || [ "$found" = x11 ] || fail "$case: the program made no window"
  local way=$found
  sleep 2
  local frame
  frame=$(shell_tool windows | "$python" -c 'import json, sys
w = [w for w in json.load(sys.stdin) if w["title"].strip() == "Bitloom"]
print(*(w[0][k] for k in ("x", "y", "width", "height", "maximizable", "resizable")) if w else "")')
  [ -n "$frame" ] || fail "$case: the shell lists no window titled Bitloom"
  local fx fy fw fh maximizable resizable
  read -r fx fy fw fh maximizable resizable <<<"$frame"
  [ "$maximizable" = False ] || fail "$case: the shell can maximize the window"
  [ "$resizable" = False ] || fail "$case: the shell can resize the window"
  # Device pixels per stage pixel, and per logical pixel of the editor.
  shell_tool screenshot "$run/start.png"
  [ -z "${BITLOOM_KEEP_SCREENSHOTS:-}" ] || cp "$run/start.png" "$BITLOOM_KEEP_SCREENSHOTS/start-$scale-$way.png"
  local stage_width per_stage
  stage_width=$(shell_tool stage-scale | "$python" -c 'import json, sys; print(json.load(sys.stdin)["width"])')
  per_stage=$("$python" -c "import gi; gi.require_version('GdkPixbuf', '2.0'); from gi.repository import GdkPixbuf; print(GdkPixbuf.Pixbuf.new_from_file('$run/start.png').get_width() / $stage_width)")
  local device_field_w device_field_h
  device_field_w=$("$python" -c "print(round(576 * $scale))")
  device_field_h=$("$python" -c "print(round(480 * $scale))")
  local field region
  region=$("$python" -c "print(int(($fx - 200) * $per_stage), int(($fy - 200) * $per_stage), int(($fw + 400) * $per_stage), int(($fh + 400) * $per_stage))")
  # shellcheck disable=SC2086 # the region's four numbers
  field=$(blended "$run/start.png" $region "$device_field_w" "$device_field_h" 2>&1) || fail "$case: $field (frame $fx $fy $fw $fh, $per_stage device pixels a stage pixel)"
  local vx vy vw vh
  read -r vx vy vw vh _ _ <<<"$field"
  # Stage pixels per logical pixel of the window, and a point of the window's client area.
  local per_logical
  per_logical=$("$python" -c "print($vw / $per_stage / 576)")
  at() { "$python" -c "print('move:%f,%f' % ($vx / $per_stage + ($1 - 10) * $per_logical, $vy / $per_stage + ($2 - 15) * $per_logical))"; }
  # A click on the window's silver gives it the keyboard; the width entry has the focus in it.
  shell_tool hand "$(at 700 480)" press release
  sleep 0.3
  shell_tool hand key:9 key:6 key:Tab key:8 key:0 key:Return
  sleep 0.5
  shell_tool hand "$(at 636 212)" press release
  sleep 0.3
  local k steps=()
  for k in $(seq -76 8 95); do
    local x0=$k y0=0 x1=$((k + 79)) y1=79
    [ "$x0" -ge 0 ] || { y0=$((-x0)); x0=0; }
    [ "$x1" -le 95 ] || { y1=$((79 - (x1 - 95))); x1=95; }
    steps+=("$(at $((10 + x0 * 6 + 3)) $((15 + y0 * 6 + 3)))" press "$(at $((10 + x1 * 6 + 3)) $((15 + y1 * 6 + 3)))" release)
  done
  shell_tool hand "${steps[@]}"
  shell_tool hand "$(at 700 500)"
  sleep 1
  shell_tool screenshot "$run/drawn.png"
  [ -z "${BITLOOM_KEEP_SCREENSHOTS:-}" ] || cp "$run/drawn.png" "$BITLOOM_KEEP_SCREENSHOTS/drawn-$scale-$way.png"
  local view
  view=$(blended "$run/drawn.png" "$((vx - 20))" "$((vy - 20))" "$((vw + 40))" "$((vh + 40))" "$device_field_w" "$device_field_h" 2>&1) ||
    fail "$case: $view"
  local black
  read -r vx vy vw vh blended black <<<"$view"
  [ "$black" -gt $((vw * vh / 10)) ] || fail "$case: the strokes did not reach the view ($black dark pixels)"
  stop
}

# check_scaled SCALE WAY EXACT CASE: with no platform chosen the editor runs WAY (x11 or wayland);
# where EXACT is "exact", the view has no blended pixel. Otherwise (Qt before 6.5 paints only at
# whole scales, and the shell shrinks what it paints) neither way is sharp: the view has no more
# blended pixels than when run the other way, within a tenth (the two blur differently: X
# programs are enlarged, natively they are shrunk from scale 2, text included).
check_scaled() {
  local scale=$1 way=$2 exact=$3 case="$4"
  measure "$scale" "$case"
  [ "$found" = "$way" ] || fail "$case: the program runs through $found, not $way"
  local default=$blended
  if [ "$exact" = exact ]; then
    [ "$default" -eq 0 ] || fail "$case: $default pixels of the view are neither black nor white"
    echo "$desktop: $case: through $found, the view with 0 pixels blended; fixed size, no maximize"
    return
  fi
  local other=xcb
  [ "$way" = x11 ] && other=wayland
  measure "$scale" "$case, $other chosen" QT_QPA_PLATFORM=$other
  [ "$default" -le $((blended + blended / 10)) ] ||
    fail "$case: through $way the view has $default pixels blended, through $found only $blended"
  echo "$desktop: $case: through $way, the view with $default pixels blended (through $found: $blended);" \
    "fixed size, no maximize"
}

# Qt paints at a fractional scale from 6.5 on; before, at the next whole scale, which the shell
# then shrinks.
qt_version=$(readlink -f "$(ldd "$program" | sed -n 's/.*libQt6Core\.so\.6 => \([^ ]*\).*/\1/p')" | sed 's/.*\.so\.//')
fractional=exact
dpkg --compare-versions "$qt_version" ge 6.5 || fractional=not-exact

start_shell physical
echo "$desktop $(gnome-shell --version | sed 's/^GNOME Shell //'): headless, XWayland on $DISPLAY"
applied=$(shell_tool scale 2)
set_xft_dpi 192
check_scaled 2 x11 exact "at $applied, layout in device pixels, Xft.dpi 192 as GNOME's settings daemon sets it"
set_xft_dpi 96
check_scaled 2 wayland exact "at $applied, layout in device pixels, Xft.dpi 96"
stop_shell

start_shell fractional
for scale in 2 1.5 1.25; do
  applied=$(shell_tool scale "$scale")
  # The shell scales X programs itself here, and its settings daemon leaves Xft.dpi at 96.
  set_xft_dpi 96
  exact=$fractional
  [ "$scale" != 2 ] || exact=exact
  check_scaled "$applied" wayland "$exact" "at $applied, fractional layout, Qt $qt_version"
done
