#!/usr/bin/env bash
# Builds the decoders' fuzzer (fuzz/) with clang, libFuzzer and the address and undefined-behaviour
# sanitizers, and runs it for SECONDS (default 60) from the seed inputs in fuzz/corpus. A fault
# stops the run with the input that caused it written to build-fuzz/.
# usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target wire_fuzzer

found=$(mktemp -d /tmp/zta-fuzz.XXXXXX)
trap 'rm -rf "$found"' EXIT
build-fuzz/wire_fuzzer -max_total_time="$seconds" -max_len=65536 -dict=fuzz/wire.dict -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$found" fuzz/corpus
