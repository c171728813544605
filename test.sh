#!/usr/bin/env bash
# Installs what is missing, builds, runs every test on SQLite, then runs them
# again on a throw-away PostgreSQL cluster that is stopped at the end.
set -uo pipefail
cd "$(dirname "$0")"
START=$(date +%s)
./scripts/setup.sh || exit 1
./scripts/build.sh || exit 1
export QT_QPA_PLATFORM=offscreen
JOBS=${JOBS:-$(nproc)}

echo "== Window headers declare no public controls =="
python3 scripts/check-window-headers.py
rc_headers=$?
./scripts/check-format.sh
rc_format=$?

echo "== Tests on SQLite =="
(cd build && ctest --output-on-failure -j"$JOBS")
rc_sqlite=$?

# The same suite at hours that price and date otherwise: a Sunday evening
# (beyond regular hours, the limit of two mark-ups), a night shift and the
# demo's holiday. The wall clock is moved; see scripts/test-at-hour.sh.
rc_hours=0
for when in "next Sunday 20:30" "next Tuesday 01:05" "2026-12-25 10:00"; do
  JOBS=$JOBS ./scripts/test-at-hour.sh "$when" || rc_hours=1
done

echo "== Tests on PostgreSQL =="
./scripts/pg-cluster.sh start || exit 1
trap './scripts/pg-cluster.sh stop' EXIT
export RIS_TEST_DB=postgres
export RIS_PG_HOST=$(./scripts/pg-cluster.sh socketdir)
(cd build && ctest --output-on-failure -j"$JOBS")
rc_pg=$?

# The database layer and the work-list's searches again with the
# workstation 8 hours away from the server (UTC), and the server set up as a
# site's administrator may set it (quoted texts read with backslash escapes,
# dates in another style, every transaction serializable...): date-times must
# read back as written, and every statement mean what it means on a server
# left as it comes.
echo "== Database tests on PostgreSQL, workstation in another time zone, server set otherwise =="
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
site_settings() {
  local sql
  for sql in "$@"; do
    if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$PGBIN/psql -q -h $RIS_PG_HOST -U postgres -d ris_test -c \"$sql\""
    else "$PGBIN/psql" -q -h "$RIS_PG_HOST" -U postgres -d ris_test -c "$sql"; fi
  done
}
site_settings "ALTER SYSTEM SET standard_conforming_strings = off" "ALTER SYSTEM SET backslash_quote = on" \
  "ALTER SYSTEM SET datestyle = 'SQL, DMY'" "ALTER SYSTEM SET extra_float_digits = -3" \
  "ALTER SYSTEM SET transform_null_equals = on" "ALTER SYSTEM SET default_transaction_isolation = 'serializable'" \
  "SELECT pg_reload_conf()"
(cd build && TZ=Asia/Manila ctest --output-on-failure -j"$JOBS" -L '^(db|server)$' &&
  TZ=Asia/Manila ctest --output-on-failure -j"$JOBS" -R '^worklist/tst_(sitesettings|worklistquery)$')
rc_tz=$?
site_settings "ALTER SYSTEM RESET ALL" "SELECT pg_reload_conf()"

echo "Elapsed: $(( $(date +%s) - START )) s"
[ $rc_headers -eq 0 ] && [ $rc_format -eq 0 ] && [ $rc_sqlite -eq 0 ] && [ $rc_hours -eq 0 ] && [ $rc_pg -eq 0 ] && [ $rc_tz -eq 0 ]
