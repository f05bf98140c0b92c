#!/usr/bin/env bash
# Builds the browser version into build-web/site with Debian's emscripten. The archives it serves are
# the desktop build's (build/assetbundles), so the desktop build is made first.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build "$@"
# emscripten's optimiser finds its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_WEB_ARCHIVES="$PWD/build/assetbundles" >/dev/null
cmake --build build-web "$@"
