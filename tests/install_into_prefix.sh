#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/bitloom" ] || fail "bin/bitloom missing"
desktop="$prefix/share/applications/bitloom.desktop"
[ -f "$desktop" ] || fail "desktop entry missing"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=bitloom' "$desktop" || fail "Exec must start the program without a file"
grep -q '^MimeType=' "$desktop" && fail "the program opens no files, so no MimeType"
icon="$prefix/share/icons/hicolor/32x32/apps/bitloom.png"
[ -f "$icon" ] || fail "icon missing"
[ "$(pngtopnm "$icon" | head -c 20 | sed -n 2p)" = "32 32" ] || fail "icon is not 32 x 32"
echo "installed into a temporary prefix: program, desktop entry and icon"
