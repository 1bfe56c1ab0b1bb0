#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over the whole program) and runs each one
# briefly from its seed inputs in fuzz/corpus/<target>/, as many at a time
# as there are cores. The targets are the fuzz/<target>_fuzz.cpp files. A
# fault stops the run; its input is kept in build-fuzz/failures/ with the
# command that replays it.
#
#   scripts/test-fuzz.sh            15 seconds per target
#   TRIDENT_FUZZ_SECONDS=60 scripts/test-fuzz.sh
#   TRIDENT_FUZZ_JOBS=2 scripts/test-fuzz.sh    two targets at a time
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${TRIDENT_FUZZ_SECONDS:-15}
jobs=${TRIDENT_FUZZ_JOBS:-$(nproc)}
mapfile -t targets < <(find fuzz -maxdepth 1 -name '*_fuzz.cpp' | sed 's|^fuzz/||; s|_fuzz\.cpp$||' | sort)

cmake --preset fuzz -DTRIDENT_WERROR="${TRIDENT_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j "$jobs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/failures

# One target: new inputs go to a scratch corpus, the seeds are only read.
run_target() {
  local target=$1 seconds=$2 work=$3
  mkdir -p "$work/$target"
  if build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/failures/$target-" \
      "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1; then
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" \
      | grep -o '[0-9]*$') inputs in ${seconds} s, no fault"
  else
    echo "fuzz_$target: FAULT"
    grep -E -A12 'property broken|ERROR:|runtime error|SUMMARY' "$work/$target.log" | head -40
    echo "replay: build-fuzz/fuzz/fuzz_$target build-fuzz/failures/$target-<file>"
    ls build-fuzz/failures/ | grep "^$target-" || true
    return 1
  fi
}
export -f run_target

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {} "$seconds" "$work"
