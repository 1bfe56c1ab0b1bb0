#!/usr/bin/env bash
# Installs what is missing, builds Trident and opens it in a window.
# Arguments are passed on to trident (for example --light-time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build-release/app/trident "$@"
