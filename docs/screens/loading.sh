#!/usr/bin/env bash
# The loading overlay's review shots: docs/screens/loading/{en,chs}/*.png, a fresh start played headless:
# the download bar over the splash, then the curtain closing, closed and opening around the first entry
# into the home, and its short fade under reduced motion on the way into the first run.
#   docs/screens/loading.sh [BUILD_DIR [OUT_DIR]]   (OUT_DIR defaults to docs/screens/loading)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
out="${2:-docs/screens/loading}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for lang in en chs; do
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --lang "$lang" --script docs/screens/loading.json --shots "$out/$lang"
done
