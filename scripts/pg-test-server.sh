#!/usr/bin/env bash
# Starts or stops a throwaway PostgreSQL cluster for the tests, on loopback,
# from Debian's postgresql package.
#
#   scripts/pg-test-server.sh start   # prints the connection string and
#                                     # writes it to $QRV_PG_DIR/conninfo
#   scripts/pg-test-server.sh stop    # stops the cluster and removes it
#
# QRV_PG_DIR (default /tmp/qrv-pg-test) holds the cluster; QRV_PG_PORT
# (default 55432) is its port. The server refuses to run as root, so as root
# the cluster belongs to the postgres user.
set -euo pipefail
dir="${QRV_PG_DIR:-/tmp/qrv-pg-test}"
port="${QRV_PG_PORT:-55432}"
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "pg-test-server: no PostgreSQL server installed" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start() {
  if [ -f "$dir/data/postmaster.pid" ]; then stop; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -A trust -U qrv_test -E UTF8 --locale=C >"$dir/initdb.log"
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir" start >/dev/null
  as_owner "$bin/psql" -q -h 127.0.0.1 -p "$port" -U qrv_test -d postgres \
    -c "CREATE DATABASE qrv_test" >/dev/null
  echo "host=127.0.0.1 port=$port user=qrv_test dbname=qrv_test" >"$dir/conninfo"
  chmod a+r "$dir/conninfo"
  cat "$dir/conninfo"
}

stop() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
