#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building (and, with --test,
# testing) Trident needs, when they are missing: as root directly, else with
# sudo, else it prints the exact command to run.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libpng-dev libsdl2-dev)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xauth xdotool x11-apps python3 clang libclang-rt-14-dev libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${install[@]}"
elif command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [[ -t 0 ]]; }; then
  sudo DEBIAN_FRONTEND=noninteractive apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
else
  echo "Trident needs these packages; install them with:" >&2
  echo "  sudo apt-get update && sudo ${install[*]}" >&2
  exit 1
fi
