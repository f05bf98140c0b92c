#!/usr/bin/env python3
"""The font subset step as the build runs it: texts in every language that the fonts draw pass and their
characters are in the subset; a character that neither font has stops it, naming the file and the key,
and leaves no font written."""

import json
import pathlib
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

SCRIPT = sys.argv[1]


def run(content, out):
    return subprocess.run([sys.executable, SCRIPT, "--out", str(out), "--content", str(content)],
                          capture_output=True, text=True)


def write_texts(content, tables):
    (content / "texts").mkdir(parents=True, exist_ok=True)
    for lang, table in tables.items():
        (content / "texts" / f"{lang}.json").write_text(json.dumps(table, ensure_ascii=False), encoding="utf-8")


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        good = tmp / "good"
        write_texts(good, {"en": {"ids_a": "Lantern"}, "chs": {"ids_a": "灯笼"}, "cht": {"ids_a": "燈籠與礦坑"},
                           "de": {"ids_a": "Laterne für Größe"}, "fr": {"ids_a": "Lanterne œuvre"}})
        r = run(good, tmp / "fonts")
        if r.returncode != 0:
            failures.append(f"texts the fonts draw were refused: {r.stderr}")
        else:
            cmap = TTFont(str(tmp / "fonts" / "NotoSansCJKsc-Subset.otf")).getBestCmap()
            for c in "燈籠礦坑灯笼ßœ":
                if ord(c) not in cmap:
                    failures.append(f"{c!r} of the texts is not in the subset")

        bad = tmp / "bad"
        write_texts(bad, {"en": {"ids_a": "fine"}, "cht": {"ids_b": "壞\ue000字"}})
        r = run(bad, tmp / "bad_fonts")
        expected = f"{bad / 'texts' / 'cht.json'}: key ids_b: character {chr(0xE000)!r} (U+E000) is in neither font"
        if r.returncode == 0:
            failures.append("a character neither font has was accepted")
        if expected not in r.stderr:
            failures.append(f"the fault does not name the file and key: {r.stderr!r}")
        if (tmp / "bad_fonts").exists() and any((tmp / "bad_fonts").iterdir()):
            failures.append("fonts were written although a character is missing")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
