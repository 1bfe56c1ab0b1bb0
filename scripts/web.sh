#!/usr/bin/env bash
# The web edition: installs what is missing (Emscripten), builds the page
# into build-web/site, and serves it on http://127.0.0.1:8000 (or a free port
# when that one is taken), printing the address. Ctrl+C stops the server.
#
#   scripts/web.sh            install, build, serve
#   scripts/web.sh --build    install and build only
#   scripts/web.sh --serve    serve build-web/site as it is
#   scripts/web.sh --icons [TRIDENT]  the page's icons (web/icons/) made again
#                             from a --headless shot of the view
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mode=${1:-all}
site=$root/build-web/site

# ERFA's C source, for the browser: Debian's `erfa` source package of the
# release the desktop's liberfa-dev comes from, fetched once with apt-get
# source from the system's own package sources, through private lists (the
# system's apt set-up is left as it is).
# The folder it is unpacked into (erfa-VERSION, whose src/ holds erfa.h, as
# cmake/WebErfa.cmake expects it) is looked for before anything is fetched,
# so a second build needs no network.
erfa_source=
unpacked_erfa() {
  local header
  for header in "$1"/erfa-*/src/erfa.h; do
    if [[ -f "$header" ]]; then
      dirname "$(dirname "$header")"
      return 0
    fi
  done
  return 0
}
fetch_erfa_source() {
  local home=$root/build-web/erfa
  erfa_source=$(unpacked_erfa "$home")
  if [[ -n "$erfa_source" ]]; then return; fi
  echo "Fetching ERFA's source (Debian source package erfa)"
  mkdir -p "$home/apt/parts" "$home/apt/lists/partial" "$home/apt/cache/archives/partial"
  # The system's own package sources, read as source-package lists.
  local list
  for list in /etc/apt/sources.list.d/*.sources; do
    if [[ -f "$list" ]]; then sed 's/^Types:.*/Types: deb-src/' "$list" >"$home/apt/parts/$(basename "$list")"; fi
  done
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [[ -f "$list" ]]; then sed -n 's/^deb /deb-src /p' "$list" >"$home/apt/parts/$(basename "$list" .list).list"; fi
  done
  local apt=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$home/apt/parts"
    -o Dir::State::Lists="$home/apt/lists" -o Dir::Cache="$home/apt/cache" -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" -qq update
  (cd "$home" && apt-get "${apt[@]}" -qq source --download-only erfa >/dev/null)
  tar -xf "$home"/erfa_*.orig.tar.* -C "$home"
  rm -rf "$home/apt"
  erfa_source=$(unpacked_erfa "$home")
  [[ -n "$erfa_source" ]] || { echo "web: ERFA's source did not unpack in $home" >&2; exit 1; }
}

build() {
  local packages=(emscripten libfmt-dev libhowardhinnant-date-dev cmake ninja-build python3)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
      DEBIAN_FRONTEND=noninteractive apt-get update -qq
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
      sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq
      sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
  fi
  fetch_erfa_source
  # Emscripten's optimiser runs on Node with Debian's JavaScript modules
  # (acorn), which a Node from elsewhere does not find by itself.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DTRIDENT_ERFA_SOURCE_DIR="$erfa_source" >/dev/null
  cmake --build build-web -j "$(($(nproc) < 6 ? $(nproc) : 6))"
  echo "The web edition is in $site"
}

serve() {
  [[ -f "$site/index.html" ]] || { echo "web: no page in $site (build it first)" >&2; exit 1; }
  python3 - "$site" <<'PY'
import functools, http.server, sys

site = sys.argv[1]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
handler.func.extensions_map[".wasm"] = "application/wasm"
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 8000), handler)
except OSError:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(f"Trident is served on http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
}

# The icons of the page, for a phone's home screen: Neptune and Triton's
# trail from a --headless shot of the view, cut square around the planet and
# enlarged by a whole factor (1 for 192 px, 2 for 512 px), so that they are
# the program's own pixels. Run by hand; the icons are committed.
icons() {
  local trident=${1:-$root/build/app/trident}
  [[ -x "$trident" ]] || { echo "web: no trident binary at $trident (build it first)" >&2; exit 1; }
  trident=$(realpath "$trident")
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/trident-icons.XXXXXX")
  cat >"$work/icon.script" <<'SCRIPT'
key D
type 1,1,2000
type 0
type 1
key N
key Z
key Z
key Z
key T
idle 140
shot shot.png
SCRIPT
  (cd "$work" && "$trident" --headless icon.script)
  mkdir -p "$root/web/icons"
  python3 - "$work/shot.png" "$root/web/icons" <<'PY'
import struct, sys, zlib

def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length

def read_paletted(path):
    data = open(path, "rb").read()
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    assert colour == 3, "a paletted PNG"
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 1] if i else 0
            b = previous[i]
            c = previous[i - 1] if i else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    per_byte = 8 // depth
    def pixel(x, y):
        byte = rows[y][x // per_byte]
        return palette[(byte >> (8 - depth * (1 + x % per_byte))) & ((1 << depth) - 1)]
    return pixel

def write_rgb(path, size, pixel):
    raw = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x, y)) for y in range(size))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    open(path, "wb").write(png)

shot, folder = sys.argv[1:]
pixel = read_paletted(shot)
centre_x, centre_y = 416, 240  # Neptune on the view's plot
for size, factor in ((192, 1), (512, 2)):
    side = size // factor
    left, top = centre_x - side // 2, centre_y - side // 2
    write_rgb(f"{folder}/icon-{size}.png", size,
              lambda x, y: pixel(left + x // factor, top + y // factor))
    print(f"{folder}/icon-{size}.png")
PY
  rm -rf "$work"
}

case "$mode" in
  all) build; serve ;;
  --build) build ;;
  --serve) serve ;;
  --icons) icons "${2:-}" ;;
  *) echo "usage: scripts/web.sh [--build | --serve | --icons [TRIDENT]]" >&2; exit 2 ;;
esac
