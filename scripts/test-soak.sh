#!/usr/bin/env bash
# The soak run: the whole program, headless, on a seeded random stream of
# every command key (hundreds of Z and M in a row, every eyepiece, the pause,
# ESC with new dates and extreme steps, trails on and off), once for 200 000
# display cycles and once for 2 000 000. Both must end normally, and the
# longer run's peak memory may exceed the shorter one's by less than 1 MiB:
# nothing grows with the number of cycles.
#
#   scripts/test-soak.sh            seed 1
#   TRIDENT_SOAK_SEED=7 scripts/test-soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."

seed=${TRIDENT_SOAK_SEED:-1}
short_cycles=200000
long_cycles=2000000
allowed_growth_kb=1024

cmake --preset soak -DTRIDENT_WERROR="${TRIDENT_WERROR:-OFF}" >/dev/null
cmake --build --preset soak -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build-soak/bench/trident_soak "$short_cycles" "$seed" >"$work/short" &
short_run=$!
build-soak/bench/trident_soak "$long_cycles" "$seed" >"$work/long" &
long_run=$!
status=0
wait "$short_run" || status=1
wait "$long_run" || status=1
cat "$work/short" "$work/long"
if [[ $status -ne 0 ]]; then
  echo "soak: a run failed (replay: build-soak/bench/trident_soak CYCLES $seed)" >&2
  exit 1
fi

peak_of() { grep -o 'peak_kb [0-9]*' "$1" | grep -o '[0-9]*$'; }
short_peak=$(peak_of "$work/short")
long_peak=$(peak_of "$work/long")
growth=$((long_peak - short_peak))
if ((growth >= allowed_growth_kb)); then
  echo "soak: peak memory grew by ${growth} kB from $short_cycles to $long_cycles cycles" >&2
  exit 1
fi
echo "soak: peak memory ${short_peak} kB after $short_cycles cycles, ${long_peak} kB after $long_cycles"
