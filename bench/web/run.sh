#!/usr/bin/env bash
# Runs the web front end's benchmarks against this build's zta-server and zta-web (or those named by
# ZTA_SERVER_EXE and ZTA_WEB_EXE) and prints their figures as JSON:
#
#   bench/web/run.sh [--smoke] [echo] [memory] [load]
#
# echo: key to echo in a real page, on loopback and over a delayed socket; memory: idle sessions'
# workers; load: 500 sessions typing at once. With no name, all three. --smoke: a few keys and
# sessions each, to see that they run. Exits non-zero when a benchmark saw a lost or wrong echo or
# an error. Needs node, Debian's chromium and sqlite3; installs playwright-core from the lock file
# here on first use (it downloads no browser).
set -euo pipefail
cd "$(dirname "$0")"
build=${ZTA_BUILD_DIR:-../../build}
export ZTA_SERVER_EXE=${ZTA_SERVER_EXE:-$build/server/zta-server}
export ZTA_WEB_EXE=${ZTA_WEB_EXE:-$build/web/zta-web}
for tool in node npm sqlite3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 77; }
done
[ -n "${ZTA_CHROMIUM:-}" ] || command -v chromium >/dev/null || { echo "chromium is not installed" >&2; exit 77; }
for program in "$ZTA_SERVER_EXE" "$ZTA_WEB_EXE"; do
  [ -x "$program" ] || { echo "$program is not built" >&2; exit 77; }
done
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent

smoke=false
names=()
for arg in "$@"; do
  case $arg in
    --smoke) smoke=true ;;
    echo | memory | load) names+=("$arg") ;;
    *) echo "usage: $0 [--smoke] [echo] [memory] [load]" >&2; exit 2 ;;
  esac
done
[ ${#names[@]} -gt 0 ] || names=(echo memory load)

declare -A full=([echo]="" [memory]="" [load]="")
declare -A small=([echo]="--keys=10 --burst=20" [memory]="--counts=1,3" [load]="--sessions=5 --seconds=3 --browsers=1")
status=0
for name in "${names[@]}"; do
  if $smoke; then args=${small[$name]}; else args=${full[$name]}; fi
  echo "== $name $args"
  # shellcheck disable=SC2086  # the arguments are words
  node --experimental-websocket "$name.js" $args || status=1
done
exit $status
