#!/usr/bin/env bash
# Installs what is missing, builds Trident and opens it in a window.
# Arguments are passed on to trident (for example --light-time); what the
# set-up and the build say goes to standard error, so that a table or chart
# written to standard output is trident's alone. The build happens in the
# repository's build-release/; trident itself runs in the caller's folder,
# so that `-o chart.png` or a headless script's files land where the caller
# stands.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  bash scripts/setup.sh >&2
  # Warnings are errors where TRIDENT_WERROR is set (scripts/test.sh passes
  # CI's on); otherwise the build keeps what it was configured with.
  cmake --preset release ${TRIDENT_WERROR:+-DTRIDENT_WERROR="$TRIDENT_WERROR"} >/dev/null
  cmake --build --preset release >&2
)
exec "$root/build-release/app/trident" "$@"
