#!/usr/bin/env bash
# The window when KDE Plasma 6 changes the widget style while the program runs: System Settings
# writes the new style into kdeglobals and tells every program over D-Bus, and KDE's platform
# theme makes it the application's style. The program keeps its own look: the screen, with the
# window alone and with its File menu open, and with each of its dialogs open during a change
# (the About box, the save dialog, the save prompt and the replace question), is
# pixel for pixel what it was before any change.
#   tests/themes/kde_style_change.sh BITLOOM [ARGUMENT...]
# The arguments go to the program (-style NAME, which holds as well). Runs on an X server and a
# D-Bus session of its own; QT_PLUGIN_DIR is Qt's plug-in folder. Exits 77 (skipped), saying
# why, where KDE's Plasma 6 platform theme or Breeze is not installed.
set -euo pipefail
binary=$(realpath "${1:?program}")
shift
here=$(cd "$(dirname "$0")" && pwd)
plugins=${QT_PLUGIN_DIR:?Qt plug-in folder}
colours=/usr/share/color-schemes/BreezeDark.colors
needs() {
  if [ ! -e "$1" ]; then
    echo "skipped: a style change under KDE Plasma 6 needs $1 ($2), which is not installed"
    exit 77
  fi
}
if [ -z "${KDE_STYLE_CHANGE_SESSION:-}" ]; then
  # Debian 12 has Plasma 5's platform theme only, which Qt 6 programs do not load.
  needs "$plugins/platformthemes/KDEPlasmaPlatformTheme6.so" "Debian package plasma-integration, of Plasma 6"
  needs "$plugins/styles/breeze6.so" "Debian package kde-style-breeze"
  needs "$colours" "Debian package kde-style-breeze-data"
  # The D-Bus session inside the X server's runtime folder, where the services it starts keep
  # their sockets.
  exec "$here/../support/with_x_server.sh" --screen 1024x768x24 dbus-run-session -- \
    env KDE_STYLE_CHANGE_SESSION=1 "$0" "$binary" "$@"
fi

work=$(mktemp -d)
program=
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME DESKTOP_SESSION
export QT_QPA_PLATFORM=xcb HOME=$work/home
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$work/before" "$work/after"
# A Plasma 6 session with Breeze Dark's colours and, to begin with, the Fusion style.
settings=$XDG_CONFIG_HOME/kdeglobals
sed -e 's/^\[KDE\]$/&\nwidgetStyle=Fusion/' "$colours" >"$settings"
export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=6 KDE_FULL_SESSION=true

# The save dialog lists the program's folder, which must stay as it is between the shots.
mkdir "$work/files"
: >"$work/files/there.wbmp"
touch -d "2026-01-01 12:00" "$work/files/there.wbmp" "$work/files"
cd "$work/files"
"$binary" "$@" &
program=$!
# xdotool's search ends on an X error where a window goes while it reads it (Qt makes and drops
# windows of its own at start): it is asked again until the window is there.
window=
for _ in $(seq 300); do
  window=$(xdotool search --pid "$program" --name '^ Bitloom$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "the program showed no window within 30 s"
  exit 1
fi
sleep 1.5
# Several shots a state, because the text cursor blinks (bench/compare-screens compares sets).
shoot() {
  for i in 0 1 2 3 4 5; do
    /usr/bin/python3 "$here/../../bench/grab-root.py" "$work/$1-$i.ppm"
    sleep 0.17
  done
}
keys() {
  xdotool key --delay 120 "$@"
  sleep 0.8
}
# One step a line: set -e does not hold inside a function called in an && list.
shoot_states() {
  shoot "$1/window"
  keys alt+f
  shoot "$1/menu-file"
  keys Escape Escape
}

# What System Settings does when the user picks Breeze: the setting, then the signal
# (KGlobalSettings' notifyChange, 2: the style changed), on which KDE's platform theme sets the
# style named, every time.
change_style() {
  sed -i 's/^widgetStyle=Fusion$/widgetStyle=Breeze/' "$settings"
  dbus-send --session --type=signal /KGlobalSettings org.kde.KGlobalSettings.notifyChange int32:2 int32:0
  sleep 1.5
}

# The dialogs: the keys that open each and those that close it again. Saving asks for a picture
# (24 x 16), the save prompt for a change in it (a pixel drawn with the pen), the replace
# question for a file that is there. (The error box is the same message box as the question.)
eval "$(xdotool getwindowgeometry --shell "$window")"
menu_bar=$((HEIGHT - 498 - 21))
at() { xdotool mousemove --window "$window" "$1" $(($2 + menu_bar)); }
xdotool type --delay 120 24 && keys Tab && xdotool type --delay 120 16 && keys Return
at 636 212 && xdotool click 1 && sleep 0.3 && at 20 25 && xdotool click 1 && xdotool mousemove 1 1 && sleep 0.5
dialogs=(about save-as save-changes replace)
open_dialog() {
  local title
  case $1 in
  about) keys alt+i Return && title='About Bitloom' ;;
  save-as) keys alt+f a && title='Save As' ;;
  save-changes) keys alt+f n && title=Information ;;
  replace) keys alt+f a && xdotool type --delay 40 there.wbmp && keys Return && title=Bitloom ;;
  esac
  # Each state is shot with its dialog really open, or the comparison would prove nothing.
  if [ -z "$(xdotool search --all --onlyvisible --pid "$program" --name "^$title\$" 2>/dev/null)" ]; then
    echo "$1: the program shows no window titled \"$title\""
    exit 1
  fi
}
close_dialog() {
  case $1 in
  about) keys Return ;;
  save-as | save-changes) keys Escape ;;
  replace) keys alt+n && keys Escape ;;
  esac
}

shoot_states before
for dialog in "${dialogs[@]}"; do
  open_dialog "$dialog"
  shoot "before/$dialog"
  close_dialog "$dialog"
done
change_style
if ! grep -q 'breeze6\.so' "/proc/$program/maps"; then
  echo "KDE's platform theme did not load Breeze on the signal: the change was not made"
  exit 1
fi
shoot_states after
for dialog in "${dialogs[@]}"; do
  open_dialog "$dialog"
  change_style
  shoot "after/$dialog"
  close_dialog "$dialog"
done
kill -0 "$program"
"$here/../../bench/compare-screens" "$work/before" "$work/after"
