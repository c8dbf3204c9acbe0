#!/usr/bin/env bash
# Installs the Debian packages the build, the content tool and the tests need, when any is missing.
# As root it runs apt-get non-interactively; otherwise it prints the one line to run and fails.
set -euo pipefail

packages=(
  cmake ninja-build pkg-config g++ gcc
  libepoxy-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libopenal-dev libvorbis-dev libsdl2-dev libpugixml-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xauth xdotool x11-utils openbox
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev imagemagick
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Run as root: $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -q </dev/null
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold "${missing[@]}" </dev/null
