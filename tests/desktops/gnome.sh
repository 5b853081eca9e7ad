#!/usr/bin/env bash
# The editor in GNOME Shell: gnome-shell headless on a virtual monitor with XWayland, in a D-Bus
# session of its own, with GNOME's session variables and a fresh home.
#   gnome.sh PROGRAM    Exits 77, saying why, where GNOME Shell cannot start.
set -euo pipefail
desktop="GNOME Shell"
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
command -v gnome-shell >/dev/null || skip "gnome-shell is missing (scripts/deps desktops installs it)"
command -v gdbus >/dev/null || skip "gdbus is missing (scripts/deps desktops installs it)"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome

# The shell asks the system bus for the login manager and stops at start without one: an empty
# bus of the test's own stands in.
start_in_group "$run/system-bus.log" dbus-daemon --session --nofork --address="unix:path=$run/system-bus"
await 10 test -S "$run/system-bus" || skip "no D-Bus daemon starts here: $(head -n 3 "$run/system-bus.log")"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$run/system-bus
# shellcheck disable=SC2016 # expanded in the session
start_in_group "$run/gnome-shell.log" dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1.part" &&
  mv "$1.part" "$1" && exec gnome-shell --headless --wayland --virtual-monitor 1280x1024 --wayland-display bitloom-gnome' \
  session "$run/session-bus"
started() { grep -q 'GNOME Shell started' "$run/gnome-shell.log"; }
if ! await 90 started; then
  grep -q -i 'could not connect\|failed to\|cannot' "$run/gnome-shell.log" &&
    skip "GNOME Shell did not start: $(grep -i -m 1 'could not connect\|failed to\|cannot' "$run/gnome-shell.log")"
  fail "GNOME Shell did not start within 90 s"
fi
export WAYLAND_DISPLAY=bitloom-gnome DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(cat "$run/session-bus")
# Its log names its X display; the X authority file is in its runtime folder.
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$run/gnome-shell.log" | head -n 1)
[ -n "$DISPLAY" ] || fail "GNOME Shell names no X display"
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
export DISPLAY XAUTHORITY
# It starts in the overview; a user's windows are on the desktop.
shell_property() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties."$1" org.gnome.Shell OverviewActive ${2:+"$2"}
}
shell_property Set '<false>' >/dev/null
await 10 eval '[ "$(shell_property Get)" = "(<false>,)" ]' || fail "GNOME Shell stays in the overview"
# Debian's GNOME attaches modal dialogs to their windows (gnome-shell-common's override of
# mutter's setting); the prompt check says so if the setting is not there.
attach=$(gsettings get org.gnome.mutter attach-modal-dialogs 2>/dev/null || echo unknown)
[ "$attach" = true ] || fail "org.gnome.mutter attach-modal-dialogs is $attach, not GNOME's true"
echo "$desktop $(gnome-shell --version | sed 's/^GNOME Shell //'): headless, XWayland on $DISPLAY, modal dialogs attached"
check_editor attached
