#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang with address and undefined-behaviour sanitizers) and
# runs each for SECONDS (default 20) from its seeds in fuzz/corpus/<target>/. New inputs collect in
# build/fuzz/corpus/<target>/, so a later run goes on from there; an input that breaks a target is saved as
# build/fuzz/crash-* and ends the script with status 1. Usage: scripts/fuzz.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
status=0
for target in "${targets[@]}"; do
  work=build/fuzz/corpus/$target
  log=build/fuzz/$target.log
  mkdir -p "$work"
  if UBSAN_OPTIONS=print_stacktrace=1 "build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix=build/fuzz/ "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: ${runs:-?} runs in ${seconds} s, corpus $(find "$work" -type f | wc -l) inputs: $result"
done
exit $status
