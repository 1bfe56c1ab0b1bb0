#!/usr/bin/env python3
"""Checks that a night shot is the day shot in reds: every pixel of NIGHT.png
is the night colour of the colour number of the same pixel of DAY.png, and
no pixel has green or blue. Both PNGs come from the same script.

Usage: night_shot.py DAY.png NIGHT.png
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from same_picture import read_png  # noqa: E402

# The standard 16 colours and their night reds, by colour number.
DAY = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
NIGHT_RED = [0, 37, 140, 156, 54, 81, 96, 188, 68, 110, 204, 221, 125, 172, 238, 255]


def main(day_path, night_path):
    _, _, day = read_png(day_path)
    _, _, night = read_png(night_path)
    night_of = {DAY[c]: NIGHT_RED[c] << 16 for c in range(16)}
    differing = 0
    colours = set()
    for y, (day_row, night_row) in enumerate(zip(day, night)):
        for x, (d, n) in enumerate(zip(day_row, night_row)):
            colours.add(d)
            if n & 0xFFFF or night_of.get(d) != n:
                if differing < 5:
                    print(f"pixel ({x}, {y}): day {d:06x}, night {n:06x}", file=sys.stderr)
                differing += 1
    if len(day) != 480 or len(night) != 480 or differing:
        print(f"{differing} pixels are not the day colour's night red", file=sys.stderr)
        return 1
    if len(colours) < 3:
        print("the shot shows fewer than 3 colours: no test of the mapping", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
