#!/usr/bin/env bash
# Runs the test of the installed package (debian/tests) with autopkgtest on this machine:
#   installed_package.sh DEB OUTPUT-FOLDER
# autopkgtest installs the package and what its test needs; afterwards every package that was
# not installed before is purged again, so the machine keeps the packages it had.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deb=$1
out=$2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Every package dpkg knows in a state other than not installed ("un") or purged ("pn").
known() { dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 !~ /^[up]n/ {print $2}' | sort; }

if [ -n "$(dpkg-query -W -f='${db:Status-Abbrev}' bitloom 2>/dev/null | grep -v '^[up]n')" ]; then
  echo "bitloom is installed on this machine: purge it first (apt-get purge bitloom), so that the test" >&2
  echo "can install the built package and remove it again" >&2
  exit 1
fi
before=$(mktemp)
src=$(mktemp -d)
known >"$before"
restore() {
  local added
  added=$(comm -13 "$before" <(known) | tr '\n' ' ')
  [ -z "$added" ] || $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q $added >/dev/null
}
trap 'restore; rm -rf "$before" "$src"' EXIT

# The tests need the packaging and the X server's wrapper (with the runtime folder's, which it
# calls) only, not the whole tree with its build folders.
cp -r "$root/debian" "$src/"
mkdir -p "$src/tests/support"
cp "$root/tests/support/with_x_server.sh" "$root/tests/support/with_runtime_dir.sh" "$src/tests/support/"
rm -rf "$out"
status=0
# Its whole account goes to OUTPUT-FOLDER/log; its summary is shown.
$sudo autopkgtest --output-dir "$out" "$deb" "$src/" -- null >/dev/null 2>&1 || status=$?
# Through sudo, autopkgtest writes as root; the next package build must be able to remove it.
[ -z "$sudo" ] || $sudo chown -R "$(id -u):$(id -g)" "$out"
[ ! -f "$out/summary" ] || sed 's/^/autopkgtest: /' "$out/summary"
[ $status -eq 0 ] || [ ! -f "$out/log" ] || sed -n '/test command1: \[/,/test command1: -*\]/p' "$out/log" >&2
restore
left=$(comm -3 "$before" <(known) | tr -d '\t' | tr '\n' ' ')
[ -z "$left" ] || { echo "FAIL: the machine's packages differ after the test: $left" >&2; exit 1; }
[ $status -eq 0 ] || { echo "FAIL: autopkgtest exited with $status; see $out/log" >&2; exit 1; }
echo "autopkgtest passed on $(basename "$deb"); the package is purged again and the machine has the packages it had"
