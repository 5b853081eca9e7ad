# shellcheck shell=bash
# Sourced by the desktop tests (gnome.sh, kwin.sh), each of which starts one desktop headless,
# with XWayland, in D-Bus sessions of its own and a fresh home, and then calls `check_editor`.
# Gives: $run (a work folder that goes at exit with everything started here), `fail MESSAGE`,
# `skip REASON` (a check of the machine shows that the desktop cannot run here: says what is
# not checked, exits 77), `skip_rest REASON` (the same for the checks from here on), `await
# SECONDS COMMAND...`, `start_in_group LOG COMMAND...` and the checks themselves.
set -euo pipefail
: "${desktop:?the sourcing test names its desktop}"
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=$(mktemp -d)
groups=()
program_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  local group
  for group in "${groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  sleep 1
  for group in "${groups[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
  rm -rf "$run"
}
trap cleanup EXIT
# shellcheck disable=SC2034 # the desktop that fail (fail_await.sh) names
fail_label=$desktop
# shellcheck source-path=SCRIPTDIR source=../support/fail_await.sh
. "$here/../support/fail_await.sh"
# A skip is for a limit of the machine that a check of it has shown, and says which: it is
# added to $BITLOOM_SKIP_LIST, where the test command lists every check it skipped.
skip() { skipped "$*; nothing is checked in $desktop here"; }
skip_rest() { skipped "$*; the checks before this passed"; }
skipped() {
  echo "SKIP ($desktop): $1" >&2
  [ -z "${BITLOOM_SKIP_LIST:-}" ] || echo "$desktop: $1" >>"$BITLOOM_SKIP_LIST"
  exit 77
}
# Runs COMMAND in a process group of its own, which goes as a whole at exit.
start_in_group() {
  local log=$1
  shift
  setsid "$@" >"$log" 2>&1 </dev/null &
  groups+=($!)
}

for tool in dbus-run-session dbus-daemon xprop xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is missing (scripts/deps desktops installs it)"
done
# The system's Python, which has the X bindings.
python=/usr/bin/python3
"$python" -c "import Xlib" 2>/dev/null || skip "python3-xlib is missing (scripts/deps test installs it)"
# XWayland's socket goes where every X server's does; the compositor makes it, not the folder.
if [ ! -d /tmp/.X11-unix ]; then
  # Another run may make it at the same moment.
  mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ] ||
    skip "there is no /tmp/.X11-unix for XWayland's socket, and it cannot be made"
fi
export HOME=$run/home XDG_RUNTIME_DIR=$run/runtime XDG_CONFIG_HOME=$run/home/.config
export XDG_CACHE_HOME=$run/home/.cache XDG_DATA_HOME=$run/home/.local/share XDG_SESSION_TYPE=wayland
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS

# --- The editor's windows on the session's X display ($DISPLAY, set by the desktop's script).

# What X holds of the editor's windows, read through the X bindings (x_state.py), as wm_ask.py
# asks the window manager.
x_state() { "$python" "$here/x_state.py" "$@"; }
# The main window, by its title and class; empty if there is none.
x_window() { x_state window " Bitloom"; }
# The editor's window titled TITLE: the save prompt ("Information"), the About box.
titled_window() { x_state window "$1"; }
prompt_window() { titled_window Information; }
await_keyboard() {
  # shellcheck disable=SC2034 # read in the checks await runs
  local wanted=$(($1))
  await 10 eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$wanted" ]' ||
    xdotool windowactivate "$1" 2>/dev/null || true
  await 10 eval '[ "$(xdotool getwindowfocus 2>/dev/null)" = "$wanted" ]' || fail "the window $1 did not get the keyboard"
}
# LEFT RIGHT TOP BOTTOM of the frame the window manager has put around WINDOW; empty if none.
frame_extents() { x_state frame "$1" 2>/dev/null; }
# X Y WIDTH HEIGHT of WINDOW's inner area on the screen.
inner_geometry() { x_state geometry "$1"; }
# X Y WIDTH HEIGHT of the work area: the screen less the panels, or the whole screen.
work_area() { x_state workarea; }
# The names in WINDOW's list of atoms PROPERTY (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
x_atoms() { x_state atoms "$1" "$2"; }
# Whether WINDOW's frame is centred on the work area, within a pixel, as the checks below want.
centred_now() {
  local area_x area_y area_width area_height left right top bottom x y width height
  read -r area_x area_y area_width area_height < <(work_area) || return 1
  read -r left right top bottom < <(frame_extents "$1") || return 1
  read -r x y width height < <(inner_geometry "$1") || return 1
  within_1 $((x - left)) $((area_x + (area_width - 1) / 2 - (width + left + right - 1) / 2)) &&
    within_1 $((y - top)) $((area_y + (area_height - 1) / 2 - (height + top + bottom - 1) / 2))
}
# Sets the X server's Xft.dpi, as a desktop's settings service does: 96 times the monitor's scale
# where X programs scale themselves.
set_xft_dpi() {
  "$python" - "$1" <<'PY'
import sys
from Xlib import display, Xatom
d = display.Display()
d.screen().root.change_property(d.intern_atom("RESOURCE_MANAGER"), Xatom.STRING, 8,
                                f"Xft.dpi:\t{sys.argv[1]}\n".encode())
d.sync()
PY
}

