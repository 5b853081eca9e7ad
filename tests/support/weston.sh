# Sourced by the tests that run the program on a headless Weston of their own:
# a work folder ($run) that goes at exit with Weston and the program ($weston_pid, $program_pid),
# `fail MESSAGE` (shows the logs in $run), `await SECONDS COMMAND...`, and
# `start_weston [OPTION...]`, which starts Weston on the socket $WAYLAND_DISPLAY in a runtime
# folder of the test's own (as root on CI there is none), and `stop_weston`.
run=$(mktemp -d)
weston_pid=
program_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$weston_pid" ] || { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; } || true
  rm -rf "$run"
}
trap cleanup EXIT
# shellcheck source=fail_await.sh
. "$(dirname "${BASH_SOURCE[0]}")/fail_await.sh"
start_weston() {
  export XDG_RUNTIME_DIR=$run/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Weston 10 names its backends by module file; later versions by their short names.
  backend=headless
  grep -q 'headless-backend\.so' <<<"$(weston --help 2>&1)" && backend=headless-backend.so
  weston --backend="$backend" --socket="$WAYLAND_DISPLAY" --idle-time=0 --no-config "$@" >"$run/weston.log" 2>&1 &
  weston_pid=$!
  await 20 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"
}
stop_weston() {
  kill "$weston_pid" 2>/dev/null || true
  wait "$weston_pid" 2>/dev/null || true
  weston_pid=
  rm -rf "$XDG_RUNTIME_DIR"
}
