#!/usr/bin/env bash
# Draws the chart that the README shows, docs/chart-example.png: an 8-inch
# f/10 Schmidt-Cassegrain with a 10 mm eyepiece and a star diagonal, from
# latitude 50° N, longitude 10° E, on the evening of 23 December 2026, with
# the moons' paths over three hours either side. scripts/test.sh runs it, so
# the picture follows the program.
#
#   scripts/make-chart-example.sh [TRIDENT] [FILE]   (default build/app/trident, docs/chart-example.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trident=${1:-$root/build/app/trident}
file=${2:-$root/docs/chart-example.png}
"$trident" chart --at 2026-12-23T19:00 --site 50,10 --utc-offset 1 \
  --scope 2032,203 --eyepiece 10 --diagonal --track 3 --size 900 -o "$file"
