#!/usr/bin/env bash
# Builds the browser version into build-web/site with Debian's emscripten. The desktop build comes
# first: its program packs the archives the page serves, from the same content with every picture
# recompressed, since the page downloads them all on its first visit: pngquant's palettes where they
# keep the picture (quality 85 or better, which leaves emoji icons looking the same, at 40-50 % of the
# size), then optipng, which loses nothing. The music is made again in mono at 22 kHz (half the bytes;
# phones play it through one small speaker), the effects stay as they are. Each world's own piece is
# packed in an archive of its own, which the page fetches with the world's tiles when it is entered.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build "$@"

mkdir -p build-web
# Pictures copied when the desktop build made them anew, and only those recompressed.
cp -a -u build/icons/. build-web/icons/ 2>/dev/null || cp -a build/icons build-web/icons
stamp=build-web/icons.stamp
[ -f "$stamp" ] || touch -d @0 "$stamp"
find build-web/icons -name '*.png' -newer "$stamp" -print0 >build-web/icons.new
xargs -0 -r -P 3 -n 16 pngquant --quality=85-100 --speed 3 --skip-if-larger --force --ext .png <build-web/icons.new || true
xargs -0 -r -P 3 -n 16 optipng -quiet -o2 <build-web/icons.new
touch "$stamp"
cp -a -u build/sound/. build-web/sound/ 2>/dev/null || cp -a build/sound build-web/sound
stamp=build-web/sound.stamp
[ -f "$stamp" ] || touch -d @0 "$stamp"
find build-web/sound/Music -name '*.ogg' -newer "$stamp" -print0 | while IFS= read -r -d '' track; do
  oggdec -Q -o "$track.wav" "$track"
  oggenc -Q --downmix --resample 22050 -q 0 -o "$track" "$track.wav"
  rm -f "$track.wav"
done
touch "$stamp"
build/cragmoor pack --content content --sound build-web/sound --icons build-web/icons --out build-web/archives \
  --world-music-apart >/dev/null

# emscripten's optimiser finds its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCQ_WEB_ARCHIVES="$PWD/build-web/archives" >/dev/null
cmake --build build-web "$@"
