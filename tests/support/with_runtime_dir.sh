#!/usr/bin/env bash
# Runs a command with a runtime folder of its own: tests/support/with_runtime_dir.sh COMMAND...
# XDG_RUNTIME_DIR (mode 700) is where Qt, Weston and the D-Bus services keep their sockets; with
# none, the accessibility bus listens on one fixed path in the home folder, which runs side by
# side then take from each other. A D-Bus session must start inside it: the services its bus
# starts get the bus's environment, not the client's. The folder goes when the command ends;
# exits with the command's status (77 stays a skip).
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: with_runtime_dir.sh COMMAND..." >&2; exit 2; }
runtime=$(mktemp -d "${TMPDIR:-/tmp}/bitloom-runtime.XXXXXX")
command=
# Also when the script is stopped (CTest's timeout): bash runs it on a fatal signal too.
trap '[ -z "$command" ] || { kill "$command" 2>/dev/null; wait "$command" 2>/dev/null; } || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# In the background, so that a signal to this script is handled while the command runs.
status=0
"$@" <&0 &
command=$!
wait "$command" || status=$?
command=
exit "$status"
