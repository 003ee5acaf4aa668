#!/usr/bin/env bash
# Launcher start to first paint and peak memory with a 40 x 40 grid holding 1, 300 and 1600 entries,
# beside a minimal Qt Widgets window (and one showing a Japanese label). Rounds are interleaved (one
# run of each program per round) so that the machine's drift touches all alike; each figure is
# given as best and median, and the ratios as best and median of the per-round ratios.
#
# Usage: bench/launcher/run_start_bench.sh [build dir] [rounds] [--wm none|openbox|both]
#   --wm none     a private Xvfb without a window manager (the default)
#   --wm openbox  the same with openbox managing the windows (frames, focus, placement)
#   --wm both     one after the other
# With a DISPLAY already set and --wm none, the programs run there instead.
# LAUNCHER_BIN overrides the launcher program measured (to compare two builds).
set -euo pipefail
build_dir=$(realpath "${1:-build}")
rounds=${2:-15}
wm=none
if [ "${3:-}" = "--wm" ]; then wm=${4:-none}; fi
launcher=${LAUNCHER_BIN:-$build_dir/bench/bench_launcher_start}
minimal=$build_dir/bench/bench_minimal_window
for p in "$launcher" "$minimal"; do
    [ -x "$p" ] || { echo "missing $p: build the bench_launcher_start and bench_minimal_window targets" >&2; exit 1; }
done
if [ "$wm" = both ]; then
    "$0" "$build_dir" "$rounds" --wm none
    echo
    exec "$0" "$build_dir" "$rounds" --wm openbox
fi

work=$(mktemp -d)
source "$(dirname "$0")/private_display.sh"
cleanup() {
    stop_private_display
    rm -rf "$work"
}
trap cleanup EXIT

if [ "$wm" != none ] || { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; then
    start_private_display
fi
if [ "$wm" = openbox ]; then
    start_window_manager
fi
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One program folder per entry count: the program, a 40 x 40 grid with that many entries (desktop
# files with theme icons, executables, files that no longer exist, blanks; many entries share one
# program, as on a real panel) and its settings.
desktops=(/usr/share/applications/*.desktop)
programs=(/usr/bin/ls /usr/bin/cat /usr/bin/cp /usr/bin/env /usr/bin/sort /usr/bin/tar)
make_folder() { # entries
    local n=$1 folder=$work/launcher$1 f
    mkdir "$folder"
    cp "$launcher" "$folder/bench_launcher_start"
    {
        printf '"%s"\r\n' " 1500" " 3000" " $n" "True" " 1" " 40" " 40" " 20000" " False"
        for i in $(seq 1 "$n"); do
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
}
counts=(1 300 1600)
for n in "${counts[@]}"; do make_folder "$n"; done

measure() { # program [arguments] -> "milliseconds kilobytes"
    local start program=$1
    shift
    start=$(date +%s%N)
    "$program" "$start" "$@"
}

# best and median of a column of numbers
stats() { sort -n | awk '{ a[NR] = $1 } END { m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "%.2f %.2f", a[1], m }'; }

names=(minimal label "${counts[@]/#/launcher}")
for name in "${names[@]}"; do : > "$work/$name.txt"; done
measure "$minimal" >/dev/null # warm the file cache
for n in "${counts[@]}"; do measure "$work/launcher$n/bench_launcher_start" >/dev/null; done
for _ in $(seq "$rounds"); do
    measure "$minimal" >> "$work/minimal.txt"
    measure "$minimal" --japanese-label >> "$work/label.txt"
    for n in "${counts[@]}"; do
        measure "$work/launcher$n/bench_launcher_start" >> "$work/launcher$n.txt"
    done
done

echo "rounds: $rounds (interleaved), display $DISPLAY, window manager: $wm"
printf '%-28s %22s %22s\n' "" "ms to first paint" "peak memory KB"
printf '%-28s %22s %22s\n' "" "best / median" "best / median"
row() { # label file
    local t m
    t=$(cut -d' ' -f1 "$2" | stats)
    m=$(cut -d' ' -f2 "$2" | stats)
    printf '%-28s %10.1f / %-9.1f %10.0f / %-9.0f\n' "$1" ${t% *} ${t#* } ${m% *} ${m#* }
}
row "minimal Qt window" "$work/minimal.txt"
row "same with a Japanese label" "$work/label.txt"
for n in "${counts[@]}"; do row "launcher, $n entries (40x40)" "$work/launcher$n.txt"; done

ratio() { # label numerator-file denominator-file column
    local r
    r=$(paste -d' ' <(cut -d' ' -f"$4" "$2") <(cut -d' ' -f"$4" "$3") | awk '{ print $1 / $2 }' | stats)
    printf '%-44s best %.2f, median %.2f\n' "$1" ${r% *} ${r#* }
}
echo "ratios per round:"
ratio "time, 1600 entries / 300 entries (goal 1.5)" "$work/launcher1600.txt" "$work/launcher300.txt" 1
ratio "time, 300 entries / minimal window" "$work/launcher300.txt" "$work/minimal.txt" 1
ratio "time, 300 entries / Japanese label" "$work/launcher300.txt" "$work/label.txt" 1
ratio "time, 1 entry / Japanese label" "$work/launcher1.txt" "$work/label.txt" 1
ratio "memory, 300 entries / minimal window" "$work/launcher300.txt" "$work/minimal.txt" 2
ratio "memory, 300 entries / Japanese label" "$work/launcher300.txt" "$work/label.txt" 2
ratio "memory, 1600 entries / 300 entries" "$work/launcher1600.txt" "$work/launcher300.txt" 2
