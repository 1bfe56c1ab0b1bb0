#!/usr/bin/env bash
# Installs what is missing, builds Trident twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in both,
# then the end-to-end test of the real window under Xvfb and the short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
jobs=$(nproc)
# Warnings are errors where TRIDENT_WERROR=ON (CI sets it); every build of
# the scripts passes it on.
export TRIDENT_WERROR=${TRIDENT_WERROR:-OFF}

echo "== build and test (plain)"
cmake --preset plain -DTRIDENT_WERROR="$TRIDENT_WERROR" >/dev/null
cmake --build --preset plain -j "$jobs"
ctest --preset plain -j "$jobs"

echo "== build and test (AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake --preset asan -DTRIDENT_WERROR="$TRIDENT_WERROR" >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

for extra in scripts/test-*.sh; do
  [[ -e "$extra" ]] || continue
  echo "== $extra"
  bash "$extra"
done
echo "== all tests passed"
