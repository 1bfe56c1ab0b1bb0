#!/usr/bin/env python3
"""Compares a capture of the Trident window (an xwd dump) with the program's
own 640 x 480 picture (a PNG written by a `shot` line of a headless run).

The window shows each screen pixel as a square of s x s window pixels, s being
the largest whole factor that fits, centred with black margins. The capture
matches when every window pixel has the colour of its screen pixel and every
margin pixel is black.

Usage: same_picture.py CAPTURE.xwd SHOT.png [--save-capture OUT.png]
Exit status 0 when they match, 1 when they differ (the first differences are
listed), 2 when a file cannot be read.
"""

import struct
import sys
import zlib

USAGE = "usage: same_picture.py CAPTURE.xwd SHOT.png [--save-capture OUT.png]"
SCREEN_WIDTH = 640
SCREEN_HEIGHT = 480


class ReadError(Exception):
    pass


def read_xwd(path):
    """The pixels of an xwd dump as (width, height, rows of 0xRRGGBB)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 100:
        raise ReadError(f"{path}: too short for an xwd dump")
    # The header is 25 big-endian 32-bit fields, whatever the server's order.
    (header_size, version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _bitmap_unit, _bit_order, _bitmap_pad, bits_per_pixel, bytes_per_line, _visual_class,
     red_mask, green_mask, blue_mask, _bits_per_rgb, _colormap_entries, ncolors,
     *_window) = struct.unpack(">25I", data[:100])
    if version != 7 or pixmap_format != 2:
        raise ReadError(f"{path}: not an xwd ZPixmap dump (version {version})")
    if bits_per_pixel != 32:
        raise ReadError(f"{path}: {bits_per_pixel} bits per pixel, expected a 24-bit display")
    start = header_size + 12 * ncolors
    if len(data) < start + bytes_per_line * height:
        raise ReadError(f"{path}: the image is cut short")
    order = "little" if byte_order == 0 else "big"

    def channel(pixel, mask):
        shift = (mask & -mask).bit_length() - 1
        return ((pixel & mask) >> shift) & 0xFF

    standard = (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + 4 * width]
        pixels = [int.from_bytes(line[i:i + 4], order) for i in range(0, 4 * width, 4)]
        if standard:
            rows.append([p & 0xFFFFFF for p in pixels])
        else:
            rows.append([channel(p, red_mask) << 16 | channel(p, green_mask) << 8 |
                         channel(p, blue_mask) for p in pixels])
    return width, height, rows


def read_png(path):
    """The pixels of an 8-bit RGB(A), grey or paletted PNG as rows of 0xRRGGBB."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ReadError(f"{path}: not a PNG file")
    position = 8
    header = None
    palette = []
    compressed = bytearray()
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i] << 16 | body[i + 1] << 8 | body[i + 2]
                       for i in range(0, len(body) - 2, 3)]
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ReadError(f"{path}: no PNG header")
    width, height, bit_depth, colour_type, _compression, _filter, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 6: 4}.get(colour_type)
    if channels is None or interlace != 0 or (colour_type != 3 and bit_depth != 8):
        raise ReadError(f"{path}: PNG colour type {colour_type}, depth {bit_depth} not read here")
    raw = zlib.decompress(bytes(compressed))
    bits_per_pixel = channels * bit_depth
    stride = (width * bits_per_pixel + 7) // 8
    step = max(1, bits_per_pixel // 8)
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            up_left = previous[i - step] if i >= step else 0
            if filter_type == 1:
                line[i] = (line[i] + left) & 0xFF
            elif filter_type == 2:
                line[i] = (line[i] + up) & 0xFF
            elif filter_type == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                estimate = left + up - up_left
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
                nearest = (left, up, up_left)[distances.index(min(distances))]
                line[i] = (line[i] + nearest) & 0xFF
        previous = line
        if colour_type == 3:
            per_byte = 8 // bit_depth
            mask = (1 << bit_depth) - 1
            indices = [(line[x // per_byte] >> (8 - bit_depth * (x % per_byte + 1))) & mask
                       for x in range(width)]
            rows.append([palette[i] for i in indices])
        elif colour_type == 0:
            rows.append([v << 16 | v << 8 | v for v in line])
        else:
            rows.append([line[i] << 16 | line[i + 1] << 8 | line[i + 2]
                         for i in range(0, stride, channels)])
    return width, height, rows


def write_png(path, width, height, rows):
    """Writes rows of 0xRRGGBB as an RGB PNG, to look at a failed capture."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw += bytes((p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 6)))
        f.write(chunk(b"IEND", b""))


def compare(capture, shot):
    """The differences between a window capture and the screen picture, as
    (scale, left, top, differing window pixels, first differing screen pixels)."""
    width, height, window_rows = capture
    shot_width, shot_height, shot_rows = shot
    if (shot_width, shot_height) != (SCREEN_WIDTH, SCREEN_HEIGHT):
        raise ReadError(f"the picture is {shot_width} x {shot_height}, not 640 x 480")
    scale = min(width // SCREEN_WIDTH, height // SCREEN_HEIGHT)
    if scale < 1:
        raise ReadError(f"the window is {width} x {height}, smaller than the picture")
    left = (width - SCREEN_WIDTH * scale) // 2
    top = (height - SCREEN_HEIGHT * scale) // 2
    right = width - left - SCREEN_WIDTH * scale
    black_row = [0] * width
    expected_rows = [[0] * left + [p for p in row for _ in range(scale)] + [0] * right
                     for row in shot_rows]
    differing = 0
    first = []
    for y, row in enumerate(window_rows):
        inside = top <= y < top + SCREEN_HEIGHT * scale
        expected = expected_rows[(y - top) // scale] if inside else black_row
        if row == expected:
            continue
        for x, (seen, wanted) in enumerate(zip(row, expected)):
            if seen == wanted:
                continue
            differing += 1
            if len(first) < 10:
                where = (f"screen pixel ({(x - left) // scale}, {(y - top) // scale})"
                         if inside and left <= x < left + SCREEN_WIDTH * scale
                         else "margin")
                first.append(f"window ({x}, {y}), {where}: "
                             f"seen {seen:06x}, expected {wanted:06x}")
    return scale, left, top, differing, first


def main(argv):
    arguments = list(argv[1:])
    save_path = None
    if len(arguments) == 4 and arguments[2] == "--save-capture":
        save_path = arguments.pop()
        arguments.pop()
    if len(arguments) != 2:
        print(USAGE, file=sys.stderr)
        return 2
    try:
        capture = read_xwd(arguments[0])
        shot = read_png(arguments[1])
        if save_path:
            write_png(save_path, *capture)
        scale, left, top, differing, first = compare(capture, shot)
    except (OSError, ReadError, zlib.error) as error:
        print(f"same_picture.py: {error}", file=sys.stderr)
        return 2
    where = f"scale {scale}, picture at ({left}, {top}) of a {capture[0]} x {capture[1]} window"
    if differing == 0:
        print(f"same picture ({where})")
        return 0
    print(f"{differing} window pixels differ ({where}); the first:")
    for line in first:
        print(f"  {line}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
