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
# Sanitizer builds link MENDO.OBJ dynamically (the sanitizers have no static runtime).
if ! grep -q '^ZUNO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" && ldd "$prefix/lib/zuno/MENDO.OBJ" >/dev/null 2>&1; then
    fail "MENDO.OBJ is not static"
fi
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

# --- an installed copy used by two users -----------------------------------------------------------
# The program folder belongs to root and is read-only for users: each user's files go to their own
# ~/.config/zuno. Needs root (to act as two users), Xvfb and xdotool.
if [ "$(id -u)" -ne 0 ] || ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null ||
    ! command -v setpriv >/dev/null; then
    echo "SKIP: two users of an installed copy (needs root, Xvfb, xdotool and setpriv)"
    exit 0
fi
chmod 755 "$work" "$prefix" "$prefix/lib" "$prefix/lib/zuno" "$prefix/bin"
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

# Starts the installed launcher as `uid`, answers the first start's boxes, waits for the panel and
# ends the session with SIGTERM, which closes the panel and saves.
run_as_user() {
    local uid=$1 home=$2
    mkdir -p "$home/runtime"
    chown -R "$uid:$uid" "$home"
    chmod 700 "$home/runtime"
    setpriv --reuid="$uid" --regid="$uid" --clear-groups \
        env -i HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" LANG=C.UTF-8 \
        "$prefix/bin/zunorun" >"$home/output" 2>&1 &
    local pid=$! shown=""
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name '^\( [0-9]+ \)  ZunoRancher$' >/dev/null 2>&1; then
            shown=yes
            break
        fi
        for box in $(xdotool search --onlyvisible --name 'エラー|ZunoRancher|ズノ' 2>/dev/null); do
            xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return 2>/dev/null || true
        done
        sleep 0.2
    done
    [ -n "$shown" ] || { import -window root "$home/screenshot.png" 2>/dev/null || true; kill -9 $pid 2>/dev/null
        fail "the installed launcher's panel never showed for uid $uid (screenshot $home/screenshot.png)"; }
    kill -TERM $pid
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    ! kill -0 $pid 2>/dev/null || { kill -9 $pid; fail "the launcher did not end on SIGTERM"; }
}

home_a=$work/home-a
home_b=$work/home-b
run_as_user 65534 "$home_a"
for f in zuno.prg zunorun.ini; do
    [ -f "$home_a/.config/zuno/$f" ] || fail "$f not written to the first user's ~/.config/zuno"
    [ ! -e "$prefix/lib/zuno/$f" ] || fail "$f written beside the installed programs"
done
sum_a=$(cat "$home_a"/.config/zuno/* | md5sum)
run_as_user 1 "$home_b"
[ -f "$home_b/.config/zuno/zuno.prg" ] || fail "zuno.prg not written to the second user's ~/.config/zuno"
[ "$(cat "$home_a"/.config/zuno/* | md5sum)" = "$sum_a" ] || fail "the second user changed the first user's files"
echo "Installed copy: each user's files are in their own ~/.config/zuno, none beside the programs"
