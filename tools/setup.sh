#!/usr/bin/env bash
# Installs the Debian packages the project needs when any is missing, then
# configures and builds the given CMake preset.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev libbullet-dev libsqlite3-dev sqlite3
  libsdl2-dev libx11-dev libepoxy-dev libstb-dev fonts-dejavu-core libopenal-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev valgrind
  xvfb xauth libgl1-mesa-dri libegl-mesa0
  # cpack reads the binaries with file to work out the package's dependencies
  file
)

preset=${1:-release}
# The fuzz targets need clang and its libFuzzer; nothing else does.
if [[ $preset == fuzz ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  cmd="apt-get update && apt-get install -y ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    echo "setup: installing ${missing[*]}" >&2
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    echo "setup: installing ${missing[*]}" >&2
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "setup: missing Debian packages. Install them with:" >&2
    echo "  sudo sh -c '$cmd'" >&2
    exit 1
  fi
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
