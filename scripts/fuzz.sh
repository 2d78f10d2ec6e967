#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan + UBSan, libFuzzer) in build-fuzz/
# and runs each for SECONDS (default 30), on its committed seeds.
#   scripts/fuzz.sh [SECONDS] [TARGET ...]
# What a run finds stays in build-fuzz/findings/<target>/: crash-*, leak-*,
# timeout-* and oom-* files hold the inputs that failed; the inputs that
# reached new code are kept in build-fuzz/corpus/<target>/ and start the
# next run there. The exit status is not 0 when any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLO_FUZZ=ON -DQUILLO_SANITIZE=ON -DQUILLO_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

# target: seed folder, longest input, dictionary (the template's longest
# input holds its seed of markup nested 60,000 deep)
declare -A seeds=([fuzz_deckreader]=deck [fuzz_deckroundtrip]=deck [fuzz_importext]=importext
                  [fuzz_importstd]=importstd [fuzz_template]=template)
declare -A maxlen=([fuzz_deckreader]=245000 [fuzz_deckroundtrip]=245000 [fuzz_importext]=16384
                   [fuzz_importstd]=16384 [fuzz_template]=262144)
declare -A dict=([fuzz_importext]=importext.dict [fuzz_importstd]=importstd.dict [fuzz_template]=template.dict)

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_deckreader fuzz_deckroundtrip fuzz_importext fuzz_importstd fuzz_template)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/cmake/lsan-qt.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

failed=0
passed=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -max_len="${maxlen[$t]}" -timeout=10 -rss_limit_mb=2048
           -artifact_prefix="$findings/" -print_final_stats=1)
  [ -n "${dict[$t]:-}" ] && options+=(-dict="fuzz/${dict[$t]}")
  echo "== $t: ${seconds} s"
  if ! build-fuzz/fuzz/"$t" "${options[@]}" "$corpus" "fuzz/corpus/${seeds[$t]}" 2>build-fuzz/"$t".log; then
    failed=$((failed + 1))
    echo "$t FOUND A FAULT: the input is in $findings/; the run's log follows"
    tail -n 60 build-fuzz/"$t".log
  else
    passed=$((passed + 1))
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|cov: ' build-fuzz/"$t".log | tail -n 4
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
