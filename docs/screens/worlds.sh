#!/usr/bin/env bash
# The through-screen bot's run in each world, from that world's first floor at its depth, with a fresh
# hero: a picture of every floor it reaches and of the result, under docs/screens/worlds/<world>/.
#   docs/screens/worlds.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for world in w1_galleries w2_saltdeeps w3_glowgrove w4_foundry w5_ossuary w6_embervault w7_heartfire tw_a tw_b tw_c; do
  rm -rf "docs/screens/worlds/$world"
  "$build/cragmoor" sim --through-screen --world "$world" --runs 1 --seed 3 --shots "docs/screens/worlds/$world"
done
