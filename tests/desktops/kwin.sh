#!/usr/bin/env bash
# The editor in KDE Plasma's window manager: kwin_wayland headless (--virtual) with XWayland, in
# a D-Bus session of its own, with Plasma's session variables and a fresh home.
#   kwin.sh PROGRAM    Exits 77, saying why, only where a check of the machine shows that it cannot run.
set -euo pipefail
desktop=KWin
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source-path=SCRIPTDIR source=kwin_start.sh
. "$(dirname "$0")/kwin_start.sh"
# shellcheck source-path=SCRIPTDIR source=kwin_hand.sh
. "$(dirname "$0")/kwin_hand.sh"
# Where XTEST reaches no X program (KWin 6.7), KWin's fake input types and clicks: the output is
# unscaled, so X pixels are KWin's logical pixels.
desktop_own_hand() {
  start_hand "$1"
  hand_key() { local key; for key in "$@"; do kwin_hand "key:$key"; sleep 0.05; done; }
  hand_click() { kwin_hand "move:$1,$2" press release; }
  hand_key_to() { hand_key "$2"; }
}
start_kwin 1280 1024
echo "$desktop $kwin_version: headless, XWayland on $DISPLAY"
# KWin frames a window in steps, reporting late places on the way: 30 starts in a row centred.
check_editor dialog-position 30
