#!/usr/bin/env bash
# CI: builds the libFuzzer entries with clang (AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each one for a short time on its committed seed corpus (fuzz/corpus/<entry>/).
# A crash, a sanitizer report, a leak, a hang or an entry without seeds fails the run.
#   ZUNO_FUZZ_SECONDS  seconds per entry (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${ZUNO_FUZZ_SECONDS:-15}

# What the build needs, then clang with its fuzzer runtime and the symbolizer for readable reports.
bash scripts/setup.sh clang libclang-rt-14-dev llvm

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZUNO_BUILD_FUZZ=ON -DZUNO_BUILD_TESTS=OFF -DZUNO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzzers

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
failed=()
for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    entry=$(basename "$fuzzer")
    entry=${entry#fuzz_}
    seeds=fuzz/corpus/$entry
    if [ -z "$(ls -A "$seeds" 2>/dev/null)" ]; then
        echo "fuzz: $entry has no seeds in $seeds" >&2
        failed+=("$entry")
        continue
    fi
    # New inputs go to a scratch folder; the committed seeds are only read.
    scratch=$(mktemp -d)
    echo "fuzz: $entry for ${seconds}s"
    if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$entry-" "$scratch" "$seeds" >"build-fuzz/$entry.log" 2>&1; then
        tail -n 60 "build-fuzz/$entry.log" >&2
        failed+=("$entry")
    else
        grep -E "^stat::(number_of_executed_units|new_units_added)" "build-fuzz/$entry.log" | tr '\n' ' '
        echo
    fi
    rm -rf "$scratch"
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]} (inputs in $artifacts)" >&2
    exit 1
fi
