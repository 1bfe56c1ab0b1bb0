#!/usr/bin/env bash
# Builds the benchmarks (Release, Google Benchmark: libbenchmark-dev) and
# runs them, three repetitions each, then prints the goals as a table of
# ratios measured in this one run (see docs/performance.md). Arguments go to
# the benchmark program, e.g. --benchmark_filter=Repaint.
#
#   scripts/bench.sh
#   scripts/bench.sh --benchmark_filter='DisplayCycle|MoonSkyOffsets'
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset bench -DTRIDENT_WERROR="${TRIDENT_WERROR:-OFF}" >/dev/null
cmake --build --preset bench -j "$(nproc)"
build-bench/bench/trident_bench --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true "$@"
# Observing from a site (tonight, ephemeris --site): its own goals.
exec build-bench/bench/trident_tonight_bench --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true "$@"
