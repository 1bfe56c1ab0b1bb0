#!/usr/bin/env bash
# A longer fuzz run: every target (the fuzz/<target>_fuzz.cpp files) or the
# ones named, for a given time, as many at a time as there are cores. The
# inputs found are kept in build-fuzz/corpus-long/<target>/, so that each
# run goes on from the last; faults are kept in build-fuzz/failures/.
#
#   scripts/fuzz-long.sh                       10 minutes per target
#   scripts/fuzz-long.sh 3600 view commands    one hour for two targets
#   TRIDENT_FUZZ_JOBS=2 scripts/fuzz-long.sh   two targets at a time
#
# To add the best of the found inputs to the committed seeds:
#   build-fuzz/fuzz/fuzz_view -merge=1 fuzz/corpus/view build-fuzz/corpus-long/view
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] ||
  mapfile -t targets < <(find fuzz -maxdepth 1 -name '*_fuzz.cpp' | sed 's|^fuzz/||; s|_fuzz\.cpp$||' | sort)
jobs=${TRIDENT_FUZZ_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
mkdir -p build-fuzz/failures build-fuzz/logs

run_target() {
  local target=$1 seconds=$2
  mkdir -p "build-fuzz/corpus-long/$target"
  if build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/failures/$target-" \
      "build-fuzz/corpus-long/$target" "fuzz/corpus/$target" >"build-fuzz/logs/$target.log" 2>&1; then
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "build-fuzz/logs/$target.log" | grep -o '[0-9]*$') inputs in ${seconds} s, no fault"
  else
    echo "fuzz_$target: FAULT (build-fuzz/logs/$target.log)"
    grep -E -A12 'property broken|ERROR:|runtime error|SUMMARY' "build-fuzz/logs/$target.log" | head -40
    ls build-fuzz/failures/ | grep "^$target-" || true
    return 1
  fi
}
export -f run_target

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds"
