#!/usr/bin/env bash
# A throwaway Firebird 3 server on 127.0.0.1:3050 with one database, for tests and local runs.
#
#   scripts/firebird.sh start DIR   starts the server, creates DIR/zta.fdb with db/firebird/setup.sql
#                                   and prints one line: the database's connection text
#   scripts/firebird.sh stop DIR    stops the server started for DIR
#
# The SYSDBA password is ZTA_FIREBIRD_PASSWORD (default "zta-test"); it is set on the server's
# security database before the start. Runs as root or through sudo; the server runs as firebird.
set -euo pipefail

usage() { echo "usage: $0 start|stop DIR" >&2; exit 2; }
[ $# -eq 2 ] || usage
command=$1
dir=$2

port=3050
password=${ZTA_FIREBIRD_PASSWORD:-zta-test}
security_db=/var/lib/firebird/3.0/system/security3.fdb
setup_sql="$(cd "$(dirname "$0")/.." && pwd)/db/firebird/setup.sql"

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
as_firebird=("${as_root[@]}" setpriv --reuid=firebird --regid=firebird --init-groups --)

port_open() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

start() {
  case $password in
    *[[:space:]\'\"]*|"") echo "firebird.sh: ZTA_FIREBIRD_PASSWORD must be non-empty, without blanks or quotes" >&2; exit 2 ;;
  esac
  if port_open; then
    echo "firebird.sh: 127.0.0.1:$port is already in use; stop that server first" >&2
    exit 1
  fi
  "${as_root[@]}" install -d -o firebird -g firebird -m 0770 "$dir" /run/firebird3.0
  dir=$(cd "$dir" && pwd)
  if "${as_root[@]}" test -e "$dir/zta.fdb"; then
    echo "firebird.sh: $dir/zta.fdb exists already; start with a new folder" >&2
    exit 1
  fi

  # The password must be known before the server starts: set it on the security database directly.
  echo "CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp; COMMIT;" |
    "${as_firebird[@]}" isql-fb -q -b -user SYSDBA "$security_db" >/dev/null

  # A start that fails after this point stops its server again: only one can hold the port.
  started=0
  trap '[ "$started" = 1 ] || stop' EXIT
  # setpriv replaces itself with the server, so $! is the server's pid (sudo's when not root).
  "${as_firebird[@]}" /usr/sbin/firebird -p "$port" >"$dir/server.log" 2>&1 </dev/null &
  echo $! | "${as_root[@]}" tee "$dir/server.pid" >/dev/null
  for _ in $(seq 100); do
    port_open && break
    sleep 0.1
  done
  if ! port_open; then
    echo "firebird.sh: the server did not open 127.0.0.1:$port; see $dir/server.log" >&2
    exit 1
  fi

  local database="127.0.0.1/$port:$dir/zta.fdb"
  echo "CREATE DATABASE '$database' USER 'SYSDBA' PASSWORD '$password' DEFAULT CHARACTER SET UTF8;" |
    isql-fb -q -b >/dev/null
  isql-fb -q -b -user SYSDBA -password "$password" "$database" <"$setup_sql" >/dev/null
  started=1
  echo "firebird:service=$database user=SYSDBA password=$password charset=UTF8"
}

stop() {
  [ -f "$dir/server.pid" ] || { echo "firebird.sh: no server was started for $dir" >&2; exit 1; }
  local pid
  pid=$(cat "$dir/server.pid")
  "${as_root[@]}" kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    "${as_root[@]}" kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  "${as_root[@]}" kill -KILL "$pid" 2>/dev/null || true
  "${as_root[@]}" rm -f "$dir/server.pid"
}

case $command in
  start) start ;;
  stop) stop ;;
  *) usage ;;
esac
