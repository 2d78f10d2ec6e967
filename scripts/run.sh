#!/usr/bin/env bash
# Builds Quillo (the program and what it opens from its folder, no tests
# or benchmarks) and starts it; arguments are passed on (a deck file
# path). It needs a graphical session; without one, run it under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quillo
exec build/bin/quillo "$@"
