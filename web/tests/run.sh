#!/usr/bin/env bash
# Runs the browser tests: ZTA_SERVER_EXE and ZTA_WEB_EXE name the programs under test. Skips (exit
# 77) with the reason when Node.js or Chromium is missing; installs playwright-core and axe-core
# from the lock file on first use (it downloads no browser).
set -euo pipefail
cd "$(dirname "$0")"
command -v node >/dev/null || { echo "SKIPPED: node is not installed"; exit 77; }
command -v npm >/dev/null || { echo "SKIPPED: npm is not installed"; exit 77; }
[ -n "${ZTA_CHROMIUM:-}" ] || command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
  { echo "SKIPPED: chromium is not installed (scripts/install-deps.sh installs it)"; exit 77; }
command -v sqlite3 >/dev/null || { echo "SKIPPED: sqlite3 is not installed"; exit 77; }
for program in "$ZTA_SERVER_EXE" "$ZTA_WEB_EXE"; do
  [ -x "$program" ] || { echo "SKIPPED: $program is not built"; exit 77; }
done
[ -d node_modules/playwright-core ] && [ -d node_modules/axe-core ] || npm ci --no-audit --no-fund --silent
exec node --test
