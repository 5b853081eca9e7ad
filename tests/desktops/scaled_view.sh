# shellcheck shell=bash
# Sourced by the scaled desktop checks after session.sh: `measure_view`, the editor drawn on and
# judged in the desktop's own screenshot. The desktop gives `desktop_frame CASE` (the window's
# frame in its stage pixels: X Y WIDTH HEIGHT), `desktop_screenshot FILE` (at the output's native
# resolution), `desktop_per_stage FILE` (device pixels per stage pixel) and `desktop_hand STEP...`
# (move:X,Y in stage pixels, press, release, key:KEYSYM). `confirm_setup` reads a case's set-up.
blended() { "$python" "$here/blended_pixels.py" "$@"; }
# shellcheck source-path=SCRIPTDIR source=fixed_size.sh
. "$here/fixed_size.sh"

# confirm_setup X_SCREEN XFT_DPI SCALE CASE: fails unless the set-up is the one CASE names: the X
# screen in the output's "device" or "logical" pixels, Xft.dpi a number or "none", the output at
# SCALE. Sets `setup` to what it read.
confirm_setup() {
  setup=$("$python" "$here/screen_setup.py" "$1" "$2" "$3" 2>"$run/setup.log") ||
    fail "$4: the set-up is not what the case names (the X screen in $1 pixels, Xft.dpi $2, the output at $3):" \
      "$setup: $(cat "$run/setup.log")"
}

# measure_view SCALE CASE [ENVIRONMENT...]: starts the editor on the monitor at SCALE, sets the
# size 96 x 80 and draws diagonal strokes across it, and sets `found` (x11 or wayland) and
# `blended`, the pixels of the view in the desktop's screenshot that are neither black nor white.
measure_view() {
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
  local frame fx fy fw fh
  frame=$(desktop_frame "$case")
  read -r fx fy fw fh <<<"$frame"
  # Device pixels per stage pixel, and per logical pixel of the editor.
  desktop_screenshot "$run/start.png"
  [ -z "${BITLOOM_KEEP_SCREENSHOTS:-}" ] || cp "$run/start.png" "$BITLOOM_KEEP_SCREENSHOTS/start-$scale-$way.png"
  local per_stage
  per_stage=$(desktop_per_stage "$run/start.png")
  local device_field_w device_field_h
  device_field_w=$("$python" -c "print(round(576 * $scale))")
  device_field_h=$("$python" -c "print(round(480 * $scale))")
  local field region
  region=$("$python" -c "print(int(($fx - 200) * $per_stage), int(($fy - 200) * $per_stage), int(($fw + 400) * $per_stage), int(($fh + 400) * $per_stage))")
  # shellcheck disable=SC2086 # the region's four numbers
  # Its answer on the output, what it says on the way (GdkPixbuf's loaders may warn) apart.
  field=$(blended "$run/start.png" $region "$device_field_w" "$device_field_h" 2>"$run/blended.log") ||
    fail "$case: $(cat "$run/blended.log") (frame $fx $fy $fw $fh, $per_stage device pixels a stage pixel)"
  local vx vy vw vh
  read -r vx vy vw vh _ _ <<<"$field"
  # Stage pixels per logical pixel of the window, and a point of the window's client area.
  local per_logical
  per_logical=$("$python" -c "print($vw / $per_stage / 576)")
  at() { "$python" -c "print('move:%f,%f' % ($vx / $per_stage + ($1 - 10) * $per_logical, $vy / $per_stage + ($2 - 15) * $per_logical))"; }
  # A click on the window's silver gives it the keyboard; the width entry has the focus in it.
  desktop_hand "$(at 700 480)" press release
  sleep 0.3
  desktop_hand key:9 key:6 key:Tab key:8 key:0 key:Return
  sleep 0.5
  desktop_hand "$(at 636 212)" press release
  sleep 0.3
  local k steps=()
  for k in $(seq -76 8 95); do
    local x0=$k y0=0 x1=$((k + 79)) y1=79
    [ "$x0" -ge 0 ] || { y0=$((-x0)); x0=0; }
    [ "$x1" -le 95 ] || { y1=$((79 - (x1 - 95))); x1=95; }
    steps+=("$(at $((10 + x0 * 6 + 3)) $((15 + y0 * 6 + 3)))" press "$(at $((10 + x1 * 6 + 3)) $((15 + y1 * 6 + 3)))" release)
  done
  desktop_hand "${steps[@]}"
  desktop_hand "$(at 700 500)"
  sleep 1
  desktop_screenshot "$run/drawn.png"
  [ -z "${BITLOOM_KEEP_SCREENSHOTS:-}" ] || cp "$run/drawn.png" "$BITLOOM_KEEP_SCREENSHOTS/drawn-$scale-$way.png"
  local view
  view=$(blended "$run/drawn.png" "$((vx - 20))" "$((vy - 20))" "$((vw + 40))" "$((vh + 40))" "$device_field_w" "$device_field_h" 2>"$run/blended.log") ||
    fail "$case: $(cat "$run/blended.log")"
  local black
  read -r vx vy vw vh blended black <<<"$view"
  [ "$black" -gt $((vw * vh / 10)) ] || fail "$case: the strokes did not reach the view ($black dark pixels)"
  check_fixed_size "$case"
  stop
}

