#!/usr/bin/env bash
# Checks that the built Debian package holds what a desktop installation needs.
set -euo pipefail
deb=$1
id=io.github.bitloom.bitloom
files=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's#^\./#/#')
missing=0
arch=$(dpkg-deb --field "$deb" Architecture)
multiarch=$(dpkg-architecture -a "$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
for path in /usr/bin/bitloom "/usr/lib/$multiarch/bitloom/wayland-probe.so" /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/man/man1/bitloom.1.gz; do
  grep -qx "$path" <<<"$files" || { echo "FAIL: $path is not in $deb" >&2; missing=1; }
done
for size in 16 22 24 32 48 64 128 256; do
  path=/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  grep -qx "$path" <<<"$files" || { echo "FAIL: $path is not in $deb" >&2; missing=1; }
done
[ $missing -eq 0 ] || exit 1
echo "package contents: program, its Wayland probe, desktop entry, metainfo, manual page and icons at 8 sizes"
