#!/usr/bin/env bash
# Draws the finder chart that the README shows, docs/finder-example.png: the
# 6° around Neptune on the evening of 23 December 2026, its path over the
# four months after, with circles of 0.5°, 2° and 4° (a finder's field and a
# reflex sight's rings). scripts/test.sh runs it, so the picture follows the
# program.
#
#   scripts/make-finder-example.sh [TRIDENT] [FILE]   (default build/app/trident, docs/finder-example.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trident=${1:-$root/build/app/trident}
file=${2:-$root/docs/finder-example.png}
"$trident" finder --at 2026-12-23T19:00 --rings 0.5,2,4 --size 900 -o "$file"
