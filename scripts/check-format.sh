#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as .clang-format lays it out.
# With --fix, formats them instead.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 1; }
if [ "${1:-}" = "--fix" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 -P"$(nproc)" -n 20 clang-format -i
    exit 0
fi
out=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P"$(nproc)" -n 20 clang-format --dry-run 2>&1 |
     grep -E '^[^:]+:[0-9]+:[0-9]+: (warning|error):' | cut -d: -f1 | sort -u)
if [ -n "$out" ]; then
    echo "Not formatted as .clang-format says (run scripts/check-format.sh --fix):" >&2
    echo "$out" >&2
    exit 1
fi
echo "Formatting: every C++ file follows .clang-format."
