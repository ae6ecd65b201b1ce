#!/usr/bin/env bash
# Lays out every C++ source of the project with clang-format (.clang-format). With --check it
# changes nothing, names the files laid out otherwise and fails if there is one.
#
#   scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')

if [ "${1:-}" != --check ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep -oE '^[^:]+:[0-9]+' "$report" | sort -u -t: -k1,1 | sed 's/^/format: laid out otherwise from /' >&2
  echo "format: scripts/format.sh lays them out" >&2
  exit 1
fi
echo "format: every source as .clang-format lays it out"
