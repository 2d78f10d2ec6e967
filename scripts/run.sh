#!/usr/bin/env bash
# Builds Quillo and starts it; arguments are passed on (a deck file path).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ ! -x build/bin/quillo ]; then
  echo "The Quillo program is not built yet: only its libraries and tests exist so far."
  exit 1
fi
exec build/bin/quillo "$@"
