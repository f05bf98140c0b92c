#!/usr/bin/env bash
# The settings panel's review shots: docs/screens/settings/{en,chs}/*.png, played headless from the title
# over a cloud folder of its own, so switching sync on really uploads and the upload and switch-off
# questions can be shown.
#   docs/screens/settings.sh [BUILD_DIR [OUT_DIR]]   (OUT_DIR defaults to docs/screens/settings)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build}/cragmoor"
out="${2:-docs/screens/settings}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for lang in en chs; do
  rm -rf "$work/data" "$work/config" "$work/cloud" && mkdir -p "$work/data" "$work/cloud"
  export CRAGMOOR_DATA_DIR="$work/data" CRAGMOOR_CONFIG_DIR="$work/config" SDL_AUDIODRIVER=dummy
  "$game" cloud setup folder "$work/cloud" >/dev/null
  "$game" play --headless --lang "$lang" --script docs/screens/settings.json --shots "$out/$lang"
done
