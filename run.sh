#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded
# demo database (log in as ADMIN / admin; see README.md).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh vizivedur   # the program only; ./test.sh builds the tests and benchmarks
export VIZIVEDUR_HOME=${VIZIVEDUR_HOME:-$PWD}
# The embedded database is the demo: filled with the demo hospital when new.
if [ -z "${VIZIVEDUR_DB:-}" ]; then set -- --demo "$@"; fi
exec ./build/src/app/vizivedur "$@"
