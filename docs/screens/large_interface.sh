#!/usr/bin/env bash
# The screens at the largest interface scale (130 %): docs/screens/large_interface/{en,chs}/*.png, played
# headless by docs/screens/large_interface.json from a fresh account's title, the tutorial's comic
# (large_interface_comic.json) from its home, a run's dungeon screen and its crafting sheet
# (large_interface_run.json), and the home's sheets past the tutorial (large_interface_home.json, from the
# review account of home_account.py with the clock at its noon, as home.sh plays them). Each box stays whole
# on the screen; the dungeon screen, laid out edge to edge, is drawn as at 100 %.
#   docs/screens/large_interface.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for lang in en chs; do
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  rm -rf "docs/screens/large_interface/$lang"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --lang "$lang" \
    --script docs/screens/large_interface.json --shots "docs/screens/large_interface/$lang" >/dev/null 2>&1
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --home --lang "$lang" \
    --script docs/screens/large_interface_comic.json --shots "docs/screens/large_interface/$lang" >/dev/null 2>&1
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --run --lang "$lang" \
    --script docs/screens/large_interface_run.json --shots "docs/screens/large_interface/$lang" >/dev/null 2>&1
done
docs/screens/home.sh "${1:-build}" docs/screens/large_interface large_interface_home >/dev/null 2>&1
