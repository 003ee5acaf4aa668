#!/usr/bin/env bash
# Sets up the machine, builds, and starts the launcher. Without a display it runs the launcher on a
# virtual display (Xvfb) and saves a screenshot of it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
build_dir=${ZUNO_BUILD_DIR:-build}
launcher=$build_dir/bin/zunorun

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$launcher"
fi

echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): starting the launcher on a virtual display (Xvfb)."
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb_pid=$!
trap 'kill $launcher_pid 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$launcher" &
launcher_pid=$!
# A first start asks about the missing registration and settings files: nobody can answer on the
# virtual display, so OK them until the panel (titled "( 1 )  ZunoRancher") shows.
for _ in $(seq 60); do
    xdotool search --onlyvisible --name '^\( [0-9]+ \)  ZunoRancher$' >/dev/null 2>&1 && break
    sleep 0.5
    xdotool search --onlyvisible --name 'エラー' >/dev/null 2>&1 && xdotool key Return 2>/dev/null || true
done
sleep 1
shot=$build_dir/zunorun-screenshot.png
import -window root "$shot"
echo "Screenshot of the launcher saved to $shot"
echo "The launcher is running on the virtual display $display; press Ctrl+C to stop it."
wait $launcher_pid
