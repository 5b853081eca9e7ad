#!/usr/bin/env bash
# Runs a command the way a program starts under one desktop theme that asks Qt programs for
# other colours or another style, in configuration and cache folders of its own:
#   tests/support/with_desktop_theme.sh THEME COMMAND...
# THEME is none, gtk-dark (Qt's GTK platform theme with GTK_THEME=Adwaita:dark), qt6ct-dark
# (qt6ct with a dark colour scheme), adwaita-dark-style (QT_STYLE_OVERRIDE=Adwaita-Dark) or
# kde-breeze-dark (KDE Plasma 6's platform theme with Breeze Dark, the Breeze style and icons).
# QT_PLUGIN_DIR is Qt's plug-in folder. Exits 77 (skipped), saying why, where the theme's
# plug-in is not installed. BITLOOM_DESKTOP_ASKS tells the command what the theme asks for.
set -euo pipefail
theme=${1:?theme}
shift
here=$(cd "$(dirname "$0")" && pwd)
plugins=${QT_PLUGIN_DIR:?Qt plug-in folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The desktop's settings stay out; the configuration written during the run (the save dialog's
# QtProject.conf, GTK's and dconf's files) goes here, not into the program's home.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
  KDE_SESSION_VERSION
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
needs() {
  if [ ! -e "$plugins/$1" ]; then
    echo "skipped: $theme needs $plugins/$1 (Debian package $2), which is not installed"
    exit 77
  fi
}
case $theme in
none) export BITLOOM_DESKTOP_ASKS= ;;
gtk-dark)
  needs platformthemes/libqgtk3.so qt6-gtk-platformtheme
  export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark BITLOOM_DESKTOP_ASKS=dark-palette
  # In the sanitizer build: the fast unwinder stops in GLib, above the frames that tell GTK's
  # initialisation from the rest (tests/support/lsan.supp).
  [ -z "${LSAN_OPTIONS:-}" ] || export LSAN_OPTIONS=$LSAN_OPTIONS:fast_unwind_on_malloc=0
  ;;
qt6ct-dark)
  needs platformthemes/libqt6ct.so qt6ct
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  cp "$here/dark_colours.conf" "$work/dark_colours.conf"
  printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\n' "$work/dark_colours.conf" \
    >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
  export QT_QPA_PLATFORMTHEME=qt6ct BITLOOM_DESKTOP_ASKS=dark-palette
  ;;
adwaita-dark-style)
  needs styles/adwaita.so adwaita-qt6
  export QT_STYLE_OVERRIDE=Adwaita-Dark BITLOOM_DESKTOP_ASKS=style:adwaita-dark
  ;;
kde-breeze-dark)
  # Debian 12 has Plasma 5's platform theme only, which Qt 6 programs do not load.
  needs platformthemes/KDEPlasmaPlatformTheme6.so "plasma-integration, of Plasma 6"
  colours=/usr/share/color-schemes/BreezeDark.colors
  [ -f "$colours" ] || { echo "skipped: $theme needs $colours (Debian package breeze)"; exit 77; }
  # A Plasma session's settings: its colour scheme, its style and its icon theme.
  sed -e 's/^\[KDE\]$/&\nwidgetStyle=Breeze/' "$colours" >"$XDG_CONFIG_HOME/kdeglobals"
  printf '\n[Icons]\nTheme=breeze\n' >>"$XDG_CONFIG_HOME/kdeglobals"
  # What Plasma 6 sets in a session, by which Qt loads its platform theme.
  export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=6 KDE_FULL_SESSION=true BITLOOM_DESKTOP_ASKS=dark-palette
  ;;
*)
  echo "unknown theme $theme" >&2
  exit 2
  ;;
esac
"$@"
