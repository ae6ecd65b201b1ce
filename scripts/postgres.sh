#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for tests and benchmarks, on a free 127.0.0.1 port.
#
#   scripts/postgres.sh start DIR   initialises a cluster in DIR (trust authentication), starts it and
#                                   prints one line: its libpq URL
#   scripts/postgres.sh stop DIR    stops the cluster of DIR
#
# Everything but the URL goes to stderr, so `URL=$(scripts/postgres.sh start DIR)` works.
set -euo pipefail

usage() { echo "usage: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
action=$1
dir=$2

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bindir" ] || { echo "postgres.sh: PostgreSQL is not installed (run scripts/install-deps.sh)" >&2; exit 1; }

# The server refuses to run as root: run its tools as the postgres user then.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

port_in_use() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

start() {
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  chmod 700 "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  local attempt port
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    port_in_use "$port" && continue
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-p $port -c listen_addresses=127.0.0.1 -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
        start >/dev/null 2>&1; then
      for _ in $(seq 1 100); do
        if as_owner "$bindir/pg_isready" -q -h 127.0.0.1 -p "$port"; then
          echo "$port" >"$dir/port"
          echo "postgresql://postgres@127.0.0.1:$port/postgres"
          return 0
        fi
        sleep 0.1
      done
      as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
  done
  echo "postgres.sh: could not start PostgreSQL (see $dir/server.log)" >&2
  [ -f "$dir/server.log" ] && tail -n 20 "$dir/server.log" >&2
  exit 1
}

stop() {
  [ -d "$dir/data" ] || return 0
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
