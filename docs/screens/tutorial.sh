#!/usr/bin/env bash
# The tutorial's review shots: docs/screens/tutorial/{en,chs}/*.png, each step as the player sees it,
# played headless by docs/screens/tutorial.json from a fresh account's first start.
#   docs/screens/tutorial.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for lang in en chs; do
  rm -rf "$work/data" "$work/config" "$work/cache" && mkdir -p "$work/data"
  rm -rf "docs/screens/tutorial/$lang"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" CRAGMOOR_CACHE_DIR="$work/cache" \
    SDL_AUDIODRIVER=dummy "$game" play --headless --lang "$lang" \
    --script docs/screens/tutorial.json --shots "docs/screens/tutorial/$lang"
done
