#!/usr/bin/env bash
# Set-up, build with address and undefined-behaviour sanitizers, make the demo data,
# run every test suite and print the summary. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
      -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DBRASK_SANITIZE=ON
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
cd build-test
ctest --output-on-failure -j"$jobs" --timeout 300
