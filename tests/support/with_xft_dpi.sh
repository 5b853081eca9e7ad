#!/usr/bin/env bash
# Runs a program on the current X display with Xft.dpi set in the server's resources, as
# `xrdb -merge` sets it for a desktop scaled to DPI / 96:  with_xft_dpi.sh DPI PROGRAM [ARGS...]
set -euo pipefail
dpi=$1
shift
# Qt reads the resources from the root window's RESOURCE_MANAGER property, in xrdb's form.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
exec "$@"
