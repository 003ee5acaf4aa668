#!/usr/bin/env bash
# Launcher start to first paint and peak memory with a 300-entry zuno.prg, beside a minimal Qt
# Widgets window. Usage: bench/launcher/run_start_bench.sh [build dir] [runs]
# Without a display both run on a private Xvfb.
set -euo pipefail
build_dir=$(realpath "${1:-build}")
runs=${2:-15}
launcher=$build_dir/bench/bench_launcher_start
minimal=$build_dir/bench/bench_minimal_window
for p in "$launcher" "$minimal"; do
    [ -x "$p" ] || { echo "missing $p: build the bench_launcher_start and bench_minimal_window targets" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() { [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    display=":$(( 300 + RANDOM % 200 ))"
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The launcher's program folder: the program, 300 entries (desktop files with theme icons,
# executables, files that no longer exist, blanks) and its settings.
folder=$work/launcher
mkdir "$folder"
cp "$launcher" "$folder/"
desktops=(/usr/share/applications/*.desktop)
programs=(/usr/bin/ls /usr/bin/cat /usr/bin/cp /usr/bin/env /usr/bin/sort /usr/bin/tar)
{
    printf '"%s"\r\n' " 1500" " 3000" " 300" "True" " 1" " 10" " 2" " 20000" " False"
    for i in $(seq 1 300); do
        case $(( i % 4 )) in
            0) f=${desktops[$(( i % ${#desktops[@]} ))]} ;;
            1) f=${programs[$(( i % ${#programs[@]} ))]} ;;
            2) f=/nonexistent/program$i ;;
            3) f= ;;
        esac
        if [ -n "$f" ]; then
            printf '"%s"\r\n' "項目$i" "$(basename "$f")" "$(dirname "$f")" "$(basename "$f")" "$i"
        else
            printf '"%s"\r\n' "" "" "" "" "$i"
        fi
    done
} > "$folder/zuno.prg"
printf '"%s"\r\n' "True" " False" " False" " False" " False" " False" > "$folder/zunorun.ini"

measure() { # program [arguments] -> "milliseconds kilobytes"
    local start program=$1
    shift
    start=$(date +%s%N)
    "$program" "$start" "$@"
}

median() { sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

: > "$work/launcher.txt"
: > "$work/minimal.txt"
: > "$work/label.txt"
measure "$minimal" >/dev/null # warm the file cache for both
measure "$folder/bench_launcher_start" >/dev/null
for _ in $(seq "$runs"); do
    measure "$minimal" >> "$work/minimal.txt"
    measure "$minimal" --japanese-label >> "$work/label.txt"
    measure "$folder/bench_launcher_start" >> "$work/launcher.txt"
done
launcher_ms=$(cut -d' ' -f1 "$work/launcher.txt" | median)
launcher_kb=$(cut -d' ' -f2 "$work/launcher.txt" | median)
minimal_ms=$(cut -d' ' -f1 "$work/minimal.txt" | median)
minimal_kb=$(cut -d' ' -f2 "$work/minimal.txt" | median)
label_ms=$(cut -d' ' -f1 "$work/label.txt" | median)
label_kb=$(cut -d' ' -f2 "$work/label.txt" | median)

echo "runs: $runs each (median), display $DISPLAY"
printf 'minimal Qt window:           %8.1f ms to first paint, %7d KB peak memory\n' "$minimal_ms" "$minimal_kb"
printf 'same with a Japanese label:  %8.1f ms to first paint, %7d KB peak memory\n' "$label_ms" "$label_kb"
printf 'launcher, 300-entry zuno.prg: %7.1f ms to first paint, %7d KB peak memory\n' "$launcher_ms" "$launcher_kb"
awk -v a="$launcher_ms" -v b="$minimal_ms" 'BEGIN { printf "time ratio:   %.2f (goal 1.3 or less)\n", a / b }'
awk -v a="$launcher_kb" -v b="$minimal_kb" 'BEGIN { printf "memory ratio: %.2f (goal 1.2 or less)\n", a / b }'
awk -v a="$launcher_ms" -v b="$label_ms" -v c="$launcher_kb" -v d="$label_kb" \
    'BEGIN { printf "against the window with a Japanese label: time %.2f, memory %.2f\n", a / b, c / d }'
