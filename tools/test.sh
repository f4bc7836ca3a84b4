#!/usr/bin/env bash
# Set-up, build with address and undefined-behaviour sanitizers, make the demo data,
# run every test suite and print the summary. Exits non-zero when a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs=$(nproc)
# Ninja when installed, for a build folder made here (an existing one keeps its generator).
generator() { [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null && echo "-GNinja"; true; }
# Line tables only (-g1): sanitizer reports keep their files and lines, and the test programs
# compile about a third faster than with full debug information. The test programs' own code
# is unoptimised (-O0) and uninstrumented (the libraries under test keep both sanitizers, the
# programs still link their run-time): that halves their compile time twice over. A warning
# stops the build (BRASK_WERROR).
cmake -S . -B build-test $(generator build-test) -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DBRASK_SANITIZE=ON \
      -DBRASK_WERROR=ON \
      "-DBRASK_TEST_OPTIONS=-O0;-fno-sanitize=all"
cmake --build build-test -j"$jobs"
# intercept_tls_get_addr=0: also for the programs the tests start (the game, the frame hash);
# see tests/support/gtestMain.cpp.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# Thread sanitizer: only the suites whose code runs on several threads (the sound library
# with its streaming thread, the sound device with its mixer), in a build of their own.
cmake -S . -B build-tsan $(generator build-tsan) -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DBRASK_TSAN=ON \
      -DBRASK_WERROR=ON \
      -DBRASK_DATA=OFF
cmake --build build-tsan -j"$jobs" --target test_engine_sound test_platform_audio
(cd build-tsan && TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1} \
   ctest --output-on-failure -j"$jobs" --timeout 300 -L 'engine/sound|platform/audio')

cd build-test
ctest --output-on-failure -j"$jobs" --timeout 300
