#!/usr/bin/env bash
# Installs what is missing, builds Trident and opens it in a window.
# Arguments are passed on to trident (for example --light-time); what the
# set-up and the build say goes to standard error, so that a table or chart
# written to standard output is trident's alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release >&2
exec build-release/app/trident "$@"
