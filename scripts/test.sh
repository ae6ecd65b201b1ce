#!/usr/bin/env bash
# Installs what is missing and runs every check of the project, each failure stopping the run:
#   - every source laid out as .clang-format says, and clang-tidy's checks with no finding;
#   - the server side configured alone (ZTA_DESKTOP and ZTA_WEB off), with Qt out of reach;
#   - the build with warnings as errors (the benchmarks too), every test and the package test;
#   - every test again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), and the
#     server's and the host's tests under ThreadSanitizer (build-tsan), where a sanitizer's first
#     finding ends the test that made it, and fails it.
#
# The PostgreSQL and Firebird servers named by ZTA_TEST_PG_URL and ZTA_TEST_FIREBIRD are used when
# both are set; otherwise throwaway ones are started on loopback ports and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

./scripts/install-deps.sh
./scripts/format.sh --check

if [ -z "${ZTA_TEST_PG_URL:-}" ] || [ -z "${ZTA_TEST_FIREBIRD:-}" ]; then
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
fi

# configure FOLDER [CMAKE OPTION...]: a build folder with warnings as errors.
configure() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -DZTA_WERROR=ON "$@" >/dev/null
}

# build FOLDER [CMAKE OPTION...]: configures and builds the whole tree.
build() {
  configure "$@"
  cmake --build "$1" -j"$jobs"
}

# check FOLDER [CTEST OPTION...]: runs the tests of that build.
check() {
  local folder=$1
  shift
  ctest --test-dir "$folder" --output-on-failure --timeout 300 -j"$jobs" "$@"
}

# The server side alone configures without Qt (building it again would double the server's build).
configure build-server -DZTA_DESKTOP=OFF -DZTA_WEB=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON --no-warn-unused-cli

build build -DZTA_BENCHMARKS=ON
./scripts/tidy.sh build
check build
./scripts/package-test.sh build
./scripts/fuzz.sh 60

build build-asan -DZTA_SANITIZE=address,undefined
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  check build-asan

# Only the programs that run threads: the server, its tests and the host's; the tests of what is
# not built are left out.
configure build-tsan -DZTA_SANITIZE=thread
cmake --build build-tsan -j"$jobs" --target zta-server server_tests server_warnings_tests host_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan-suppressions.txt \
  check build-tsan -E '_NOT_BUILT$'
