# shellcheck shell=bash
# Sourced by the GNOME Shell tests after session.sh: `start_gnome_shell FEATURES OPTION...` starts
# gnome-shell headless with XWayland in D-Bus sessions of its own (an empty system bus stands in
# for the login manager, without which the shell stops at start), with mutter's experimental
# features FEATURES (a GVariant list) and the shell's OPTIONs, without the hot corner (in GNOME 51 the
# hand's first move opened the overview), and exports the session's
# WAYLAND_DISPLAY, DISPLAY, XAUTHORITY and DBUS_SESSION_BUS_ADDRESS; `gnome_shell` is its process
# group. A shell that does not start is a failure.
# A shell that hangs at its start (seen twice in some 40 starts on a loaded machine: its log
# stopped after the accessibility registry) is started once more, with the end of the hung
# start's log said; one that hangs again, or ends, fails.
start_gnome_shell() {
  local attempt
  for attempt in 1 2; do
    start_gnome_shell_once "$attempt" "$@" && return 0
    {
      echo "$desktop: GNOME Shell did not start within 90 s; started once more. The end of its log:"
      tail -n 8 "$run/gnome-shell.log"
    } >&2
    kill -KILL -- "-$gnome_shell" "-$system_bus" 2>/dev/null || true
  done
  fail "GNOME Shell did not start within 90 s, twice"
}
start_gnome_shell_once() {
  local attempt=$1 features=$2
  shift 2
  rm -f "$run/session-bus" "$run/gnome-shell.log" "$run/system-bus"
  start_in_group "$run/system-bus.log" dbus-daemon --session --nofork --address="unix:path=$run/system-bus"
  system_bus=${groups[-1]}
  await 10 test -S "$run/system-bus" || fail "the D-Bus daemon standing in for the system bus did not start"
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$run/system-bus
  # shellcheck disable=SC2016 # expanded in the session
  start_in_group "$run/gnome-shell.log" dbus-run-session -- sh -c 'echo "$DBUS_SESSION_BUS_ADDRESS" >"$1.part" &&
    mv "$1.part" "$1" && gsettings set org.gnome.desktop.interface enable-hot-corners false &&
    { [ "$2" = "[]" ] || gsettings set org.gnome.mutter experimental-features "$2"; } &&
    shift 2 && exec gnome-shell --headless --wayland --wayland-display bitloom-gnome "$@"' \
    session "$run/session-bus" "$features" "$@"
  gnome_shell=${groups[-1]}
  # The test command installed the shell: one that does not start is a failure, its log shown.
  await 90 eval 'grep -q "GNOME Shell started" "$run/gnome-shell.log" || ! kill -0 "$gnome_shell" 2>/dev/null' || true
  grep -q 'GNOME Shell started' "$run/gnome-shell.log" || {
    kill -0 "$gnome_shell" 2>/dev/null || fail "GNOME Shell ended at start"
    [ "$attempt" -lt 2 ] || fail "GNOME Shell did not start within 90 s, twice"
    return 1
  }
  # Called in an && list, where set -e does not hold: each step below says its own failure.
  export WAYLAND_DISPLAY=bitloom-gnome DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(cat "$run/session-bus") || fail "GNOME Shell's session bus named no address"
  # Its log names its X display; the X authority file of this start is the newest in its runtime folder.
  DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$run/gnome-shell.log" | head -n 1)
  [ -n "$DISPLAY" ] || fail "GNOME Shell names no X display"
  XAUTHORITY=$(ls -t "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  [ -n "$XAUTHORITY" ] || fail "GNOME Shell made no X authority file"
  export DISPLAY XAUTHORITY
}
