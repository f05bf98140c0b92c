#!/usr/bin/env bash
# The home tower's review shots: docs/screens/home_tower/{en,chs}/*.png, from three review accounts (a floor
# being built; a floor with a room to buy; the sign for the next floor), each played headless with the clock
# set to the accounts' noon.
#   docs/screens/home_tower.sh [BUILD_DIR [OUT_DIR]]   (OUT_DIR defaults to docs/screens/home_tower)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
out="${2:-docs/screens/home_tower}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for kind in building rooms sign; do
  python3 docs/screens/home_tower_account.py "$kind" "$work/$kind.json"
  for lang in en chs; do
    rm -rf "$work/data" && mkdir -p "$work/data"
    "$game" save write "$work/$kind.json" "$work/data/account.sav" >/dev/null
    CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
      "$game" play --headless --home --clock-at "2026-06-01 12:00:00" --lang "$lang" \
      --script "docs/screens/home_tower_$kind.json" --shots "$out/$lang"
  done
done
