#!/usr/bin/env bash
# The title's review shots: docs/screens/title/{en,chs}/*.png, played headless from a fresh account's first
# start: the title as a player sees it and the quit dialog; with the development features (--dev) the title
# with its development row and the cheat panel; then a start over an account file that cannot be read (the
# notice, shown once, and the title after it), and one over an unreadable file that cannot be moved aside
# either (its data folder's path is so long that the aside name would pass the system's limit), whose
# notice says that nothing is saved.
#   docs/screens/title.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
play() {  # DATA_DIR SCRIPT LANG [OPTION...]
  local data="$1" script="$2" lang="$3"
  shift 3
  CRAGMOOR_DATA_DIR="$data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy \
    "$game" play --headless --lang "$lang" "$@" \
    --script "docs/screens/$script.json" --shots "docs/screens/title/$lang" >/dev/null
}
deep="$(python3 -c 'import os, sys
p = sys.argv[1]
while len(p) + 243 <= 4064: p += "/" + "d" * 240
p += "/" + "e" * (4064 - len(p) - 1)
os.makedirs(p)
print(p)' "$work/deep")"
for lang in en chs; do
  rm -rf "$work/data" "$work/config" && mkdir -p "$work/data"
  play "$work/data" title "$lang"
  play "$work/data" title_dev "$lang" --dev
  printf 'not an account' > "$work/data/account.sav"
  play "$work/data" title_unreadable "$lang"
  printf 'not an account' > "$deep/account.sav"
  play "$deep" title_held "$lang"
done
