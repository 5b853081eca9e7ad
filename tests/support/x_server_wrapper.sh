#!/usr/bin/env bash
# What the tests on xcb stand on: support/with_x_server.sh gives each command an X server and a
# runtime folder no other run shares, passes the command's status on, and leaves nothing behind.
#   x_server_wrapper.sh
set -euo pipefail
wrapper=$(cd "$(dirname "$0")" && pwd)/with_x_server.sh
run=$(mktemp -d)
trap 'rm -rf "$run"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# By its process: another run's server may take the display as soon as it is free.
gone() { ! kill -0 "$1" 2>/dev/null; }
# The command's server: Xvfb, a child of the wrapper that runs the command's runtime wrapper.
server_of_command='pgrep -x Xvfb -P "$(ps -o ppid= -p "$PPID" | tr -d " ")"'

# The command's environment: a display that answers with the screen asked for, and a runtime
# folder that is the command's alone.
DISPLAY=:none XDG_RUNTIME_DIR=/nonexistent "$wrapper" --screen 640x480x24 sh -c '
  echo "$DISPLAY" >"$1/display"
  '"$server_of_command"' >"$1/server"
  tr -d " " <"/tmp/.X${DISPLAY#:}-lock" >"$1/lock"
  echo "$XDG_RUNTIME_DIR" >"$1/runtime"
  stat -c "%a %u" "$XDG_RUNTIME_DIR" >"$1/runtime-mode"
  xdpyinfo | sed -n "s/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p" >"$1/dimensions"' sh "$run" ||
  fail "the wrapper or its command failed"
display=$(cat "$run/display") runtime=$(cat "$run/runtime") server=$(cat "$run/server")
[[ $display =~ ^:[0-9]+$ ]] || fail "the command's DISPLAY is '$display'"
[[ $server =~ ^[0-9]+$ ]] || fail "the command's server is not the wrapper's Xvfb: '$server'"
# The lock file that X servers choosing by lock files look for.
[ "$(cat "$run/lock")" = "$server" ] || fail "the lock file of $display names '$(cat "$run/lock")', not the server $server"
[ ! -e "/tmp/.X${display#:}-lock" ] || [ "$(tr -d ' ' <"/tmp/.X${display#:}-lock")" != "$server" ] ||
  fail "the lock file of $display is left behind"
[ "$(cat "$run/dimensions")" = 640x480 ] || fail "the server's screen is '$(cat "$run/dimensions")', not 640x480"
[ "$(cat "$run/runtime-mode")" = "700 $(id -u)" ] || fail "the runtime folder $runtime is '$(cat "$run/runtime-mode")'"
[ ! -e "$runtime" ] || fail "the runtime folder $runtime is left behind"
gone "$server" || fail "the server on $display still runs after its command ended"
echo "a server on $display (640 x 480) with its lock file, the runtime folder $runtime (700), all gone after"

# The command's status is the wrapper's, a skip included.
for status in 0 1 77; do
  got=0
  "$wrapper" sh -c "exit $status" || got=$?
  [ "$got" -eq "$status" ] || fail "the command ended with $status, the wrapper with $got"
done
echo "statuses 0, 1 and 77 passed on"

# Servers started at the same moment: each command sees its own mark on its own server's root
# window (kept when xprop leaves: the server does not reset), and no display or runtime folder
# is given twice.
# Each reads its mark once all eight have set theirs, so all eight servers run at once.
for i in $(seq 8); do
  "$wrapper" sh -c '
    xprop -root -f BITLOOM_OWNER 8s -set BITLOOM_OWNER "$2"
    touch "$1/marked-$2"
    for _ in $(seq 600); do [ "$(ls "$1" | grep -c "^marked-")" -eq 8 ] && break; sleep 0.1; done
    echo "$DISPLAY $XDG_RUNTIME_DIR $(xprop -root BITLOOM_OWNER)" >"$1/owner-$2"' sh "$run" "$i" &
done
wait
for i in $(seq 8); do
  [ -f "$run/owner-$i" ] || fail "command $i did not run"
  grep -q "BITLOOM_OWNER(STRING) = \"$i\"\$" "$run/owner-$i" || fail "command $i shares its server: $(cat "$run/owner-$i")"
done
[ "$(cut -d ' ' -f 1 "$run"/owner-* | sort -u | wc -l)" -eq 8 ] || fail "displays given twice: $(cat "$run"/owner-*)"
[ "$(cut -d ' ' -f 2 "$run"/owner-* | sort -u | wc -l)" -eq 8 ] || fail "runtime folders given twice"
echo "8 at once: 8 servers, 8 runtime folders ($(cut -d ' ' -f 1 "$run"/owner-* | sort -V | tr '\n' ' '))"

# Stopped as CTest stops a test that runs too long: the command and the server end with it.
"$wrapper" sh -c 'echo "$DISPLAY" >"$1/display"; '"$server_of_command"' >"$1/server"; echo $$ >"$1/command"
  exec sleep 60' sh "$run" &
wrapper_pid=$!
for _ in $(seq 100); do [ -s "$run/command" ] && break; sleep 0.1; done
[ -s "$run/command" ] || fail "the command did not start"
display=$(cat "$run/display") server=$(cat "$run/server")
[[ $server =~ ^[0-9]+$ ]] || fail "the command's server is not the wrapper's Xvfb: '$server'"
kill -TERM "$wrapper_pid"
got=0
wait "$wrapper_pid" || got=$?
[ "$got" -eq 143 ] || fail "stopped, the wrapper ended with $got"
sleep 0.5
! kill -0 "$(cat "$run/command")" 2>/dev/null || fail "the command still runs after the wrapper was stopped"
gone "$server" || fail "the server on $display still runs after the wrapper was stopped"
echo "stopped: the command and the server on $display ended with it"
