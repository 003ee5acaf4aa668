#!/usr/bin/env bash
# Checks an installation of a build: `cmake --install` into a temporary prefix lays out the program
# folder, the bin links, the desktop entry and the icon; and the Debian package from cpack installs
# into and removes from a throwaway dpkg root cleanly.
#   scripts/check-install.sh <build dir>
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- cmake --install ------------------------------------------------------------------------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
for f in zunorun zunoex libkorval.so libzuno_sound.so MENDO.OBJ kinou.wav Drag.Wav zunorun.html; do
    [ -f "$prefix/lib/zuno/$f" ] || fail "lib/zuno/$f missing"
done
for p in zunorun zunoex; do
    [ "$(readlink "$prefix/bin/$p")" = "../lib/zuno/$p" ] || fail "bin/$p is not a link to ../lib/zuno/$p"
    [ -x "$prefix/bin/$p" ] || fail "bin/$p does not lead to a program"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/zunorun.svg" ] || fail "icon missing"
desktop-file-validate "$prefix/share/applications/zunorun.desktop" || fail "zunorun.desktop is not valid"
grep -q '^Exec=zunorun$' "$prefix/share/applications/zunorun.desktop" || fail "desktop entry does not start zunorun"
if ldd "$prefix/lib/zuno/MENDO.OBJ" >/dev/null 2>&1; then fail "MENDO.OBJ is not static"; fi
echo "cmake --install: layout, links, desktop entry and icon are right"

# --- the Debian package in a throwaway dpkg root ---------------------------------------------------
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || fail "cpack failed"
deb=$(ls -t "$build"/zuno_*.deb | head -n 1)
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The root holds none of the dependencies, and its maintainer scripts (ldconfig) run outside it.
dpkg_root=(dpkg --root="$root" --force-depends --force-script-chrootless --log=/dev/null)
"${dpkg_root[@]}" -i "$deb" >/dev/null 2>&1 || fail "dpkg -i failed"
[ -x "$root/usr/lib/zuno/zunorun" ] || fail "package did not install /usr/lib/zuno/zunorun"
[ -L "$root/usr/bin/zunorun" ] || fail "package did not install /usr/bin/zunorun"
"${dpkg_root[@]}" -s zuno | grep -q '^Status: install ok installed' || fail "package not recorded as installed"
"${dpkg_root[@]}" -r zuno >/dev/null 2>&1 || fail "dpkg -r failed"
left=$(find "$root" -path "$root/var" -prune -o \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "files left after removal: $left"
echo "Debian package: installs and removes cleanly ($(basename "$deb"))"
