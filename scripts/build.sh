#!/usr/bin/env bash
# Configures and builds the program, tests and benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

werror=OFF
if [ "${CI:-}" = "true" ]; then
    werror=ON
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANT_WERROR=$werror
cmake --build build -j2
