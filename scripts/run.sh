#!/usr/bin/env bash
# Installs what is missing, builds Trident and opens it in a window.
# Arguments are passed on to trident (for example --light-time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target trident
exec build/app/trident "$@"
