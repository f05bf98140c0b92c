#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need, and only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libc++-dev libc++abi-dev pkg-config git python3 python3-fonttools python3-pil python3-matplotlib
  optipng pngquant vorbis-tools
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libzip-dev zlib1g-dev libxxhash-dev libcurl4-openssl-dev libvorbis-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-color-emoji
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  nginx libnginx-mod-http-dav-ext
  emscripten chromium nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The browser tests install Playwright with npm, which some node packages already bring.
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
