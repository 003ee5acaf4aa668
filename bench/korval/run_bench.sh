#!/usr/bin/env bash
# Times the library against the tools a user would pick instead, in one run:
#   AngoGo   vs  cp of the same plain file           (256 MiB and 999 999 999 bytes, the largest
#   UnAngoGo vs  cp of the same protected file        file the format holds)
#   FileSeparateGo (1 300 000-byte pieces, prompt answered OK) vs split -b 1300000   (256 MiB)
#   a folders-only DirFind/DirFindN walk of WALK_ROOT (default /usr) vs find WALK_ROOT -type d
# and the peak resident size of protect and restore beside cp's.
#
# The two commands of a comparison run in turns, ROUNDS rounds (default 7), each from a synced page
# cache with its output removed first. Each round gives one ratio (library time / tool time), so a
# busy moment hurts both sides of that round alike; the report gives the best and the median ratio
# and the range of all ratios as the noise. CPU time (user + system) is reported beside wall time:
# on a shared machine it is the steadier figure.
#
# Usage: bench/korval/run_bench.sh [BUILD_DIR]   (default: build, configured with an optimised build
# type, e.g. -DCMAKE_BUILD_TYPE=RelWithDebInfo, with the korval_bench target built)
# Environment: ROUNDS, SIZES_MB (default "256 big"; "big" = 999 999 999 bytes), WALK_ROOT, TMPDIR;
# BASELINE_LIBRARY=path/to/an/older/libkorval.so also times that library in the same rounds and
# reports this build against it.
# Needs about 6 GB free in TMPDIR for the large file; it is skipped when there is less.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
library=$(realpath "$build/bin/libkorval.so")
driver=$(realpath "$build/bench/korval_bench")
rounds=${ROUNDS:-7}
baseline=${BASELINE_LIBRARY:+$(realpath "$BASELINE_LIBRARY")}
sizes=${SIZES_MB:-"256 big"}
walk_root=${WALK_ROOT:-/usr}

work=$(mktemp -d "${TMPDIR:-/tmp}/korval-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# run NAME COMMAND...: runs the command once (output to /dev/null) and appends
# "wall cpu maxrss_kb" to $work/NAME.times.
run() {
    local name=$1
    shift
    sync
    /usr/bin/time -o "$work/time.out" -f "%e %U %S %M" "$@" > /dev/null
    awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$work/time.out" >> "$work/$name.times"
}

# report LABEL LIBRARY_NAME TOOL_NAME: per-round ratios of wall and CPU time, best / median / range.
report() {
    local label=$1 lib=$2 tool=$3
    paste -d' ' "$work/$lib.times" "$work/$tool.times" | awk -v label="$label" '
        function sort(a, n,   i, j, t) { for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] > a[j]; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t } }
        function median(a, n) { return n % 2 ? a[(n+1)/2] : (a[n/2] + a[n/2+1]) / 2 }
        {
            n++; lw[n] = $1; lc[n] = $2; lr[n] = $3; tw[n] = $4; tc[n] = $5; tr[n] = $6
            rw[n] = $1 / ($4 > 0.001 ? $4 : 0.001); rc[n] = $2 / ($5 > 0.001 ? $5 : 0.001)
            if ($3 > maxlr) maxlr = $3; if ($6 > maxtr) maxtr = $6
        }
        END {
            sort(lw, n); sort(tw, n); sort(rw, n); sort(rc, n)
            printf "%-44s wall best %6.3f s vs %6.3f s | ratio best %.2f median %.2f (range %.2f-%.2f) | cpu ratio best %.2f median %.2f (range %.2f-%.2f) | max RSS %d KB vs %d KB\n",
                label, lw[1], tw[1], rw[1], median(rw, n), rw[1], rw[n], rc[1], median(rc, n), rc[1], rc[n], maxlr, maxtr
        }'
}

