#!/usr/bin/env bash
# Starts the program natively on Wayland, on a headless Weston of the test's own:
#   wayland_start.sh PROGRAM PROBE
# PROGRAM must show its window and keep running with nothing from Qt's platform plug-in in its
# log; PROBE (tst_wayland_start) checks frames, and the close event a compositor's close request
# becomes, in the same setting.
set -euo pipefail
program=$1
probe=$2
# shellcheck source=support/weston.sh
. "$(dirname "$0")/../support/weston.sh"

# No X server to fall back to.
unset DISPLAY
export WAYLAND_DISPLAY=bitloom-test
export QT_QPA_PLATFORM=wayland
start_weston

# The program itself: its window is a mapped toplevel with a buffer, and it keeps running.
WAYLAND_DEBUG=1 "$program" >"$run/program.log" 2>&1 &
program_pid=$!
# The trace names objects as interface@id (libwayland 1.21) or interface#id (1.23).
shown() {
  grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_title("' "$run/program.log" &&
    grep -q -- '-> xdg_surface[@#][0-9]*\.ack_configure(' "$run/program.log" &&
    grep -q -- '-> wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$run/program.log"
}
running() { kill -0 "$program_pid" 2>/dev/null; }
await 30 eval 'shown || ! running' || true
if ! shown; then
  running && fail "the program showed no window in 30 s"
  fail "the program ended before showing its window"
fi
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after showing its window"
# Everything but the protocol trace is the program's own output: Qt reports platform trouble there.
# Trace lines start with the time, in seconds ("[ 1234.567] ", libwayland before 1.26) or as the
# time of day ("[01:35:36.598394] {Default Queue}  -> ...", from 1.26).
trace='^\[ *[0-9][0-9:.]*\] '
if grep -v -e "$trace" "$run/program.log" | grep -q .; then
  fail "the program printed: $(grep -v -e "$trace" "$run/program.log" | head -n 5)"
fi
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=

"$probe" >"$run/probe.log" 2>&1 || fail "$(basename "$probe") failed"
echo "on Wayland (weston, $backend): the program showed its window and kept running;"
grep -E '^(Totals|PASS)' "$run/probe.log"
