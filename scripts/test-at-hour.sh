#!/usr/bin/env bash
# Runs the SQLite test suite with the wall clock moved to another hour:
#   ./scripts/test-at-hour.sh "next Sunday 20:30"
#   ./scripts/test-at-hour.sh "2026-12-25 10:00"      # the demo's holiday
# The argument is a `date -d` expression. The clock is moved by the
# LD_PRELOAD shim scripts/clockshift.c (built into the build folder) and runs
# on from there; more arguments go to ctest (e.g. -R report). Build first
# (./scripts/build.sh); JOBS sets ctest's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: $0 \"<date -d expression>\" [ctest arguments...]" >&2
  exit 2
fi
WHEN=$(date -d "$1" +%s)
shift
BUILD_DIR=${BUILD_DIR:-build}
[ -d "$BUILD_DIR" ] || { echo "no $BUILD_DIR folder: run ./scripts/build.sh first" >&2; exit 2; }
SHIM="$PWD/$BUILD_DIR/clockshift.so"
if [ ! -f "$SHIM" ] || [ scripts/clockshift.c -nt "$SHIM" ]; then
  gcc -shared -fPIC -O2 -o "$SHIM" scripts/clockshift.c -ldl
fi
echo "== Tests on SQLite at $(date -d "@$WHEN" '+%A %Y-%m-%d %H:%M') =="
cd "$BUILD_DIR"
unset RIS_TEST_DB
CLOCKSHIFT_TO=$WHEN LD_PRELOAD="$SHIM" QT_QPA_PLATFORM=offscreen \
  ctest --output-on-failure -j"${JOBS:-$(nproc)}" "$@"
