#!/usr/bin/env bash
# Mutation testing of a change, for a developer before they stop: samples
# small changes (mutants) on the C++ lines the change touched, builds each in
# build-mutants/ (the plain preset, apart from build/), runs the fast tests
# (labels unit and reference) and lists the mutants that no test noticed.
# The file is put back after every mutant, and on Ctrl-C or a stop signal.
# A habit, not a gate: it ends with status 0 whatever survives.
#
#   scripts/mutate.sh [-n COUNT] [-b BASE] [-s SEED] [-j JOBS] [PATH[:FROM-TO,...]...]
#
#   -n COUNT  mutants to try (default 20)
#   -b BASE   the change is the working tree against BASE (default: where
#             HEAD left origin/main, else main, else HEAD~1)
#   -s SEED   the sample's seed, to try the same mutants again
#   -j JOBS   parallel jobs of the build and the tests (default: all cores)
#   PATH      mutate these files instead (all their lines, or FROM-TO)
#
# The operators are those of tools/mutate/mutants.py. A file mutated and put
# back is newer than before, so build/ compiles it once more next time.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

count=20
base=""
seed=""
jobs=$(nproc)
usage() {
  sed -n '9,16p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
while getopts "n:b:s:j:h" option; do
  case $option in
    n) count=$OPTARG ;;
    b) base=$OPTARG ;;
    s) seed=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))

if [[ -z $base && $# -eq 0 ]]; then
  for upstream in origin/main main; do
    if git rev-parse --verify -q "$upstream" >/dev/null; then
      base=$(git merge-base HEAD "$upstream")
      break
    fi
  done
  if [[ -z $base || $base == "$(git rev-parse HEAD)" ]]; then base=HEAD~1; fi
fi
seed=${seed:-$((RANDOM * 32768 + RANDOM))}

folder=build-mutants
mkdir -p "$folder"
backup="$folder/original-of-mutated-file"
if [[ -e $backup ]]; then
  echo "mutate.sh: $backup is left from a run that was killed; put it back where it came" \
    "from (see $folder/mutated-file) and remove it first" >&2
  exit 1
fi

mutants=$(python3 tools/mutate/mutants.py --count "$count" --seed "$seed" ${base:+--base "$base"} \
  "$@") || exit 1
if [[ -z $mutants ]]; then
  echo "mutate.sh: no C++ lines to mutate${base:+ since $base}" >&2
  exit 0
fi

# Runs a command in the background, so that a signal stops the wait at once
# and the trap can end it; its output goes to a log.
child=""
run() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 </dev/null &
  child=$!
  wait "$child"
  local status=$?
  child=""
  return $status
}

mutated=""
restore() {
  if [[ -n $child ]]; then
    kill -TERM "$child" 2>/dev/null
    wait "$child" 2>/dev/null
  fi
  if [[ -n $mutated ]]; then
    cat "$backup" >"$mutated" && rm -f "$backup" "$folder/mutated-file"
    mutated=""
  fi
}
trap restore EXIT
stopped() {
  restore
  echo
  echo "mutate.sh: stopped; the file is as it was" >&2
  exit "$1"
}
trap 'stopped 130' INT
trap 'stopped 143' TERM

build() { run "$folder/build.log" timeout 1800 cmake --build "$folder" -j "$jobs"; }
fast_tests() {
  run "$folder/test.log" timeout "$test_limit" ctest --test-dir "$folder" -L '^(unit|reference)$' \
    -j "$jobs" --timeout 60 --stop-on-failure
}

echo "Mutants of ${*:-the C++ lines changed since $base}; seed $seed"
if [[ ! -f $folder/CMakeCache.txt ]]; then
  run "$folder/configure.log" cmake --preset plain -B "$folder" ||
    { echo "mutate.sh: cannot configure $folder (see $folder/configure.log)" >&2; exit 1; }
fi
echo "Building and testing the unchanged tree in $folder ..."
build || { echo "mutate.sh: the tree does not build (see $folder/build.log)" >&2; exit 1; }
test_limit=600
started=$SECONDS
fast_tests || { echo "mutate.sh: the fast tests fail before any mutant (see $folder/test.log)" >&2
  exit 1; }
test_limit=$((5 * (SECONDS - started) + 60))

total=$(wc -l <<<"$mutants")
killed=0
survived=0
unbuilt=0
survivors=()
number=0
while IFS=$'\x1f' read -r path line change new_text; do
  number=$((number + 1))
  cp -p "$path" "$backup"
  echo "$path" >"$folder/mutated-file"
  mutated=$path
  {
    head -n $((line - 1)) "$backup"
    [[ $change == "delete the line" ]] || printf '%s\n' "$new_text"
    tail -n +$((line + 1)) "$backup"
  } >"$path"
  label="$path:$line  $change"
  if ! build; then
    result="did not build"
    unbuilt=$((unbuilt + 1))
  elif fast_tests; then
    result="SURVIVED"
    survived=$((survived + 1))
    survivors+=("$label"$'\n'"      $(sed -n "${line}p" "$backup" | sed 's/^ *//')")
  else
    status=$?
    failed=$(sed -n '/tests FAILED:/{n;p;q}' "$folder/test.log" | sed 's/^[[:space:]]*[0-9]* - //')
    [[ $status -eq 124 ]] && failed="timed out"
    result="killed${failed:+ by $failed}"
    killed=$((killed + 1))
  fi
  restore
  printf '[%d/%d] %s: %s\n' "$number" "$total" "$label" "$result"
done <<<"$mutants"

tried=$((killed + survived))
echo
echo "Killed $killed of the $tried mutants that built ($((tried > 0 ? 100 * killed / tried : 0)) %);" \
  "$unbuilt did not build."
if [[ $survived -gt 0 ]]; then
  echo "Survivors: each wants a test that fails for it, or is a change no output can show:"
  printf '  %s\n' "${survivors[@]}"
fi
