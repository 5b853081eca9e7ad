# shellcheck shell=bash
# Sourced by the KWin tests after kwin_start.sh: the user's hand through KWin's fake input
# (kwin_hand.py), for native windows, and for X ones where XTEST reaches no X program (KWin 6.7).
# `start_hand UNCHECKED` starts the process that holds the fake input until KWin ends; where KWin
# offers none it skips the rest, saying that UNCHECKED is not checked. `kwin_hand STEP...` takes
# steps (kwin_hand.py's: move:X,Y in KWin's logical pixels, press, release, key:KEYSYM[+KEYSYM]).
# KWin offers the fake input to a client without a desktop file only with this at its start.
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1
start_hand() {
  rm -f "$run/hand"
  start_in_group "$run/hand.log" "$python" "$here/kwin_hand.py" serve "$run/hand"
  hand_group=${groups[-1]}
  await 10 eval 'grep -q "^ready$" "$run/hand.log" || ! kill -0 "$hand_group" 2>/dev/null' || true
  grep -q '^ready$' "$run/hand.log" && return
  local status=0
  wait "$hand_group" 2>/dev/null || status=$?
  [ "$status" -ne 77 ] || skip_rest "$(cat "$run/hand.log"): $1"
  fail "KWin's fake input did not start: $(cat "$run/hand.log")"
}
kwin_hand() { "$python" "$here/kwin_hand.py" "$run/hand" "$@" || fail "KWin's fake input failed: kwin_hand.py $*"; }
