# shellcheck shell=bash
# Sourced by the KWin tests after session.sh: `start_kwin WIDTH HEIGHT [OPTION...]` starts
# kwin_wayland headless (--virtual) with XWayland on a WIDTH x HEIGHT output in a D-Bus session of
# its own, with Plasma's session variables, and exports the session's WAYLAND_DISPLAY, DISPLAY,
# XAUTHORITY and DBUS_SESSION_BUS_ADDRESS; `kwin_group` is its process group, `plasma` and
# `kwin_version` say which KWin it is. `stop_kwin` ends it. A KWin that does not start is a failure.
kwin=$(command -v kwin_wayland) || skip "kwin_wayland is missing (scripts/deps desktops installs it)"
# Debian's binary carries the file capability cap_sys_resource, which the kernel refuses to run
# ("Operation not permitted") where this process's bounding set lacks it, as in some containers;
# there a copy, which carries none, runs instead.
refused=$("$python" - "$kwin" <<'PY'
import os, struct, sys
try:
    raw = os.getxattr(sys.argv[1], "security.capability")
except OSError:
    raw = b""
# vfs_cap_data: magic and flags, then the permitted and inheritable sets' low words, then their high words.
permitted = (struct.unpack_from("<I", raw, 4)[0] if len(raw) >= 12 else 0) | (
    struct.unpack_from("<I", raw, 12)[0] << 32 if len(raw) >= 20 else 0)
bounding = int(next(line.split()[1] for line in open("/proc/self/status") if line.startswith("CapBnd:")), 16)
print(f"{permitted & ~bounding:#x}" if permitted & ~bounding else "")
PY
)
if [ -n "$refused" ]; then
  cp "$kwin" "$run/kwin_wayland"
  kwin=$run/kwin_wayland
  echo "$desktop: kwin_wayland's file capabilities $refused are not in this process's bounding set; a copy without them runs"
fi
# Plasma's version names the session's variables: 5 on Debian 12, 6 from Debian 13.
kwin_version=$("$kwin" --version 2>&1 | sed -n 's/^kwin[_a-z]* //p') ||
  fail "kwin_wayland --version: $("$kwin" --version 2>&1 | head -n 3)"
plasma=${kwin_version%%.*}
[ -n "$plasma" ] || fail "kwin_wayland names no version: $("$kwin" --version 2>&1 | head -n 3)"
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
  # Idle for five minutes (a slow run of many starts), Plasma locks the screen, and the hand's
  # keys go to the locker: seen with KWin 6.7.
  mkdir -p "$XDG_CONFIG_HOME"
  printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
  rm -f "$run/session.env" "$run/stop"
  start_in_group "$run/kwin.log" dbus-run-session -- "$kwin" --virtual --xwayland \
    --width "$width" --height "$height" --socket bitloom-kwin --exit-with-session "$run/session" "$@"
  kwin_group=${groups[-1]}
  # The test command installed KWin: one that does not start is a failure, its log shown.
  await 60 eval 'test -e "$run/session.env" || ! kill -0 "$kwin_group" 2>/dev/null' || true
  [ -e "$run/session.env" ] || {
    kill -0 "$kwin_group" 2>/dev/null || fail "KWin ended at start"
    fail "KWin started no session within 60 s"
  }
  while IFS= read -r line; do
    case $line in DISPLAY=* | WAYLAND_DISPLAY=* | XAUTHORITY=* | DBUS_SESSION_BUS_ADDRESS=*) export "${line?}" ;; esac
  done <"$run/session.env"
  [ -n "${DISPLAY:-}" ] || fail "KWin's session has no X display: $(cat "$run/session.env")"
}
stop_kwin() {
  touch "$run/stop"
  await 10 eval '! kill -0 -- "-$kwin_group" 2>/dev/null' || kill -KILL -- "-$kwin_group" 2>/dev/null || true
}
