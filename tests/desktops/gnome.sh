#!/usr/bin/env bash
# The editor in GNOME Shell: gnome-shell headless on a virtual monitor with XWayland, in a D-Bus
# session of its own, with GNOME's session variables and a fresh home.
#   gnome.sh PROGRAM    Exits 77, saying why, only where a check of the machine shows that it cannot run.
set -euo pipefail
desktop="GNOME Shell"
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"
command -v gnome-shell >/dev/null || skip "gnome-shell is missing (scripts/deps desktops installs it)"
command -v gdbus >/dev/null || skip "gdbus is missing (scripts/deps desktops installs it)"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome

# shellcheck source-path=SCRIPTDIR source=gnome_start.sh
. "$(dirname "$0")/gnome_start.sh"
start_gnome_shell "[]" --virtual-monitor 1280x1024
# It starts in the overview; a user's windows are on the desktop.
shell_property() {
  gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.freedesktop.DBus.Properties."$1" org.gnome.Shell OverviewActive ${2:+"$2"}
}
shell_property Set '<false>' >/dev/null
await 10 eval '[ "$(shell_property Get)" = "(<false>,)" ]' || fail "GNOME Shell stays in the overview"
# Debian's GNOME attaches modal dialogs to their windows (gnome-shell-common's override of
# mutter's setting); the prompt check says so if the setting is not there.
attach=$(gsettings get org.gnome.mutter attach-modal-dialogs 2>/dev/null || echo unknown)
[ "$attach" = true ] || fail "org.gnome.mutter attach-modal-dialogs is $attach, not GNOME's true"
echo "$desktop $(gnome-shell --version | sed 's/^GNOME Shell //'): headless, XWayland on $DISPLAY, modal dialogs attached"
check_editor attached
