# shellcheck shell=bash
# Sourced by session.sh and wayland_session.sh after $program and $run are set: the editor under
# test started and stopped in the session, with its Wayland trace in $run/program.log.
#   start [ENVIRONMENT...] [-- ARGUMENT...]   the program, in the background ($program_pid)
#   stop                                      ends it, and waits for it
#   running, wayland_toplevel                 whether it runs, whether it made a Wayland toplevel
# ($program_pid starts empty in the sourcing script, whose clean-up ends what is left.)
start() {
  local environment=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do environment+=("$1"); shift; done
  [ $# -eq 0 ] || shift
  env "${environment[@]}" WAYLAND_DEBUG=1 "$program" "$@" >"$run/program.log" 2>&1 &
  program_pid=$!
}
stop() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}
running() { kill -0 "$program_pid" 2>/dev/null; }
wayland_toplevel() { grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_title(" Bitloom")' "$run/program.log"; }
