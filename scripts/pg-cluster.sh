#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: initdb in a temporary folder,
# run as the postgres user, reached only through a Unix socket in that folder
# (no TCP). Only the account that started it gets in: the folder and socket
# are private to the cluster's owner and the server checks the connecting
# account (peer authentication mapped to the postgres role). The server's
# time zone is UTC, whatever the machine's. Its log (the file "log" in the
# folder) keeps failing statements' values out, as README tells a site's
# administrator to do: no statement text, no detail line. The cluster's
# owner may also log in as vizivedur_limited, a role without rights of its
# own that the tests of connection limits make and limit, and as
# vizivedur_site, a role that the tests of a site's own settings make and set.
#   pg-cluster.sh start | stop | socketdir
set -euo pipefail
STATE="$(cd "$(dirname "$0")/.." && pwd)/.pg-cluster.path"  # one cluster per checkout
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_pg() { if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$*"; else sh -c "$*"; fi; }
case "${1:-}" in
  start)
    me=$(id -un)
    dir=$(mktemp -d /tmp/vizivedur-pg.XXXXXX)
    chmod 700 "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    as_pg "$PGBIN/initdb -D $dir/data --auth-local=peer --auth-host=reject -U postgres --no-sync >/dev/null"
    as_pg "printf '%s\\n' 'local all all peer map=tests' > $dir/data/pg_hba.conf"
    as_pg "printf 'tests %s postgres\\ntests postgres postgres\\ntests %s vizivedur_limited\\ntests %s vizivedur_site\\n' '$me' '$me' '$me' > $dir/data/pg_ident.conf"
    as_pg "$PGBIN/pg_ctl -D $dir/data -l $dir/log -w -o \"-k $dir -c listen_addresses='' -c unix_socket_permissions=0700 -c timezone=UTC -c fsync=off -c max_connections=200 -c log_min_error_statement=panic -c log_error_verbosity=terse\" start >/dev/null"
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
