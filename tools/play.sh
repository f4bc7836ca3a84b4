#!/usr/bin/env bash
# Set-up, build, make the demo data and start the game from its build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASK_TESTS=OFF
cmake --build build -j"$(nproc)"
cd build
exec ./brask "$@"
