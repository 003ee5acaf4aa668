#!/usr/bin/env bash
# Fails when a tracked .cpp or .h file differs from what clang-format 14 makes of it (.clang-format).
# Lists the files that differ; `clang-format-14 -i <file>` formats one.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$formatter" ]]; then
    echo "check-format: clang-format 14 is not installed" >&2
    exit 1
fi
if ! "$formatter" --version | grep -q 'version 14\.'; then
    echo "check-format: $("$formatter" --version) is not clang-format 14" >&2
    exit 1
fi
status=0
while IFS= read -r -d '' file; do
    if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
        echo "not formatted: $file"
        status=1
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')
exit $status
