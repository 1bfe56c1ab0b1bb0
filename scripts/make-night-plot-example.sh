#!/usr/bin/env bash
# Draws the night plot that the README shows, docs/night-plot-example.png:
# three nights from latitude 50° N, longitude 10° E from the evening of
# 23 December 2026, on a clock one hour ahead of UT. scripts/test.sh runs it,
# so the picture follows the program.
#
#   scripts/make-night-plot-example.sh [TRIDENT] [FILE]   (default build/app/trident, docs/night-plot-example.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trident=${1:-$root/build/app/trident}
file=${2:-$root/docs/night-plot-example.png}
"$trident" tonight --site 50,10,200 --start 2026-12-23 --nights 3 --utc-offset 1 \
  --plot "$file" >/dev/null
