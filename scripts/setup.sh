#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building (and, with --test,
# testing) Trident needs, when they are missing: as root directly, else with
# sudo, else it prints the exact command to run.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libpng-dev libsdl2-dev liberfa-dev libcairo2-dev fonts-dejavu-core libfmt-dev
  libhowardhinnant-date-dev tzdata)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth xdotool x11-apps openbox python3 man-db groff-base clang libclang-rt-14-dev
    libbenchmark-dev poppler-utils clang-format emscripten chromium)
  # Node and npm for the web page's test: Debian's, unless a Node from
  # elsewhere (which brings its own npm) is already there.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# Packages this release does not know (an older Ubuntu names clang's runtime
# otherwise) are left out with a word, rather than failing the whole install.
available() {
  local known=()
  for p in "$@"; do
    if apt-cache show "$p" >/dev/null 2>&1; then known+=("$p"); else echo "Not in this release: $p" >&2; fi
  done
  echo "${known[@]}"
}

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  read -r -a missing <<<"$(available "${missing[@]}")"
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
  sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq
  read -r -a missing <<<"$(available "${missing[@]}")"
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
else
  install=(apt-get install -y --no-install-recommends "${missing[@]}")
  echo "Trident needs these packages; install them with:" >&2
  echo "  sudo apt-get update && sudo ${install[*]}" >&2
  exit 1
fi
