#!/usr/bin/env bash
# Start-up benchmark: time from process start to the first paint of the
# deck window with a 200-card deck on the command line, and peak memory,
# each against a minimal Qt Widgets program that shows one empty window.
# Quillo is measured as a user gets it (start-up screen on, the default)
# and without the start-up screen (ShowSplash=0). Exits 1 when a median
# ratio exceeds 1.3, 2 when a run fails.
#
#   benchmarks/startup/run.sh [build-folder (default build)] [runs (default 15)]
#
# Needs xvfb-run (package xvfb) and python3.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${2:-15}
bound=1.3
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target startup_minimal_window startup_quillo_probe startup_make_deck >/dev/null
bin=$(cd "$build/bin" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/quillo-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT

deck="$work/vocabulary.qvr"
"$bin/startup_make_deck" "$deck"
[ "$(stat -c %s "$deck")" -eq $((202 * 1192)) ] || { echo "the deck file has the wrong size" >&2; exit 2; }

# Each case gets its own HOME and XDG folders with the settings of a normal
# (not first) start; the program reads $XDG_CONFIG_HOME/Quillo/Quillo.ini.
sandbox() { # folder [extra settings line]
  mkdir -p "$1/home" "$1/config/Quillo" "$1/data" "$1/cache" "$1/runtime"
  chmod 700 "$1/runtime"
  { printf '[Settings]\nFirstLoad=False\n'; [ $# -lt 2 ] || printf '%s\n' "$2"; } >"$1/config/Quillo/Quillo.ini"
}
sandbox "$work/minimal"
sandbox "$work/splash"
sandbox "$work/nosplash" "ShowSplash=0"

xvfb-run -a -s "-screen 0 1024x768x24" \
  python3 benchmarks/startup/measure.py --runs "$runs" --bound "$bound" --expect-title vocabulary \
    --case "minimal window" "$work/minimal" "'$bin/startup_minimal_window'" \
    --case "Quillo, start-up screen" "$work/splash" "'$bin/startup_quillo_probe' '$deck'" \
    --case "Quillo, no start-up screen" "$work/nosplash" "'$bin/startup_quillo_probe' '$deck'"