within_1() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
# shellcheck source-path=SCRIPTDIR source=program.sh
. "$here/program.sh"
await_x_window() {
  await 30 eval '[ -n "$(x_window)" ] || ! running' || true
  window=$(x_window)
  [ -n "$window" ] || fail "with no platform chosen, no X11 window appeared on $DISPLAY"
  # Framed: the window manager has said how large its frame is.
  await 10 eval '[ -n "$(frame_extents "$window")" ]' || fail "the window manager put no frame around the window"
}

# The hand that types and clicks for the checks driven by keys: xdotool, through XTEST, unless
# the desktop's own hand takes over (desktop_own_hand sets the three again).
hand_key() { xdotool key --delay 50 "$@"; }
hand_click() { xdotool mousemove "$1" "$2" click 1; }
hand_key_to() { xdotool key --window "$1" "$2" 2>/dev/null || xdotool key "$2"; }

# --- The checks, the same in every desktop. PROMPT_RULE says where the desktop puts the save
# prompt: "dialog-position" (where the editor asks) or "attached" (centred across its window,
# inside it, as GNOME does with every modal dialog).
check_editor() {
  local prompt_rule=$1 starts=${2:-10}

  # With no platform chosen: an X11 window, centred with its frame on the work area, each start.
  local i centred=0 positions=()
  for i in $(seq "$starts"); do
    start
    await_x_window
    ! wayland_toplevel || fail "with no platform chosen, the program made a Wayland window as well"
    # The window manager may move it once more when its frame is known: until it is centred.
    await 5 centred_now "$window" || true
    # Read with each start: a desktop's panels take their part of the screen a moment after it
    # starts (GNOME Shell's top bar, seen missing from the work area at the first start).
    read -r area_x area_y area_width area_height < <(work_area)
    running || fail "the program ended after showing its window"
    local left right top bottom x y width height
    read -r left right top bottom < <(frame_extents "$window")
    read -r x y width height < <(inner_geometry "$window")
    [ "$width $height" = "729 539" ] || fail "the window is $width x $height, not 729 x 539"
    local frame_x=$((x - left)) frame_y=$((y - top))
    local want_x=$((area_x + (area_width - 1) / 2 - (729 + left + right - 1) / 2))
    local want_y=$((area_y + (area_height - 1) / 2 - (539 + top + bottom - 1) / 2))
    positions+=("($frame_x, $frame_y)")
    within_1 "$frame_x" "$want_x" && within_1 "$frame_y" "$want_y" ||
      fail "start $i: the framed window is at ($frame_x, $frame_y), not centred at ($want_x, $want_y) on the work area" \
        "$area_x $area_y $area_width x $area_height (frame $left $right $top $bottom); centred before: $centred"
    centred=$((centred + 1))
    [ "$i" -eq "$starts" ] || stop
  done
  echo "$desktop: no platform chosen, an X11 window; framed ($left $right $top $bottom), centred on the work area" \
    "($area_x, $area_y) $area_width x $area_height at $centred of $starts starts: ${positions[*]}"

  # No maximize: not offered, and neither a maximize nor a resize request changes the window.
  local actions
  actions=$(x_atoms "$window" _NET_WM_ALLOWED_ACTIONS)
  grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions" || fail "the window manager lists no allowed actions: $actions"
  ! grep -q 'MAXIMIZE' <<<"$actions" || fail "the window manager offers to maximize the window: $actions"
  ! grep -q '_NET_WM_ACTION_RESIZE' <<<"$actions" || fail "the window manager offers to resize the window: $actions"
  "$python" "$here/wm_ask.py" maximize "$window"
  "$python" "$here/wm_ask.py" resize "$window" 900 700
  sleep 1
  read -r x y width height < <(inner_geometry "$window")
  [ "$width $height" = "729 539" ] || fail "asked to maximize and resize, the window became $width x $height"
  ! x_atoms "$window" _NET_WM_STATE | grep -q MAXIMIZED || fail "the window is maximized: $(x_atoms "$window" _NET_WM_STATE)"
  echo "$desktop: maximize is not among the allowed actions; asked to maximize and to resize, the window stays 729 x 539"

  # The checks from here on are driven by keys, which some compositors keep from X programs
  # when they are sent through XTEST, as xdotool sends them (KWin 6.7): there the desktop's own
  # hand types and clicks (hand_*), where it has one.
  if ! "$python" "$here/keys_reach.py"; then
    declare -F desktop_own_hand >/dev/null ||
      skip_rest "keys sent through XTEST do not reach X programs here: the About box, closing and" \
        "its prompt, and the native Wayland run are not checked"
    desktop_own_hand "the About box, closing and its prompt, and the native Wayland run"
    echo "$desktop: keys sent through XTEST do not reach X programs here; the desktop's own hand types and clicks"
  fi

  # The About box (Info, its one item), centred with its frame too; OK closes it.
  await_keyboard "$window"
  hand_key alt+i
  sleep 0.3
  hand_key Return
  await 10 eval '[ -n "$(titled_window "About Bitloom")" ]' || fail "Info > About Bitloom showed no box"
  local about
  about=$(titled_window "About Bitloom")
  await 10 eval '[ -n "$(frame_extents "$about")" ]' || fail "the window manager put no frame around the About box"
  await 5 centred_now "$about" || true
  read -r left right top bottom < <(frame_extents "$about")
  read -r x y width height < <(inner_geometry "$about")
  frame_x=$((x - left)) frame_y=$((y - top))
  want_x=$((area_x + (area_width - 1) / 2 - (width + left + right - 1) / 2))
  want_y=$((area_y + (area_height - 1) / 2 - (height + top + bottom - 1) / 2))
  within_1 "$frame_x" "$want_x" && within_1 "$frame_y" "$want_y" ||
    fail "the About box ($width x $height, frame $left $right $top $bottom) is at ($frame_x, $frame_y), not centred at ($want_x, $want_y)"
  await_keyboard "$about"
  hand_key Return
  await 10 eval '[ -z "$(titled_window "About Bitloom")" ]' || fail "OK did not close the About box"
  echo "$desktop: the About box is centred with its frame at ($frame_x, $frame_y)"

  # Closing through the window manager with a change unsaved asks; No ends the program. A size
  # typed into the entries and a click of the pen on the image make the change.
  read -r left right top bottom < <(frame_extents "$window")
  read -r x y width height < <(inner_geometry "$window")
  await_keyboard "$window"
  local menu=20
  hand_key 2 4 Tab 1 6 Return
  sleep 0.5
  hand_click $((x + 634)) $((y + menu + 210))
  sleep 0.3
  hand_click $((x + 10 + 6 * 3 + 3)) $((y + menu + 15 + 6 * 3 + 3))
  sleep 0.3
  "$python" "$here/wm_ask.py" close "$window"
  await 10 eval '[ -n "$(prompt_window)" ]' || fail "closed through the window manager, the program asked nothing"
  local prompt
  prompt=$(prompt_window)
  await 5 eval '[ -n "$(frame_extents "$prompt")" ]' || true
  sleep 0.5
  running || fail "the program ended instead of asking"
  local p_left p_right p_top p_bottom p_x p_y p_width p_height
  read -r p_left p_right p_top p_bottom < <(frame_extents "$prompt" || echo 0 0 0 0)
  read -r p_x p_y p_width p_height < <(inner_geometry "$prompt")
  [ "$(x_state transient "$prompt")" = "$window" ] ||
    fail "the prompt is not transient for its window $window: $(x_state transient "$prompt")"
  x_atoms "$prompt" _NET_WM_STATE | grep -qw _NET_WM_STATE_MODAL ||
    fail "the prompt is not modal: $(x_atoms "$prompt" _NET_WM_STATE)"
  local ask_x=$((x + (729 + left + right) / 2 - 130)) ask_y=$((y + menu + (539 + top + bottom) / 2 - 130))
  local prompt_x=$((p_x - p_left)) prompt_y=$((p_y - p_top))
  case $prompt_rule in
    dialog-position)
      within_1 "$prompt_x" "$ask_x" && within_1 "$prompt_y" "$ask_y" ||
        fail "the prompt is at ($prompt_x, $prompt_y), not at the editor's dialog position ($ask_x, $ask_y)"
      echo "$desktop: closing asks; the prompt is at the editor's dialog position ($prompt_x, $prompt_y)" ;;
    attached)
      # Across its window's middle, inside its inner area.
      local centre_x=$((x + 729 / 2)) prompt_centre_x=$((prompt_x + (p_width + p_left + p_right) / 2))
      within_1 "$prompt_centre_x" "$centre_x" && [ "$prompt_y" -ge "$y" ] &&
        [ $((prompt_y + p_top + p_height + p_bottom)) -le $((y + 539)) ] ||
        fail "the prompt is at ($prompt_x, $prompt_y), $p_width x $p_height (frame $p_left $p_right $p_top $p_bottom)," \
          "not attached to its window at ($x, $y)"
      echo "$desktop: closing asks; the prompt is attached to its window at ($prompt_x, $prompt_y)," \
        "($((prompt_x - ask_x)), $((prompt_y - ask_y))) from the editor's dialog position ($ask_x, $ask_y)" ;;
  esac
  # No (Alt+N) ends the program.
  hand_key_to "$prompt" alt+n
  await 10 eval '! running' || fail "No in the prompt did not end the program"
  program_pid=

  # Wayland chosen: the program runs natively, with no X window.
  start QT_QPA_PLATFORM=wayland
  await 30 eval 'wayland_toplevel || ! running' || true
  wayland_toplevel || fail "with QT_QPA_PLATFORM=wayland the program made no Wayland toplevel"
  sleep 1
  [ -z "$(x_window)" ] || fail "with QT_QPA_PLATFORM=wayland the program made an X11 window"
  running || fail "with QT_QPA_PLATFORM=wayland the program ended after showing its window"
  stop
  echo "$desktop: QT_QPA_PLATFORM=wayland runs natively: a Wayland toplevel, no X11 window"
}
