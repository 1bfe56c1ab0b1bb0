#!/usr/bin/env bash
# Redraws the README's charts (docs/chart-example.png,
# docs/chart-stars-example.png) with the program just built, and checks that
# each is a PNG of the expected size.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/make-chart-example.sh"
for name in chart-example chart-stars-example; do
  size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); assert d[:8]==b'\x89PNG\r\n\x1a\n'; print(*struct.unpack('>II', d[16:24]))" "$root/docs/$name.png")
  [[ "$size" == "900 1273" ]] || { echo "docs/$name.png is $size, not 900 1273" >&2; exit 1; }
  echo "docs/$name.png redrawn"
done
