#!/usr/bin/env bash
# Draws the charts that the README shows. docs/chart-example.png: an 8-inch
# f/10 Schmidt-Cassegrain with a 10 mm eyepiece and a star diagonal, from
# latitude 50° N, longitude 10° E, on the evening of 23 December 2026, with
# the moons' paths over three hours either side. docs/chart-stars-example.png:
# a 150 mm f/8 Newtonian with a 9 mm eyepiece on 18 November 2027, when a
# star of V 9.4 stands 16″ from Neptune, with Triton 12″ from it: the inset
# at the moons' scale tells the three apart. scripts/test.sh runs it, so the
# pictures follow the program.
#
#   scripts/make-chart-example.sh [TRIDENT] [FILE] [STARS_FILE]
#   (default build/app/trident, docs/chart-example.png, docs/chart-stars-example.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
trident=${1:-$root/build/app/trident}
file=${2:-$root/docs/chart-example.png}
stars_file=${3:-$root/docs/chart-stars-example.png}
"$trident" chart --at 2026-12-23T19:00 --site 50,10 --utc-offset 1 \
  --scope 2032,203 --eyepiece 10 --diagonal --track 3 --size 900 -o "$file"
"$trident" chart --at 2027-11-18T18:11 --site 50,10 --utc-offset 1 \
  --scope 1200,150 --eyepiece 9 --size 900 -o "$stars_file"
