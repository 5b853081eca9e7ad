#!/usr/bin/env bash
# The editor in KDE Plasma's window manager: kwin_wayland headless (--virtual) with XWayland, in
# a D-Bus session of its own, with Plasma's session variables and a fresh home.
#   kwin.sh PROGRAM    Exits 77, saying why, where KWin cannot start.
set -euo pipefail
desktop=KWin
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
# shellcheck source-path=SCRIPTDIR source=kwin_start.sh
. "$(dirname "$0")/kwin_start.sh"
start_kwin 1280 1024
echo "$desktop $kwin_version: headless, XWayland on $DISPLAY"
# KWin frames a window in steps, reporting late places on the way: 30 starts in a row centred.
check_editor dialog-position 30
