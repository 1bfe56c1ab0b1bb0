#!/usr/bin/env bash
# Counts the instructions of the work a user feels, under callgrind, which a
# noisy machine does not disturb: each operation of bench/instruction_counts.cpp
# runs N and 2N times, and the difference divided by N is the count of one
# (start-up, the date entry and the first picture drop out). Release build in
# build-bench/.
#
# glibc copies and fills large blocks with `rep movsb` / `rep stosb`, which
# callgrind counts once per byte; the tunables below keep glibc on its vector
# loops, so that a count means the same on every machine (see
# docs/performance.md).
#
# Last come whole runs of the program as a user starts it, each counted
# once from its first instruction to its exit (the dynamic loader's work
# included): `startup`, a table command with one row, and `chart-png`, the
# chart command writing a 1200 px PNG (it loads the drawing module).
#
#   scripts/count-instructions.sh            every operation
#   scripts/count-instructions.sh repaint    those whose name starts so
#   scripts/count-instructions.sh startup    one whole-command count
set -euo pipefail
cd "$(dirname "$0")/.."

# COUNTS=path/to/trident_counts counts another build's driver (an older
# commit's, to compare) instead of building this one.
# PROGRAM=path/to/trident does the same for the whole-command counts.
counts=${COUNTS:-build-bench/bench/trident_counts}
program=${PROGRAM:-build-bench/app/trident}
if [[ -z "${COUNTS:-}" || -z "${PROGRAM:-}" ]]; then
  cmake --preset bench -DTRIDENT_WERROR="${TRIDENT_WERROR:-OFF}" >/dev/null
  cmake --build --preset bench -j "${JOBS:-6}" --target trident_counts trident >/dev/null
fi

export GLIBC_TUNABLES=glibc.cpu.x86_rep_movsb_threshold=1099511627776:glibc.cpu.x86_rep_stosb_threshold=1099511627776
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions of one run of the driver with these arguments.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$counts" "$@" >/dev/null 2>&1 || true
  sed -n 's/^summary: //p' "$out/cg"
}

# name, N, then the driver's arguments before N.
measure() {
  local name=$1 n=$2
  shift 2
  case "$name" in "${filter:-}"*) ;; *) return ;; esac
  local one two
  one=$(instructions "$@" "$n")
  two=$(instructions "$@" $((2 * n)))
  printf '%-28s %10d\n' "$name" $(((two - one) / n))
}

filter=${1:-}
printf '%-28s %10s\n' "operation" "instructions"
measure "cycle, step 1 h" 20000 cycle 1
measure "cycle, step 0" 20000 cycle 0
measure "theories" 20000 theories
for presses in 0 1 2 3 4 5 6 7 8 11 24 60 1000 -1100; do
  measure "repaint $presses" 200 repaint "$presses"
done
measure "rows" 2000 rows
measure "csv rows" 2000 csv
measure "physics of a row" 2000 physics
measure "rows, geometric" 2000 rows geometric
measure "csv rows, geometric" 2000 csv geometric
measure "physics, geometric" 2000 physics geometric
measure "elongations, per day" 100 elongations
measure "elongations geometric, per day" 100 elongations geometric
measure "night" 20 night

# name, then the program's arguments: one whole run.
whole() {
  local name=$1
  shift
  case "$name" in "${filter:-}"*) ;; *) return ;; esac
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$program" "$@" >/dev/null 2>&1 || true
  printf '%-28s %10d\n' "$name" "$(sed -n 's/^summary: //p' "$out/cg")"
}
whole "startup" ephemeris --start 2026-12-23 --count 1
whole "chart-png" chart --at 2026-12-23T21:00 --size 1200 -o "$out/chart.png"
