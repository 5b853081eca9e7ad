#!/usr/bin/env bash
# The editor in KDE Plasma's window manager: kwin_wayland headless (--virtual) with XWayland, in
# a D-Bus session of its own, with Plasma's session variables and a fresh home.
#   kwin.sh PROGRAM    Exits 77, saying why, where KWin cannot start.
set -euo pipefail
desktop=KWin
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
kwin=$(command -v kwin_wayland) || skip "kwin_wayland is missing (scripts/deps desktops installs it)"
# Debian's binary carries the file capability cap_sys_resource, which a container that lacks it
# in its bounding set refuses to run ("Operation not permitted"); a copy carries none.
cp "$kwin" "$run/kwin_wayland"
# Plasma's version names the session's variables: 5 on Debian 12, 6 from Debian 13.
plasma=$("$run/kwin_wayland" --version 2>/dev/null | sed -n 's/^kwin[_a-z]* \([0-9]*\)\..*/\1/p')
[ -n "$plasma" ] || skip "kwin_wayland does not run here: $("$run/kwin_wayland" --version 2>&1 | head -n 1)"
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=$plasma

# KWin runs one session command and splits it at spaces: a script without any, which hands the
# session's variables over and lasts until the test ends.
cat >"$run/session" <<SESSION
#!/bin/sh
env >"$run/session.env.part" && mv "$run/session.env.part" "$run/session.env"
while [ ! -e "$run/stop" ]; do sleep 0.2; done
SESSION
chmod +x "$run/session"
start_in_group "$run/kwin.log" dbus-run-session -- "$run/kwin_wayland" --virtual --xwayland \
  --width 1280 --height 1024 --socket bitloom-kwin --exit-with-session "$run/session"
if ! await 60 test -e "$run/session.env"; then
  grep -q -i 'operation not permitted\|failed to create\|could not' "$run/kwin.log" &&
    skip "KWin did not start: $(grep -i -m 1 'operation not permitted\|failed to create\|could not' "$run/kwin.log")"
  fail "KWin started no session within 60 s"
fi
while IFS= read -r line; do
  case $line in DISPLAY=* | WAYLAND_DISPLAY=* | XAUTHORITY=* | DBUS_SESSION_BUS_ADDRESS=*) export "${line?}" ;; esac
done <"$run/session.env"
[ -n "${DISPLAY:-}" ] || fail "KWin's session has no X display: $(cat "$run/session.env")"
echo "$desktop $(sed -n 's/^kwin[_a-z]* //p' <<<"$("$run/kwin_wayland" --version)"): headless, XWayland on $DISPLAY"
# KWin frames a window in steps, reporting late places on the way: 30 starts in a row centred.
check_editor dialog-position 30
