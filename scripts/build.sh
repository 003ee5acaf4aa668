#!/usr/bin/env bash
# Configures and builds everything into build/ (program folder: build/bin/).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZUNO_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${ZUNO_BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
