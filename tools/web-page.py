#!/usr/bin/env python3
"""Writes the browser build's page into the site folder: the page's own files with the version filled
in, the offline worker's lists of files (those of the first visit, and each world's archives, which the
game fetches when the world is first entered) with a hash of them all, and a gzip copy of each file that
the server hands to browsers that take it."""
import argparse
import gzip
import hashlib
import json
import os
import shutil


def world_archive(rel):
    """A world's own archive (its tiles, room textures or music piece), as the game names them."""
    folder, _, name = rel.rpartition('/')
    return folder == 'assetbundles' and (name.endswith(('_tiles', '_textures')) or
                                         (name.startswith('Music_') and len(name) > len('Music_')))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--page', required=True, help='the page sources (web/)')
    ap.add_argument('--site', required=True, help='the folder served')
    ap.add_argument('--version', required=True)
    a = ap.parse_args()

    # The archives the start-up loading reads (the index and every archive but the worlds' own), which
    # the page asks for as soon as the program is there.
    bundles = os.path.join(a.site, 'assetbundles')
    first = sorted(name for name in os.listdir(bundles)
                   if not name.endswith('.gz') and '.' not in name and not world_archive('assetbundles/' + name))
    for name in sorted(os.listdir(a.page)):
        src = os.path.join(a.page, name)
        if not os.path.isfile(src) or name == 'sw.js':
            continue
        with open(src, 'rb') as f:
            data = f.read()
        if name.endswith(('.html', '.webmanifest', '.js')):
            data = data.replace(b'@VERSION@', a.version.encode()).replace(b'@ARCHIVES@', json.dumps(first).encode())
        with open(os.path.join(a.site, name), 'wb') as f:
            f.write(data)

    files = []
    for root, _, names in os.walk(a.site):
        for name in names:
            if name.endswith(('.gz', '.stamp')) or name == 'sw.js':
                continue
            files.append(os.path.relpath(os.path.join(root, name), a.site).replace(os.sep, '/'))
    files.sort()
    digest = hashlib.sha256()
    for rel in files:
        with open(os.path.join(a.site, rel), 'rb') as f:
            digest.update(rel.encode() + b'\0' + hashlib.sha256(f.read()).digest())
    with open(os.path.join(a.page, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    now = [rel for rel in files if not world_archive(rel)]
    later = [rel for rel in files if world_archive(rel)]
    worker = (worker.replace('@FILES@', json.dumps(['./'] + now)).replace('@LATER@', json.dumps(later))
              .replace('@HASH@', digest.hexdigest()[:16]))
    with open(os.path.join(a.site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker)

    for rel in files + ['sw.js']:
        path = os.path.join(a.site, rel)
        packed = path + '.gz'
        if os.path.exists(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
            continue
        with open(path, 'rb') as src, gzip.GzipFile(packed, 'wb', compresslevel=9, mtime=0) as dst:
            shutil.copyfileobj(src, dst)


if __name__ == '__main__':
    main()
