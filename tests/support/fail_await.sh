# shellcheck shell=bash
# Sourced by the scripts that start servers and the program in a work folder of their own ($run):
# `fail MESSAGE` says what failed, as FAIL or, where $fail_label is set, FAIL (LABEL), shows the
# end of every log in $run and exits 1; `await SECONDS COMMAND...` waits up to SECONDS for
# COMMAND to succeed.
fail() {
  echo "FAIL${fail_label:+ ($fail_label)}: $*" >&2
  # shellcheck disable=SC2154 # the sourcing script makes $run
  for log in "$run"/*.log; do echo "--- $(basename "$log"):" >&2; tail -n 30 "$log" >&2; done
  exit 1
}
await() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do "$@" && return 0; sleep 0.1; done
  return 1
}
