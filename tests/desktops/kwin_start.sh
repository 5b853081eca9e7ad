# shellcheck shell=bash
# Sourced by the KWin tests after session.sh: `start_kwin WIDTH HEIGHT [OPTION...]` starts
# kwin_wayland headless (--virtual) with XWayland on a WIDTH x HEIGHT output in a D-Bus session of
# its own, with Plasma's session variables, and exports the session's WAYLAND_DISPLAY, DISPLAY,
# XAUTHORITY and DBUS_SESSION_BUS_ADDRESS; `kwin_group` is its process group, `plasma` and
# `kwin_version` say which KWin it is. `stop_kwin` ends it. Skips, saying why, where KWin cannot start.
kwin=$(command -v kwin_wayland) || skip "kwin_wayland is missing (scripts/deps desktops installs it)"
# Debian's binary carries the file capability cap_sys_resource, which a container that lacks it
# in its bounding set refuses to run ("Operation not permitted"); a copy carries none.
cp "$kwin" "$run/kwin_wayland"
# Plasma's version names the session's variables: 5 on Debian 12, 6 from Debian 13.
plasma=$("$run/kwin_wayland" --version 2>/dev/null | sed -n 's/^kwin[_a-z]* \([0-9]*\)\..*/\1/p')
[ -n "$plasma" ] || skip "kwin_wayland does not run here: $("$run/kwin_wayland" --version 2>&1 | head -n 1)"
kwin_version=$(sed -n 's/^kwin[_a-z]* //p' <<<"$("$run/kwin_wayland" --version)")
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=$plasma

# KWin runs one session command and splits it at spaces: a script without any, which hands the
# session's variables over and lasts until the test ends or stop_kwin.
cat >"$run/session" <<SESSION
#!/bin/sh
env >"$run/session.env.part" && mv "$run/session.env.part" "$run/session.env"
while [ ! -e "$run/stop" ]; do sleep 0.2; done
SESSION
chmod +x "$run/session"
start_kwin() {
  local width=$1 height=$2
  shift 2
  rm -f "$run/session.env" "$run/stop"
  start_in_group "$run/kwin.log" dbus-run-session -- "$run/kwin_wayland" --virtual --xwayland \
    --width "$width" --height "$height" --socket bitloom-kwin --exit-with-session "$run/session" "$@"
  kwin_group=${groups[-1]}
  if ! await 60 test -e "$run/session.env"; then
    # A reason the machine gives (its D-Bus daemon's own complaints, made at every start, are not one).
    local reason
    reason=$(grep -v '^dbus-daemon\[' "$run/kwin.log" | grep -i -m 1 'operation not permitted\|failed to create\|could not' || true)
    [ -z "$reason" ] || skip "KWin did not start: $reason"
    fail "KWin started no session within 60 s"
  fi
  while IFS= read -r line; do
    case $line in DISPLAY=* | WAYLAND_DISPLAY=* | XAUTHORITY=* | DBUS_SESSION_BUS_ADDRESS=*) export "${line?}" ;; esac
  done <"$run/session.env"
  [ -n "${DISPLAY:-}" ] || fail "KWin's session has no X display: $(cat "$run/session.env")"
}
stop_kwin() {
  touch "$run/stop"
  await 10 eval '! kill -0 -- "-$kwin_group" 2>/dev/null' || kill -KILL -- "-$kwin_group" 2>/dev/null || true
}
