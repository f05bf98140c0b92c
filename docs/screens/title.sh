#!/usr/bin/env bash
# The title's review shots: docs/screens/title/{en,chs}/*.png, played headless from a fresh account's first
# start: the title, the quit dialog, the cheat panel and the title with its development row (--dev), then
# a start over an account file that cannot be read (the notice, shown once, and the title after it).
#   docs/screens/title.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for lang in en chs; do
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --dev --lang "$lang" \
    --script docs/screens/title.json --shots "docs/screens/title/$lang" >/dev/null
  printf 'not an account' > "$work/data/account.sav"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --lang "$lang" \
    --script docs/screens/title_unreadable.json --shots "docs/screens/title/$lang" >/dev/null
done
