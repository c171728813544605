#!/usr/bin/env bash
# The session benchmark in one command: the log-in and its messages, the
# keys typed at once after it, the first saves after it, a save beside a
# half-read list and the idle program's wakes, through the delaying proxy
# at 0, 1 and 5 ms a round trip (bench/latency/session.cpp), on this
# checkout's PostgreSQL test cluster (started here when it is not running,
# and stopped again then). The server logs every statement for the run, so
# that the benchmark counts the log-in's messages as the server saw them too.
#   scripts/bench-session.sh [runs]   (BUILD_DIR: the build folder, default build;
#                                      RIS_PG_HOST: another cluster's socket folder)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-5}
BUILD_DIR=${BUILD_DIR:-build}
BENCH="$BUILD_DIR/bench/latency/bench_latency"
[ -x "$BENCH" ] || JOBS=${JOBS:-3} BUILD_DIR="$BUILD_DIR" ./scripts/build.sh bench_latency
# RIS_PG_HOST names another cluster's socket folder (one shared by the builds
# measured in turns, so that each meets the same server).
started=0
dir=${RIS_PG_HOST:-}
if [ -z "$dir" ]; then
  if ! dir=$(./scripts/pg-cluster.sh socketdir 2>/dev/null) || [ ! -S "$dir/.s.PGSQL.5432" ]; then
    ./scripts/pg-cluster.sh start
    dir=$(./scripts/pg-cluster.sh socketdir)
    started=1
  fi
fi
PSQL="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/psql"
logging() { "$PSQL" -X -q -h "$dir" -U postgres ris_test -c "ALTER SYSTEM SET log_statement = '$1'" -c "SELECT pg_reload_conf()" >/dev/null; }
finish() {
  logging none
  if [ "$started" -eq 1 ]; then ./scripts/pg-cluster.sh stop; fi
}
trap finish EXIT
logging all
RIS_PG_HOST="$dir" RIS_PG_LOG="$dir/log" QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$BENCH" session "$RUNS"
