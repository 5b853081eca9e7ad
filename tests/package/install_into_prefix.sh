#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there.
set -euo pipefail
build=$1
id=io.github.bitloom.bitloom
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/bitloom" ] || fail "bin/bitloom missing"
# The program finds its Wayland probe by the way from its own folder to its library folder.
probe=$(find "$prefix" -path '*/bitloom/wayland-probe.so')
[ -n "$probe" ] || fail "the Wayland probe is not installed"
[ "$(dirname "$probe")" = "$(realpath -m "$prefix/bin/$(strings "$prefix/bin/bitloom" | grep -m 1 '/bitloom/wayland-probe.so$' | xargs dirname)")" ] ||
  fail "the Wayland probe is at $probe, not where the program looks for it"
desktop="$prefix/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "desktop entry missing"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
grep -qx 'Exec=bitloom' "$desktop" || fail "Exec must start the program without a file"
grep -q '^MimeType=' "$desktop" && fail "the program opens no files, so no MimeType"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry must name the installed icon"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "metainfo missing"
# Checks the metainfo together with the desktop entry and the icons it finds beside it.
appstreamcli validate-tree --no-net --pedantic "$prefix" || fail "the installed tree does not validate"
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "icon missing at $size"
  [ "$(pngtopnm "$icon" | head -c 20 | sed -n 2p)" = "$size $size" ] || fail "icon is not $size x $size"
done
man="$prefix/share/man/man1/bitloom.1"
[ -f "$man" ] || fail "manual page missing"
[ -z "$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" 2>&1 >/dev/null)" ] ||
  fail "the manual page has formatting warnings"
echo "installed into a temporary prefix: program and its Wayland probe, desktop entry, metainfo, icons at 8 sizes, manual page"
