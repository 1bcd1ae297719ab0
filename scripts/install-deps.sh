#!/usr/bin/env bash
# Installs the Debian packages the build needs; only the missing ones are fetched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev
  libsdl2-dev libopenal-dev libstb-dev libpugixml-dev libcurl4-openssl-dev
  # xfonts-base: the core X fonts that SDL's message boxes are drawn with, also under Xvfb.
  fonts-dejavu-core xvfb xauth xfonts-base
  python3 clang-14 libclang-rt-14-dev ccache
  libepoxy-dev libgl-dev libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
