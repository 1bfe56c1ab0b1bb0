#!/usr/bin/env bash
# The web edition: installs what is missing (Emscripten), builds the page
# into build-web/site, and serves it on http://127.0.0.1:8000 (or a free port
# when that one is taken), printing the address. Ctrl+C stops the server.
#
#   scripts/web.sh            install, build, serve
#   scripts/web.sh --build    install and build only
#   scripts/web.sh --serve    serve build-web/site as it is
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
  local packages=(emscripten libfmt-dev cmake ninja-build python3)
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

case "$mode" in
  all) build; serve ;;
  --build) build ;;
  --serve) serve ;;
  *) echo "usage: scripts/web.sh [--build | --serve]" >&2; exit 2 ;;
esac
