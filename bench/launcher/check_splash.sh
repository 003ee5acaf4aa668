#!/usr/bin/env bash
# Is the splash window really on the screen while the launcher starts? Starts zunorun on a private
# Xvfb (with openbox, or without a window manager) with a 40 x 40 grid of 1600 entries, samples the
# screen every few milliseconds where the splash and the panel appear, and keeps screenshots taken
# at intervals during the start. Prints when the splash was first and last seen and when the panel
# first showed, in milliseconds from the launch.
#
# Usage: bench/launcher/check_splash.sh [build dir] [openbox|none] [output folder] [runs]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
wm=${2:-openbox}
out=$(realpath -m "${3:-$build_dir/tests/splash-screenshots}")
runs=${4:-5}
program=$build_dir/bin/zunorun
[ -x "$program" ] || { echo "missing $program: build the zunorun target" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
source "$(dirname "$0")/private_display.sh"
cleanup() {
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT

start_private_display
if [ "$wm" = openbox ]; then
    start_window_manager
fi
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"

folder=$work/launcher
mkdir "$folder"
cp "$program" "$folder/zunorun"
desktops=(/usr/share/applications/*.desktop)
{
    # The panel at 100, 200 pixels (15 twips each), clear of the splash in the screen's middle.
    printf '"%s"\r\n' " 1500" " 3000" " 1600" "True" " 1" " 40" " 40" " 20000" " False"
    for i in $(seq 1 1600); do
        f=${desktops[$(( i % ${#desktops[@]} ))]}
        printf '"%s"\r\n' "項目$i" "$(basename "$f")" "$(dirname "$f")" "$(basename "$f")" "$i"
    done
} > "$folder/zuno.prg"
printf '"%s"\r\n' "True" " False" " False" " False" " False" " False" > "$folder/zunorun.ini"

# Samples, through Xlib, the splash's grey just inside its left edge (the splash stands at the
# screen's centre less 2760 x 1710 twips: 456, 286 on a 1280 x 800 screen) and a point of the
# panel's page button; prints "ms splash panel" lines until the panel has shown for 300 ms.
sampler=$(cat <<'EOF'
import ctypes, sys, time
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDestroyImage = None
d = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(d)
launch = None
while launch is None:  # ready before the launcher starts: the script writes the launch time then
    try:
        launch = int(open(sys.argv[1]).read()) / 1e6
    except (OSError, ValueError):
        time.sleep(0.001)
def pixel(px, py):
    img = x.XGetImage(d, root, px, py, 1, 1, 0xFFFFFFFF, 2)
    value = x.XGetPixel(img, 0, 0)
    return value & 0xFFFFFF
grey = 0xC0C0C0
panel_seen = None
while True:
    now = time.time() * 1000 - launch
    splash = pixel(456 + 3, 286 + 114) == grey and pixel(456 + 364, 286 + 20) == grey
    panel = pixel(200 + 6, 100 + 30) not in (0, 0x000000)
    print("%.1f %d %d" % (now, splash, panel), flush=True)
    if panel and panel_seen is None:
        panel_seen = now
    if panel_seen is not None and now - panel_seen > 300 or now > 10000:
        break
    time.sleep(0.002)
EOF
)

for run in $(seq "$runs"); do
    rm -f "$work/launch"
    python3 -c "$sampler" "$work/launch" > "$work/samples$run.txt" &
    sampler_pid=$!
    sleep 0.3
    start=$(date +%s%N)
    echo "$start" > "$work/launch.tmp" && mv "$work/launch.tmp" "$work/launch"
    "$folder/zunorun" >/dev/null 2>&1 &
    launcher_pid=$!
    # Screenshots at intervals while the launcher starts.
    : > "$out/$wm-run$run-times.txt"
    for shot in $(seq -w 0 7); do
        import -window root "$out/$wm-run$run-$shot.png" 2>/dev/null || true
        echo "$shot $(( ($(date +%s%N) - start) / 1000000 ))" >> "$out/$wm-run$run-times.txt"
    done
    wait "$sampler_pid" || true
    kill "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
    awk -v run="$run" -v wm="$wm" '
        $2 == 1 && first == "" { first = $1 }
        $2 == 1 { last = $1 }
        $3 == 1 && panel == "" { panel = $1 }
        END { printf "%s run %d: splash seen from %s to %s ms, panel from %s ms\n", wm, run,
              first == "" ? "never" : first, last == "" ? "-" : last, panel == "" ? "never" : panel }' \
        "$work/samples$run.txt"
    rm -rf "$folder/zuno.prg.saving-"* 2>/dev/null || true
    # The launcher saved on closing: start the next run from the same files.
    printf '"%s"\r\n' "True" " False" " False" " False" " False" " False" > "$folder/zunorun.ini"
done
echo "screenshots in $out"
