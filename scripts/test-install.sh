#!/usr/bin/env bash
# The README's way to install, as it reads: `bash scripts/run.sh` builds the
# release preset, then `cmake --install build-release --prefix PREFIX` (here
# a scratch prefix) installs the program, its manual page and its bash
# completion; the installed trident then answers --help, draws a headless
# picture and a chart.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

fail() {
  echo "test-install: $*" >&2
  exit 1
}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/trident-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
# run.sh builds, then runs the program: --version ends it at once. What the
# build says is shown only when it fails.
if ! (cd "$prefix" && bash "$root/scripts/run.sh" --version >/dev/null 2>"$prefix/build.log"); then
  cat "$prefix/build.log" >&2
  fail "scripts/run.sh --version failed"
fi
cmake --install "$root/build-release" --prefix "$prefix" >/dev/null || fail "cmake --install build-release failed"

installed=$prefix/bin/trident
[[ -x "$installed" ]] || fail "no trident in $prefix/bin"
for file in share/man/man1/trident.1 share/bash-completion/completions/trident; do
  [[ -s "$prefix/$file" ]] || fail "no $file in $prefix"
done
"$installed" --help >/dev/null
printf 'key D\ntype 1,1,2000\ntype 12\ntype 1\nkey N\nshot view.png\nidle 1\n' >"$prefix/view.script"
(cd "$prefix" && "$installed" --headless view.script)
[[ -s "$prefix/view.png" ]] || fail "the installed trident drew no picture"
# A chart comes from the drawing module in the install's library folder.
"$installed" chart --at 2026-12-23T21:00 -o "$prefix/chart.png"
[[ -s "$prefix/chart.png" ]] || fail "the installed trident drew no chart"
# A zone by name comes from the zone module beside it.
night=$("$installed" tonight --site 51.48,0 --start 2026-07-01 --tz Europe/London)
[[ "$night" == *"local time of Europe/London"* ]] || fail "the installed trident read no zone"
echo "test-install: run.sh's build installed into a prefix and ran from there"
