#!/usr/bin/env bash
# The program installs into a prefix and runs from there: `cmake --install`
# of the plain build (scripts/test.sh builds it first) into a scratch
# prefix, then the installed trident answers --help and draws a headless
# picture.
#
#   scripts/test-install.sh [BUILD]     (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/trident-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$prefix/bin/trident
[[ -x "$installed" ]] || { echo "test-install: no trident in $prefix/bin" >&2; exit 1; }
"$installed" --help >/dev/null
printf 'key D\ntype 1,1,2000\ntype 12\ntype 1\nkey N\nshot view.png\nidle 1\n' >"$prefix/view.script"
(cd "$prefix" && "$installed" --headless view.script)
[[ -s "$prefix/view.png" ]] || { echo "test-install: the installed trident drew no picture" >&2; exit 1; }
echo "test-install: trident installed into a prefix and ran from there"
