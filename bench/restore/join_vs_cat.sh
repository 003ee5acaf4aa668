#!/usr/bin/env bash
# Times MENDO.OBJ joining a split set against `cat` of the same pieces into one file.
# usage: join_vs_cat.sh <path to MENDO.OBJ> [size in MB, default 512] [runs, default 5]
# Both write to the same folder from a warm page cache, in interleaved rounds (cat, then MENDO.OBJ);
# the best of each and the median of the per-round ratios are reported.
set -euo pipefail

program=${1:?usage: join_vs_cat.sh <MENDO.OBJ> [size MB] [runs]}
size_mb=${2:-512}
runs=${3:-5}
piece_size=1300000

work=$(mktemp -d "${TMPDIR:-/tmp}/zuno-bench-restore-XXXXXX")
trap 'rm -rf "$work"' EXIT
floppy=$work/floppy
mkdir -p "$floppy"

# One byte more than whole megabytes, so the last piece is not empty by accident.
head -c $((size_mb * 1048576 + 1)) /dev/urandom > "$work/source"
size=$(stat -c %s "$work/source")
(cd "$floppy" && split -b $piece_size -a 6 --numeric-suffixes=1 "$work/source" part.)
count=0
for f in "$floppy"/part.*; do
    count=$((count + 1))
    mv "$f" "$floppy/MEMO.$((10#${f##*part.}))"
done
printf 'MEMO.BIN\r\n %d \r\n%d\r\n 32\r\n2026/12/12 10:00:00\r\nMEMO\r\n' "$count" "$size" > "$floppy/MEMO復元.ini"
cp "$program" "$floppy/MEMO復元"
chmod 755 "$floppy/MEMO復元"

pieces=()
for ((i = 1; i <= count; i++)); do pieces+=("$floppy/MEMO.$i"); done
answers=$work/answers
{ echo "$work/joined"; for ((i = 0; i <= count; i++)); do echo; done; } > "$answers"

cat "${pieces[@]}" > /dev/null # warm the page cache

best_cat=
best_mendo=
ratios=()
cpu_ratios=()
# Runs a command and writes its wall time and its CPU time (user + system, from the child's resource
# usage, which a busy machine disturbs far less) in microseconds to $work/times. Measured around the
# child alone, so the timer's own start costs nothing; the command's stdin is passed through.
timer='
import os, sys, time
out, argv = sys.argv[1], sys.argv[2:]
start = time.perf_counter()
pid = os.fork()
if pid == 0:
    os.execvp(argv[0], argv)
_, status, usage = os.wait4(pid, 0)
wall = time.perf_counter() - start
with open(out, "w") as f:
    f.write("%d %d\n" % (round(wall * 1e6), round((usage.ru_utime + usage.ru_stime) * 1e6)))
sys.exit(os.waitstatus_to_exitcode(status))
'
timed() { python3 -c "$timer" "$work/times" "$@"; }
time_cat() {
    timed sh -c 'exec cat "$@" > "$0"' "$work/catted" "${pieces[@]}"
    read -r c cc < "$work/times"
}
time_mendo() {
    (cd "$work" && timed env -u DISPLAY -u WAYLAND_DISPLAY "$floppy/MEMO復元" < "$answers" > "$work/transcript")
    read -r m mc < "$work/times"
}
for ((r = 1; r <= runs; r++)); do
    rm -f "$work/joined" "$work/catted"
    sync
    # Alternate which one goes first, so that neither always meets the other's write-back.
    if ((r % 2)); then time_cat; sync; time_mendo; else time_mendo; sync; time_cat; fi
    cmp -s "$work/joined" "$work/source" || { echo "joined file differs from the source" >&2; exit 1; }
    grep -q 'ＯＫ　無事ファイルが復元できました' "$work/transcript" || { echo "no success box" >&2; exit 1; }
    echo "run $r: cat ${c} us (cpu ${cc} us), MENDO.OBJ ${m} us (cpu ${mc} us)"
    ratios+=("$(awk -v m="$m" -v c="$c" 'BEGIN { printf "%.3f", m / c }')")
    (( cc > 0 )) && cpu_ratios+=("$(awk -v m="$mc" -v c="$cc" 'BEGIN { printf "%.3f", m / c }')")
    [[ -z $best_cat || $c -lt $best_cat ]] && best_cat=$c
    [[ -z $best_mendo || $m -lt $best_mendo ]] && best_mendo=$m
done

echo "set: $size bytes in $count pieces of $piece_size bytes"
echo "best cat:       $best_cat us ($((size / best_cat)) MB/s)"
echo "best MENDO.OBJ: $best_mendo us ($((size / best_mendo)) MB/s)"
awk -v m="$best_mendo" -v c="$best_cat" 'BEGIN { printf "best MENDO.OBJ / best cat: %.3f (goal: at most 1.05)\n", m / c }'
summary() {
    sort -n | awk -v what="$1" '{ r[NR] = $1 } END {
        if (NR == 0) exit
        median = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
        printf "per-round %s ratios: median %.3f, lowest %.3f, highest %.3f\n", what, median, r[1], r[NR] }'
}
printf '%s\n' "${ratios[@]}" | summary "wall-time"
((${#cpu_ratios[@]})) && printf '%s\n' "${cpu_ratios[@]}" | summary "CPU-time"
true
