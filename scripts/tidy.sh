#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy) over every source file of the project but the tests and
# benchmarks, with the compile commands of a build folder; any finding fails. The project's headers
# are checked through the sources that include them. Tests are left out for time: each one parses
# the test framework and the fixtures again, and together they cost nearly half of the run.
#
#   scripts/tidy.sh [BUILD_FOLDER]     (default build, already built: the Qt sources need its moc files)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

log="$build/clang-tidy.log"
# The compile commands are GCC's: a warning option clang does not know is not a finding.
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    "^$PWD/(strings|wire|db|vcl|host|server|modules|qt|web)/(?!(.*/)?tests/)" \
    >"$log" 2>&1; then
  grep -E '(warning|error):' "$log" | sort -u >&2
  echo "tidy: findings above; the whole output is in $log" >&2
  exit 1
fi
echo "tidy: no findings"
