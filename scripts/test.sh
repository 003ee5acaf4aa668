#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir "${ZUNO_BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --timeout 600
