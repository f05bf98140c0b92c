#!/usr/bin/env bash
# The home screens' review shots: docs/screens/home/{en,chs}/*.png, played headless from the title with
# the review account of home_account.py and the clock at the account's noon, so every countdown and the
# task list come out the same each time. SCRIPT names another script under docs/screens/ played the same way
# (large_interface.sh plays large_interface_home.json, the same sheets at the largest interface scale).
#   docs/screens/home.sh [BUILD_DIR [OUT_DIR [SCRIPT]]]   (defaults: docs/screens/home, home)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
out="${2:-docs/screens/home}"
script="${3:-home}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 docs/screens/home_account.py "$work/account.json"
for lang in en chs; do
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  "$game" save write "$work/account.json" "$work/data/account.sav" >/dev/null
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --clock-at "2026-06-01 12:00:00" --lang "$lang" \
    --script "docs/screens/$script.json" --shots "$out/$lang"
done
