#!/usr/bin/env bash
# Runs a command on an Xvfb server of its own, with a runtime folder of its own
# (with_runtime_dir.sh):
#   tests/support/with_x_server.sh [--screen WxHxD] [--server ARGUMENT]... [--] COMMAND...
# The server takes the first display no other server listens on, as it binds it (-displayfd),
# so runs side by side never share one (xvfb-run -a picks a number by the lock files in /tmp,
# and two picking at once take the same); it listens on local sockets only. It stops when the
# command ends; exits with the command's status (77 stays a skip).
set -euo pipefail
screen=1280x1024x24
server_arguments=()
while [ $# -gt 0 ]; do
  case $1 in
  --screen) screen=${2:?--screen WxHxD}; shift 2 ;;
  --server) server_arguments+=("${2:?--server ARGUMENT}"); shift 2 ;;
  --) shift; break ;;
  -*) echo "with_x_server.sh: unknown option $1" >&2; exit 2 ;;
  *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: with_x_server.sh [--screen WxHxD] [--server ARGUMENT]... [--] COMMAND..." >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/bitloom-x.XXXXXX")
server=
command=
cleanup() {
  [ -z "$command" ] || { kill "$command" 2>/dev/null; wait "$command" 2>/dev/null; } || true
  [ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; } || true
  [ -z "${lock:-}" ] || rm -f "$lock"
  rm -rf "$work"
}
# Also when the script is stopped (CTest's timeout): bash runs it on a fatal signal too.
trap cleanup EXIT

# The server writes its display number to the pipe once it accepts connections; if it ends
# first, the pipe closes empty. Another server starting at the same moment can still take the
# display's socket file as it claims the same number (seen: "could not connect to display" on
# a display just given), so a client must reach the server before the command runs; if none
# can, the server goes and another is started.
start_server() {
  rm -f "$work/display"
  mkfifo "$work/display"
  # -noreset: a server whose last client leaves resets itself, and drops a client that connects
  # meanwhile ("Connection reset by peer": 15 in 300 reconnections here). The program's own
  # window-system probe leaves just before Qt connects, and on a test's server it is often the
  # only client.
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "$screen" "${server_arguments[@]}" 3>"$work/display" \
    </dev/null >"$work/server.log" 2>&1 &
  server=$!
  number=
  read -r -t 30 number <"$work/display" || true
  if ! [[ $number =~ ^[0-9]+$ ]]; then
    echo "with_x_server.sh: Xvfb gave no display within 30 s:" >&2
    cat "$work/server.log" >&2
    exit 1
  fi
}
for attempt in 1 2 3 4 5; do
  start_server
  xdpyinfo -display ":$number" >/dev/null 2>"$work/client.log" && break
  echo "with_x_server.sh: no client reaches the new server on :$number (start $attempt): $(head -n 1 "$work/client.log")" >&2
  kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true
  server=
  [ "$attempt" -lt 5 ] || exit 1
done
export DISPLAY=:$number
# The display's lock file, which X servers that choose their display by lock files (KWin's and
# mutter's XWayland, xvfb-run) look for: without it they take the display for free and remove
# its socket file as stale. One that is just claiming the same number fails on the sockets and
# drops its lock; a lock whose server has ended is stale. The lock goes with this server.
# `lock` names the file only once it is this server's, so that the clean-up never removes
# another's; a holder is alive while its /proc entry is (kill -0 fails on another user's too).
candidate=/tmp/.X$number-lock
for _ in $(seq 20); do
  (set -o noclobber; printf '%10d\n' "$server" >"$candidate") 2>/dev/null && break
  holder=$(tr -d ' \n' <"$candidate" 2>/dev/null) || holder=
  [ -z "$holder" ] || [ -d "/proc/$holder" ] || rm -f "$candidate"
  sleep 0.1
done
[ "$(cat "$candidate" 2>/dev/null)" != "$(printf '%10d' "$server")" ] || lock=$candidate

# In the background, so that a signal to this script is handled while the command runs.
status=0
"$(dirname "$0")/with_runtime_dir.sh" "$@" <&0 &
command=$!
wait "$command" || status=$?
command=
# A server that went during the command is the run's fault, not the command's (an ended server
# stays a zombie until it is waited for).
if [[ ! $(ps -o stat= -p "$server") =~ ^[^Z] ]]; then
  echo "with_x_server.sh: the X server on $DISPLAY ended while the command ran:" >&2
  cat "$work/server.log" >&2
  server=
  [ "$status" -ne 0 ] || status=1
fi
exit "$status"
