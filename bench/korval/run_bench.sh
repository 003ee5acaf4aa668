#!/usr/bin/env bash
# Times the library against the tools a user would pick instead, on one 512 MB file in the same run:
#   AngoGo   vs  cp of the same file
#   UnAngoGo vs  cp of the protected file
#   FileSeparateGo (1 300 000-byte pieces, prompt answered OK) vs split -b 1300000
# Each pair of commands runs REPEAT rounds (default 5) in turns; the best time of each counts.
#
# Usage: bench/korval/run_bench.sh [BUILD_DIR]   (default: build; configure it with an optimised
# build type, e.g. -DCMAKE_BUILD_TYPE=RelWithDebInfo, and build the korval_bench target)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
library=$(realpath "$build/bin/libkorval.so")
driver=$(realpath "$build/bench/korval_bench")
repeat=${REPEAT:-5}
size_mb=${SIZE_MB:-512}

work=$(mktemp -d "${TMPDIR:-/tmp}/korval-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c $((size_mb * 1024 * 1024)) /dev/urandom > "$work/plain.dat"
sync

# Both commands of a comparison run in turns, REPEAT rounds, each from a synced page cache with its
# output removed first; the best wall time of each counts, so a busy machine hurts both alike.
seconds() {
    local cleanup=$1; shift
    eval "$cleanup"
    sync
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}
least() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b < a) a = b; print a }'; }

mkdir -p "$work/pieces" "$work/split"
cp_plain="" ango="" cp_protected="" unango="" split_tool="" separate=""
for _ in $(seq "$repeat"); do
    cp_plain=$(least "$cp_plain" "$(seconds 'rm -f "$work/copy.dat"' cp "$work/plain.dat" "$work/copy.dat")")
    ango=$(least "$ango" "$(seconds 'rm -f "$work/plain.ZPF"' "$driver" "$library" ango "$work/plain.dat" "$work/plain.ZPF")")
done
rm -f "$work/copy.dat"
mv "$work/plain.dat" "$work/original.dat"
for _ in $(seq "$repeat"); do
    cp_protected=$(least "$cp_protected" "$(seconds 'rm -f "$work/copy.ZPF"' cp "$work/plain.ZPF" "$work/copy.ZPF")")
    unango=$(least "$unango" "$(seconds 'rm -f "$work/plain.dat"' "$driver" "$library" unango "$work/plain.ZPF")")
done
rm -f "$work/copy.ZPF"
cmp "$work/original.dat" "$work/plain.dat"
rm -f "$work/plain.dat"
for _ in $(seq "$repeat"); do
    split_tool=$(least "$split_tool" "$(seconds 'rm -f "$work"/split/*' split -b 1300000 "$work/original.dat" "$work/split/x")")
    separate=$(least "$separate" "$(seconds 'rm -f "$work"/pieces/*' "$driver" "$library" split "$work/original.dat" "$work/pieces/p." 1300000)")
done
pieces=$(ls "$work/pieces" | wc -l)
for p in $(seq "$pieces"); do cat "$work/pieces/p.$p"; done | cmp - "$work/original.dat"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "file: ${size_mb} MB, best of $repeat"
printf '%-32s %8s s   %-24s %8s s   ratio %s\n' \
    "AngoGo" "$ango" "cp" "$cp_plain" "$(ratio "$ango" "$cp_plain")" \
    "UnAngoGo" "$unango" "cp (protected file)" "$cp_protected" "$(ratio "$unango" "$cp_protected")" \
    "FileSeparateGo 1300000" "$separate" "split -b 1300000" "$split_tool" "$(ratio "$separate" "$split_tool")"
