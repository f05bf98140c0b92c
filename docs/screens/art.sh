#!/usr/bin/env bash
# The art's review sheets: docs/screens/art/ holds a contact sheet of the icons of each archive (every icon
# on parchment and on slate, as the screens show them), the room textures of every tile set, one floor
# per tile set (its first world, a seeded run headless), the title's backdrop and the share pictures.
#   docs/screens/art.sh [BUILD_DIR [OUT_DIR]]   (OUT_DIR defaults to docs/screens/art)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
out="${2:-docs/screens/art}"
mkdir -p "$out"
/usr/bin/python3 docs/screens/art_sheets.py "$build/icons" "$out"
cp "$build/icons/ui_pictures/title.png" "$out/title.png"
for f in "$build"/assetbundles/shareImg/*.jpg; do cp "$f" "$out/share_$(basename "${f%.jpg}").png"; done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# One floor per tile set: the first world of each builder in the level table.
/usr/bin/python3 - content/tables/LevelList.json > "$work/worlds" <<'PY'
import json, sys
seen = set()
for row in json.load(open(sys.argv[1])):
    b = row.get("builderName") or row.get("builder")
    if b and b not in seen and not row["key"].startswith(("w0", "tw")):
        seen.add(b)
        print(row["key"], b)
PY
while read -r world builder; do
  rm -rf "$work/data" "$work/config"
  CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/cragmoor" play --headless --run --world "$world" --seed 5 --frames 90 --lang en \
    --screenshot "$out/floor_$builder.png" >/dev/null 2>&1
done < "$work/worlds"