echo "korval bench: $rounds interleaved rounds per comparison; load $(cut -d' ' -f1-3 /proc/loadavg)"
for size in $sizes; do
    if [ "$size" = big ]; then bytes=999999999; else bytes=$((size * 1024 * 1024)); fi
    free_kb=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
    if [ $((free_kb * 1024)) -lt $((bytes * 6)) ]; then
        echo "skipping $bytes bytes: not enough free space in $work"
        continue
    fi
    rm -f "$work"/*.times
    head -c "$bytes" /dev/urandom > "$work/orig.dat"
    "$driver" "$library" ango "$work/orig.dat" "$work/p.ZPF" > /dev/null
    for _ in $(seq "$rounds"); do
        rm -f "$work/copy.dat"
        run cp_plain cp "$work/orig.dat" "$work/copy.dat"
        rm -f "$work/copy.dat" "$work/q.ZPF"
        run ango "$driver" "$library" ango "$work/orig.dat" "$work/q.ZPF"
        rm -f "$work/q.ZPF" "$work/copy.ZPF"
        run cp_protected cp "$work/p.ZPF" "$work/copy.ZPF"
        rm -f "$work/copy.ZPF" "$work/p.dat"
        run unango "$driver" "$library" unango "$work/p.ZPF"
        if [ -n "$baseline" ]; then
            rm -f "$work/q.ZPF"
            run ango_baseline "$driver" "$baseline" ango "$work/orig.dat" "$work/q.ZPF"
            rm -f "$work/q.ZPF" "$work/p.dat"
            run unango_baseline "$driver" "$baseline" unango "$work/p.ZPF"
        fi
    done
    cmp "$work/orig.dat" "$work/p.dat"
    rm -f "$work/p.dat"
    report "AngoGo $bytes B vs cp" ango cp_plain
    report "UnAngoGo $bytes B vs cp (protected file)" unango cp_protected
    if [ -n "$baseline" ]; then
        report "AngoGo $bytes B vs baseline library" ango ango_baseline
        report "UnAngoGo $bytes B vs baseline library" unango unango_baseline
    fi
    if [ "$size" != big ]; then
        mkdir -p "$work/split" "$work/pieces"
        for _ in $(seq "$rounds"); do
            rm -f "$work"/split/*
            run split_tool split -b 1300000 "$work/orig.dat" "$work/split/x"
            rm -f "$work"/split/* "$work"/pieces/*
            run separate "$driver" "$library" split "$work/orig.dat" "$work/pieces/p." 1300000
        done
        pieces=$(find "$work/pieces" -type f | wc -l)
        for p in $(seq "$pieces"); do cat "$work/pieces/p.$p"; done | cmp - "$work/orig.dat"
        rm -rf "$work/split" "$work/pieces"
        report "FileSeparateGo 1300000 vs split -b" separate split_tool
    fi
    rm -f "$work/orig.dat" "$work/p.ZPF"
done

# The walk: both list the same folders (find also lists the root and dot-named folders, which the
# library never reports).
rm -f "$work"/*.times
find "$walk_root" -type d > /dev/null 2>&1 || true # warm the cache for both
for _ in $(seq "$rounds"); do
    run find_dirs sh -c "find '$walk_root' -type d 2>/dev/null || true"
    run walk "$driver" "$library" walk "$walk_root"
    if [ -n "$baseline" ]; then run walk_baseline "$driver" "$baseline" walk "$walk_root"; fi
done
found=$("$driver" "$library" walk "$walk_root" | cut -d' ' -f1)
expected=$(find "$walk_root" -mindepth 1 -type d ! -name '.*' ! -path '*/.*' 2>/dev/null | wc -l)
echo "folders under $walk_root: library $found, find $expected (without the root and dot-named folders)"
report "DirFind walk of $walk_root vs find -type d" walk find_dirs
if [ -n "$baseline" ]; then report "DirFind walk vs baseline library" walk walk_baseline; fi
if command -v strace > /dev/null; then
    stats() { strace -f -c -o "$work/strace.out" "$@" > /dev/null 2>&1 || true; awk '$NF == "newfstatat" || $NF == "fstatat64" || $NF == "statx" || $NF == "lstat" || $NF == "stat" { s += $4 } END { print s + 0 }' "$work/strace.out"; }
    echo "stat calls: library walk $(stats "$driver" "$library" walk "$walk_root"), find -type d $(stats find "$walk_root" -type d)${baseline:+, baseline library walk $(stats "$driver" "$baseline" walk "$walk_root")}"
fi
