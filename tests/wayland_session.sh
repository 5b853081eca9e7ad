#!/usr/bin/env bash
# Starts the program in a Wayland session that offers X as well, as GNOME and KDE Plasma do: a
# headless Weston with XWayland, and the session's variables.   wayland_session.sh PROGRAM
# - With no platform chosen it runs through X: an X11 window on XWayland's display that asks to
#   be centred, at a fixed size, without a maximize button; and no Wayland window of its own.
# - With QT_QPA_PLATFORM=wayland or -platform wayland, the user's choice holds: a Wayland
#   toplevel, and no X window.
# - With no X server, it runs natively on Wayland.
set -euo pipefail
program=$1
# shellcheck source=support/weston.sh
. "$(dirname "$0")/support/weston.sh"

export WAYLAND_DISPLAY=bitloom-session
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
unset DISPLAY QT_QPA_PLATFORM
# XWayland's socket goes where every X server's does; Weston makes it, not the folder.
[ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
start_weston --xwayland
await 20 grep -q 'xserver listening on display :' "$run/weston.log" || fail "weston started no XWayland"
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$run/weston.log" | head -n 1)

# The editor's main window on XWayland's display, by its title and class; empty if there is none.
x_window() {
  DISPLAY=$x_display xwininfo -root -tree 2>/dev/null |
    sed -n 's/^ *\(0x[0-9a-f]*\) " Bitloom": ("bitloom" "Bitloom").*/\1/p' | head -n 1
}
# The program made a Wayland toplevel of its own (in its WAYLAND_DEBUG trace).
wayland_toplevel() { grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_title(" Bitloom")' "$run/program.log"; }
running() { kill -0 "$program_pid" 2>/dev/null; }

# start ENVIRONMENT... -- ARGUMENTS...: the program in the session, with its Wayland trace.
start() {
  local environment=()
  while [ "$1" != -- ]; do environment+=("$1"); shift; done
  shift
  env "${environment[@]}" WAYLAND_DEBUG=1 "$program" "$@" >"$run/program.log" 2>&1 &
  program_pid=$!
}
stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

# Through X, with nothing chosen.
start DISPLAY="$x_display" --
await 30 eval '[ -n "$(x_window)" ] || ! running' || true
window=$(x_window)
[ -n "$window" ] || fail "with no platform chosen, no X11 window appeared on XWayland's display $x_display"
sleep 1
running || fail "the program ended after showing its X11 window"
! wayland_toplevel || fail "with no platform chosen, the program made a Wayland window as well"
# Nothing but a Wayland trace (none is expected) may be in its output: Qt reports trouble there.
if grep -v -e '^\[' "$run/program.log" | grep -q .; then
  fail "the program printed: $(grep -v -e '^\[' "$run/program.log" | head -n 5)"
fi
hints=$(DISPLAY=$x_display xprop -id "$window" _MOTIF_WM_HINTS WM_NORMAL_HINTS)
# Motif hints: flags, functions, decorations; maximize is 0x10 among the functions and 0x40
# among the decorations.
read -r functions decorations < <(sed -n 's/^_MOTIF_WM_HINTS.* = [^,]*, \([^,]*\), \([^,]*\),.*/\1 \2/p' <<<"$hints")
[ -n "${functions:-}" ] || fail "the window sets no Motif hints: $hints"
((functions & 0x10)) && fail "the window offers to be maximized ($functions)"
((decorations & 0x40)) && fail "the window asks for a maximize button ($decorations)"
grep -q 'program specified minimum size: 729 by 539' <<<"$hints" &&
  grep -q 'program specified maximum size: 729 by 539' <<<"$hints" || fail "the window's size is not fixed: $hints"
root=$(DISPLAY=$x_display xwininfo -root)
screen_width=$(sed -n 's/^ *Width: //p' <<<"$root")
screen_height=$(sed -n 's/^ *Height: //p' <<<"$root")
centred="user specified location: $(((screen_width - 729) / 2)), $(((screen_height - 539) / 2))"
grep -q "$centred" <<<"$hints" || fail "the window does not ask to be centred on the ${screen_width}x$screen_height screen ($centred): $hints"
stop
echo "no platform chosen: an X11 window on XWayland ($window), centred, fixed in size, without maximize"

# The user's choice of Wayland holds, in the environment or on the command line; and with no X
# server at all the program runs on Wayland anyway.
for way in "QT_QPA_PLATFORM=wayland DISPLAY=$x_display --" "DISPLAY=$x_display -- -platform wayland" "--"; do
  # shellcheck disable=SC2086 # the words of one way
  start $way
  await 30 eval 'wayland_toplevel || ! running' || true
  wayland_toplevel || fail "with '$way' the program made no Wayland toplevel"
  [ -z "$(x_window)" ] || fail "with '$way' the program made an X11 window"
  running || fail "with '$way' the program ended after showing its window"
  stop
  echo "'$way': a Wayland toplevel, no X11 window"
done
