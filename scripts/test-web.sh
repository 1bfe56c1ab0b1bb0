#!/usr/bin/env bash
# End-to-end test of the web edition in Debian's chromium (headless, driven
# by puppeteer-core from npm): the page must show, pixel for pixel, the
# pictures that a headless run of the same keys writes, and outlive a storm
# of random keys; on an emulated phone, from taps on its own keys, with and
# without the network; and its observer tools must print the tables and
# place the chart's marks as the desktop's commands do.
#
#   scripts/test-web.sh [TRIDENT]            the test (default build/app/trident)
#   scripts/test-web.sh --measure [TRIDENT]  also the browser's CPU use
#
# It builds the web edition (scripts/web.sh --build); the native binary that
# writes the reference pictures is built by scripts/test.sh first.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
measure=()
if [[ "${1:-}" == "--measure" ]]; then
  measure=(--measure)
  shift
fi
trident=${1:-$root/build/app/trident}

fail() {
  echo "test-web: $*" >&2
  exit 1
}

[[ -x "$trident" ]] || fail "no trident binary at $trident (build it first)"
trident=$(realpath "$trident")
for tool in chromium node npm python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/trident-web.XXXXXX")
server_pid=
cleanup() {
  local status=$?
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  if [[ $status -eq 0 ]]; then rm -rf "$work"; else echo "test-web: pictures and logs kept in $work" >&2; fi
}
trap cleanup EXIT

echo "== web edition: build"
bash "$root/scripts/web.sh" --build >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "the build failed"; }

# ERFA's source is fetched once: a second build finds it and, where the
# test may cut itself off the network (a network namespace of its own),
# builds offline.
echo "== web edition: a second build fetches nothing"
offline=()
if unshare -n true 2>/dev/null; then offline=(unshare -n); fi
"${offline[@]}" bash "$root/scripts/web.sh" --build >"$work/rebuild.log" 2>&1 ||
  { cat "$work/rebuild.log" >&2; fail "the second build failed${offline:+ offline}"; }
if grep -q "Fetching" "$work/rebuild.log"; then fail "the second build fetched ERFA's source again"; fi

# The number texts: the same digits from the desktop's compiler and library
# (g++, libstdc++) and from the browser's (Emscripten, libc++).
echo "== web edition: number texts under both compilers"
mkdir -p "$work/fmt-only"
ln -s /usr/include/fmt "$work/fmt-only/fmt"
texts=("$root/tests/web/number_texts.cpp" "$root/src/base/decimal_text.cpp"
  "$root/src/console/number_text.cpp")
flags=(-std=c++20 -O2 -ffp-contract=off -I"$root/src" -DFMT_HEADER_ONLY)
g++ "${flags[@]}" "${texts[@]}" -o "$work/texts-native" || fail "number texts: g++ failed"
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} em++ "${flags[@]}" -I"$work/fmt-only" \
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 "${texts[@]}" -o "$work/texts-wasm.js" ||
  fail "number texts: em++ failed"
"$work/texts-native" >"$work/texts-native.txt"
node "$work/texts-wasm.js" >"$work/texts-wasm.txt"
if ! cmp -s "$work/texts-native.txt" "$work/texts-wasm.txt"; then
  diff "$work/texts-native.txt" "$work/texts-wasm.txt" | head -10 >&2
  fail "number texts differ between the desktop and the browser build"
fi
echo "  $(wc -l <"$work/texts-native.txt") doubles, 8 texts each: the same under g++ and em++"

echo "== web edition: npm packages"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >"$work/npm.log" 2>&1) ||
  { cat "$work/npm.log" >&2; fail "npm ci failed"; }

# The observer tools' module prints what the desktop's commands print.
echo "== web edition: the tools module against the desktop"
node --no-experimental-fetch "$root/tests/web/tools_module_test.js" \
  "$root/build-web/app/trident-tools.js" "$trident" "$work" || fail "the tools module differs from the desktop"

# The pictures the page must show, from a headless run of the same keys.
cat >"$work/keys.script" <<'SCRIPT'
key D
type 1,1,2000
type 12
type 0
key n
idle 3
shot view.png
key z
idle 3
shot zoomed.png
key g
idle 3
shot grid.png
key t
idle 3
shot trails.png
key e
shot eyepiece-menu.png
key b
idle 3
shot eyepiece.png
key ESC
shot new-date.png
key d
type 7,4,1989~
shot edited.png
SCRIPT
(cd "$work" && timeout 60 "$trident" --headless keys.script) || fail "the headless run failed"
# The page option: the same still view with light time, another picture.
cat >"$work/light.script" <<'SCRIPT'
key D
type 1,1,2000
type 12
type 0
key n
idle 3
shot light-time.png
SCRIPT
(cd "$work" && timeout 60 "$trident" --headless light.script --light-time) ||
  fail "the headless run with --light-time failed"
cmp -s "$work/view.png" "$work/light-time.png" && fail "light time changes nothing on 1 January 2000"
# And in the night palette.
sed 's/light-time.png/night.png/' "$work/light.script" >"$work/night.script"
(cd "$work" && timeout 60 "$trident" --headless night.script --night) ||
  fail "the headless run with --night failed"
# And through a star diagonal.
sed 's/light-time.png/diagonal.png/' "$work/light.script" >"$work/diagonal.script"
(cd "$work" && timeout 60 "$trident" --headless diagonal.script --diagonal) ||
  fail "the headless run with --diagonal failed"
cmp -s "$work/view.png" "$work/diagonal.png" && fail "the diagonal changes nothing on 1 January 2000"

# The page, served on a free port from a folder below the server's root (as
# a page put on a web site is), a copy that the test publishes a new
# version into.
mkdir -p "$work/served"
cp -r "$root/build-web/site" "$work/served/trident"
python3 - "$work/served" >"$work/server.log" 2>&1 <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map[".wasm"] = "application/wasm"
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
server_pid=$!
for _ in $(seq 50); do
  port=$(head -1 "$work/server.log" 2>/dev/null || true)
  [[ "$port" =~ ^[0-9]+$ ]] && break
  sleep 0.1
done
[[ "$port" =~ ^[0-9]+$ ]] || fail "the web server did not start ($(cat "$work/server.log"))"

echo "== web edition end-to-end test in $(chromium --version 2>/dev/null | head -1)"
TRIDENT="$trident" timeout 300 node "$root/tests/web/web_page_test.js" "http://127.0.0.1:$port/trident/" "$work" \
  "$work/served/trident" "${measure[@]}"
echo "== web edition end-to-end test passed"
