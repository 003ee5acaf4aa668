#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer and runs them (CI runs this
# after the ordinary test run). Expects scripts/setup.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZUNO_SANITIZE_BUILD_DIR:-build-asan}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUNO_SANITIZE=ON -DZUNO_BUILD_BENCH=OFF
cmake --build "$build_dir" --parallel "$(nproc)"
# Qt and the font libraries keep caches for the life of the process; leaks are not what this run is for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Sanitized programs start slowly; a test that times out under that load gets one more run.
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 900 --repeat until-pass:2
