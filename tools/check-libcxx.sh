#!/usr/bin/env bash
# Builds the game with clang and libc++ (the standard library of the browser toolchain) in build-libcxx/
# and runs its start headless, so code that only one standard library accepts is caught early. The tests
# are not built there: Debian's GoogleTest is built against libstdc++.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-libcxx -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCQ_TESTS=OFF -DCQ_BENCH=OFF >/dev/null
cmake --build build-libcxx
build-libcxx/cragmoor --version
SDL_VIDEODRIVER=dummy build-libcxx/cragmoor play --headless --frames 60
echo "libc++ build: ok"
