#!/usr/bin/env bash
# Starts the program in a Wayland session that offers X as well, as GNOME and KDE Plasma do: a
# headless Weston with XWayland, and the session's variables (run it in a D-Bus session, as the
# desktop's programs are, started in a runtime folder of its own).   wayland_session.sh PROGRAM
# - With no platform chosen it runs through X: an X11 window on XWayland's display that asks to
#   be centred, at a fixed size, without a maximize button; and no Wayland window of its own.
# - With QT_QPA_PLATFORM=wayland or -platform wayland, the user's choice holds: a Wayland
#   toplevel, and no X window.
# - With no X server, it runs natively on Wayland.
# - On an output at scale 2 whose X programs the compositor enlarges, it runs natively.
set -euo pipefail
program=$1
# shellcheck source=../support/weston.sh
. "$(dirname "$0")/../support/weston.sh"

export WAYLAND_DISPLAY=bitloom-session
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
unset DISPLAY QT_QPA_PLATFORM
# XWayland's socket goes where every X server's does; Weston makes it, not the folder (which
# another test's server may be making at the same moment).
mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || [ -d /tmp/.X11-unix ] || fail "/tmp/.X11-unix cannot be made"
start_weston --xwayland
await 20 grep -q 'xserver listening on display :' "$run/weston.log" || fail "weston started no XWayland"
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$run/weston.log" | head -n 1)

# The editor's main window on XWayland's display, by its title and class; empty if there is none.
x_window() {
  DISPLAY=$x_display xwininfo -root -tree 2>/dev/null |
    sed -n 's/^ *\(0x[0-9a-f]*\) " Bitloom": ("bitloom" "Bitloom").*/\1/p' | head -n 1
}
# shellcheck source-path=SCRIPTDIR source=program.sh
. "$(dirname "$0")/program.sh"

# Through X, with nothing chosen.
start DISPLAY="$x_display" --
await 30 eval '[ -n "$(x_window)" ] || ! running' || true
window=$(x_window)
[ -n "$window" ] || fail "with no platform chosen, no X11 window appeared on XWayland's display $x_display"
sleep 1
running || fail "the program ended after showing its X11 window"
! wayland_toplevel || fail "with no platform chosen, the program made a Wayland window as well"
# Nothing from the platform plug-ins may be in its output, where Qt reports trouble with the
# window system. (Other parts of Qt, such as a desktop theme without its settings service, may
# speak there depending on the Qt version.)
platform_trouble='qt\.qpa\.(xcb|wayland|plugin)|platform plugin|could not connect to display'
if grep -q -i -E "$platform_trouble" "$run/program.log"; then
  fail "the program printed: $(grep -i -E "$platform_trouble" "$run/program.log" | head -n 5)"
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
# Where the window asks to be, centred as QRect::moveCenter centres: alone, or together with the
# frame the window manager has put around it (it moves there once the frame is known).
centred_at() { # LEFT RIGHT TOP BOTTOM of the frame
  echo "$((($screen_width - 1) / 2 - (729 + $1 + $2 - 1) / 2 + $1)), $((($screen_height - 1) / 2 - (539 + $3 + $4 - 1) / 2 + $3))"
}
# The frame's left, right, top and bottom, from the window the manager has put the window in.
frame_extents() {
  local tree parent inner outer
  tree=$(DISPLAY=$x_display xwininfo -children -id "$window")
  parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
  [ -n "$parent" ] && ! grep -q 'Parent window id: .*(the root window)' <<<"$tree" || return 1
  inner=$(DISPLAY=$x_display xwininfo -id "$window")
  outer=$(DISPLAY=$x_display xwininfo -id "$parent")
  local left top width height
  left=$(sed -n 's/^ *Relative upper-left X: *//p' <<<"$inner")
  top=$(sed -n 's/^ *Relative upper-left Y: *//p' <<<"$inner")
  width=$(sed -n 's/^ *Width: //p' <<<"$outer")
  height=$(sed -n 's/^ *Height: //p' <<<"$outer")
  echo "$left $((width - 729 - left)) $top $((height - 539 - top))"
}
asks_centred() {
  local extents location
  location=$(DISPLAY=$x_display xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*user specified location: //p')
  [ "$location" = "$(centred_at 0 0 0 0)" ] && return 0
  extents=$(frame_extents) && [ "$location" = "$(centred_at $extents)" ]
}
await 5 asks_centred || fail "the window does not ask to be centred on the ${screen_width}x$screen_height screen: \
$(DISPLAY=$x_display xprop -id "$window" WM_NORMAL_HINTS), frame $(frame_extents || echo none)"
echo "no platform chosen: an X11 window on XWayland ($window), fixed in size, without maximize, asking to be at" \
  "$(DISPLAY=$x_display xprop -id "$window" WM_NORMAL_HINTS | sed -n 's/.*user specified location: //p')" \
  "(frame: $(frame_extents || echo none))"
stop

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

# A scaled output whose X programs the compositor enlarges (Weston lays XWayland out in logical
# pixels): the program runs natively, painting at the output's scale, and sharp.
stop_weston
start_weston --xwayland --scale=2
await 20 grep -q 'xserver listening on display :' "$run/weston.log" || fail "weston at scale 2 started no XWayland"
x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$run/weston.log" | head -n 1)
start DISPLAY="$x_display" --
await 30 eval 'wayland_toplevel || ! running' || true
wayland_toplevel || fail "at scale 2 with no platform chosen, the program made no Wayland toplevel"
[ -z "$(x_window)" ] || fail "at scale 2 with no platform chosen, the program made an X11 window"
grep -q -- '-> wl_surface[@#][0-9]*\.set_buffer_scale(2)' "$run/program.log" ||
  fail "at scale 2 the program did not paint at scale 2"
running || fail "at scale 2 the program ended after showing its window"
stop
echo "an output at scale 2, X programs enlarged: a Wayland toplevel painting at scale 2, no X11 window"
