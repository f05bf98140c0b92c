#!/usr/bin/env bash
# The through-screen bot's run in each world, from that world's first floor at its depth, with a fresh
# hero: a picture of every floor it reaches and of the result, in English and in Chinese, under
# docs/screens/worlds/<world>/<language>/. A fresh account takes its language from the locale.
#   docs/screens/worlds.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for world in w1_galleries w2_saltdeeps w3_glowgrove w4_foundry w5_ossuary w6_embervault w7_heartfire tw_a tw_b tw_c; do
  rm -rf "docs/screens/worlds/$world"
  for lang in en:en_US.UTF-8 chs:zh_CN.UTF-8; do
    LANG=${lang#*:} LC_ALL=${lang#*:} LANGUAGE= \
      "$build/cragmoor" sim --through-screen --world "$world" --runs 1 --seed 3 --shots "docs/screens/worlds/$world/${lang%%:*}"
  done
done
