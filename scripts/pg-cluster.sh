#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: initdb in a temporary folder,
# run as the postgres user, reached only through a Unix socket in that folder.
#   pg-cluster.sh start | stop | socketdir
set -euo pipefail
STATE="$(cd "$(dirname "$0")/.." && pwd)/.pg-cluster.path"  # one cluster per checkout
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_pg() { if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$*"; else sh -c "$*"; fi; }
case "${1:-}" in
  start)
    dir=$(mktemp -d /tmp/vizivedur-pg.XXXXXX)
    chmod 755 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_pg "$PGBIN/initdb -D $dir/data -A trust -U postgres --no-sync >/dev/null"
    as_pg "$PGBIN/pg_ctl -D $dir/data -l $dir/log -w -o \"-k $dir -c listen_addresses='' -c fsync=off -c max_connections=200\" start >/dev/null"
    as_pg "$PGBIN/createdb -h $dir -U postgres ris_test"
    echo "$dir" > "$STATE"
    echo "PostgreSQL test cluster started (socket in $dir)"
    ;;
  stop)
    [ -f "$STATE" ] || exit 0
    dir=$(cat "$STATE")
    as_pg "$PGBIN/pg_ctl -D $dir/data -m immediate -w stop >/dev/null" || true
    rm -rf "$dir" "$STATE"
    echo "PostgreSQL test cluster stopped"
    ;;
  socketdir) cat "$STATE" ;;
  *) echo "usage: $0 start|stop|socketdir" >&2; exit 2 ;;
esac
