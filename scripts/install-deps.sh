#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Quillo
# need; does nothing when they are all present. Run as root (or with sudo).
set -euo pipefail

packages=(
  build-essential cmake
  qt6-base-dev libgl-dev libxkbcommon-dev qt6-image-formats-plugins
  qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite
  fonts-liberation2
  xvfb x11-apps
  libbenchmark-dev
  shared-mime-info desktop-file-utils
  clang libclang-rt-14-dev
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
