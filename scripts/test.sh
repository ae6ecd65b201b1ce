#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, starts throwaway PostgreSQL and Firebird
# servers on loopback ports, runs every test, and stops the servers again.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake -S . -B build -DZTA_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"

services=$(mktemp -d /tmp/zta-services.XXXXXX)
chmod 755 "$services"
cleanup() {
  ./scripts/postgres.sh stop "$services/pg" || true
  ./scripts/firebird.sh stop "$services/fb" || true
  rm -rf "$services"
}
trap cleanup EXIT
ZTA_TEST_PG_URL=$(./scripts/postgres.sh start "$services/pg")
ZTA_TEST_FIREBIRD=$(./scripts/firebird.sh start "$services/fb")
export ZTA_TEST_PG_URL ZTA_TEST_FIREBIRD

ctest --test-dir build --output-on-failure --timeout 300 -j"$(nproc)"
./scripts/package-test.sh build
