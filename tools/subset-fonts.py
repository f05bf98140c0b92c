#!/usr/bin/env python3
"""Cuts the game's two fonts down to the characters it shows, so the build ships kilobytes, not 30 MB.

Text face: Noto Sans CJK SC (face 2 of the Debian collection) with Latin and its European extensions,
common punctuation, a fixed set of CJK characters for the interface, and every character of the
content texts. Emoji face: Noto Color Emoji with the pictographs the interface uses and any that
content texts contain.

    subset-fonts.py --out BUILD/fonts [--content content] [--source src] [--cjk FILE --cjk-index N] [--emoji FILE]

A character of a text (any of the five languages) or of the code's string literals that neither font
has stops it, naming the file and key (or source file) that uses it.

Each output replaces its file only when complete.
"""

import argparse
import json
import os
import pathlib
import re
import sys
import tempfile

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("subset-fonts.py: python3-fonttools is missing (tools/install-deps.sh installs it)")

TEXT_OUT = "NotoSansCJKsc-Subset.otf"
EMOJI_OUT = "NotoColorEmoji-Subset.ttf"

LATIN = [
    (0x0020, 0x007E),  # ASCII
    (0x00A0, 0x017F),  # Latin-1 and Extended-A: French, German and the rest of western Europe
    (0x2010, 0x2027),  # dashes, quotes, bullets, ellipsis
    (0x2030, 0x203A),  # per mille, primes, angle quotes
    (0x20AC, 0x20AC),  # euro
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus
    (0x2605, 0x2606),  # stars
    (0x3000, 0x303F),  # CJK punctuation
    (0xFF01, 0xFF5E),  # full-width forms
]

# Interface words that appear before any content text is loaded (loading, errors, settings).
FIXED_CJK = (
    "的一是不了人我在有他这中大来上个国到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可她里后小么心"
    "多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外"
    "但身些与高意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电"
    "四第门相次东政海口使教西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场师书比住员九笑性"
    "通目华报立马命张活难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲界及今京务制解各任至清"
    "物台象记边共风战干接它许八特觉望直服毛林题建南度统色字请交爱让认算论百吃义科怎元社术结六功指思非流每青管夫连"
    "远资队跟带花快条院变联言权往展该领传近留红治决周保达办运武半候七必城父强步完革深区即求品士转量空甚众技轻程告"
    "江语英基派满式李息写呢识极令黄德收脸钱党倒未持取设始版双历越史商千片容研像找友孩站广改议形委早房音火际则首单"
    "确认取消返回设置继续游戏币命攻击防御敏捷运气耐力锻造炼金生存装备背包物品宝箱钥匙地牢层房间怪兽陷阱楼梯火把灯"
    "载中网络错误失败成功退出暂停音乐效简体繁體語言英文法德"
)

# Pictographs the interface draws inside text (notices, buttons, dialogs).
FIXED_EMOJI = "🔥❤💰🗝⚔🛡✨💀🕯💦⭐🏆💎🧪🪙⏳🔒🔓👑🎁💔🩸⚡❄🍀🎲📜🧭🔨🪓🏹\u2764\ufe0f\u200d"


def is_emoji(cp):
    return 0x1F000 <= cp <= 0x1FAFF or 0x2600 <= cp <= 0x27BF or 0x2B00 <= cp <= 0x2BFF or cp in (0xFE0F, 0x200D)


def is_cjk(cp):
    return (0x2E80 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF or 0xFF00 <= cp <= 0xFFEF
            or 0xAC00 <= cp <= 0xD7A3 or 0x20000 <= cp <= 0x3FFFD)


def content_characters(content):
    """Every character of the content's texts, tables, panels and scenes; a file that is not JSON is named and
    stops the build."""
    chars = set()
    if content is None:
        return chars
    for folder in ("texts", "tables", "ui", "scenes"):
        for path in sorted((content / folder).glob("*.json")):
            try:
                json.loads(path.read_text(encoding="utf-8"))
            except (UnicodeDecodeError, json.JSONDecodeError) as e:
                sys.exit(f"subset-fonts.py: {path}: not valid UTF-8 JSON ({e})")
            chars.update(path.read_text(encoding="utf-8"))
    # The emoji behind every icon name: the rooms draw the event models from them.
    icons = content / "authoring" / "icons.json"
    if icons.exists():
        chars.update(icons.read_text(encoding="utf-8"))
    return chars


STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_characters(source):
    """The characters of the game's own string literals (texts drawn straight from the code), by file."""
    found = {}
    if source is None:
        return found
    for path in sorted(source.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.lstrip().startswith("//"):
                continue
            for literal in STRING_LITERAL.findall(line):
                for c in literal:
                    if ord(c) > 0x7F:
                        found.setdefault(c, str(path))
    return found


def text_places(content):
    """Where each character of the language tables is used: (file, key) of its first use."""
    places = {}
    if content is None:
        return places
    for path in sorted((content / "texts").glob("*.json")):
        table = json.loads(path.read_text(encoding="utf-8"))
        items = table.items() if isinstance(table, dict) else []
        for key, text in items:
            for c in str(text):
                places.setdefault(c, (str(path), key))
    return places


def missing_characters(wanted, fonts):
    """The wanted characters (a map of character to where it is used) that no font draws."""
    cmaps = set()
    for path, index in fonts:
        font = TTFont(str(path), fontNumber=index, lazy=True)
        cmaps |= set(font.getBestCmap().keys())
        font.close()
    ignorable = {0x200D, 0xFE0E, 0xFE0F, 0x20E3, 0x0A, 0x0D, 0x09}
    return {c: where for c, where in wanted.items()
            if ord(c) not in cmaps and ord(c) not in ignorable and not 0x1F3FB <= ord(c) <= 0x1F3FF}


def write_subset(source, index, unicodes, out):
    options = subset.Options()
    options.font_number = index
    options.layout_features = ["*"]  # kerning, and the emoji font's sequences (ZWJ, skin tones)
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = True
    font = subset.load_font(str(source), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(font)
    out.parent.mkdir(parents=True, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=out.parent, prefix=out.name + ".", suffix=".tmp")
    os.close(fd)
    try:
        subset.save_font(font, tmp, options)
        os.chmod(tmp, 0o644)
        os.replace(tmp, out)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--content", type=pathlib.Path)
    ap.add_argument("--source", type=pathlib.Path, help="the game's code, whose string literals are drawn too")
    ap.add_argument("--cjk", type=pathlib.Path, default=pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"))
    ap.add_argument("--cjk-index", type=int, default=2, help="face in the collection (2: Simplified Chinese)")
    ap.add_argument("--emoji", type=pathlib.Path, default=pathlib.Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"))
    args = ap.parse_args()

    for font, package in ((args.cjk, "fonts-noto-cjk"), (args.emoji, "fonts-noto-color-emoji")):
        if not font.is_file():
            sys.exit(f"subset-fonts.py: {font} is missing (Debian package {package}; tools/install-deps.sh)")

    # Every character a player can be shown must be in one of the two fonts: a text or a string of the
    # code that uses one the fonts lack stops the build, naming where it is used.
    places = {c: f"{where[0]}: key {where[1]}" for c, where in text_places(args.content).items()}
    for c, where in code_characters(args.source).items():
        places.setdefault(c, where)
    missing = missing_characters(places, [(args.cjk, args.cjk_index), (args.emoji, 0)])
    if missing:
        for c, where in sorted(missing.items(), key=lambda item: item[1]):
            print(f"subset-fonts.py: {where}: character {c!r} (U+{ord(c):04X}) is in neither font", file=sys.stderr)
        sys.exit(1)

    found = {ord(c) for c in content_characters(args.content)} | {ord(c) for c in code_characters(args.source)}
    text = {cp for lo, hi in LATIN for cp in range(lo, hi + 1)}
    text |= {ord(c) for c in FIXED_CJK}
    text |= {cp for cp in found if is_cjk(cp) or 0x80 <= cp < 0x2E80}
    emoji = {ord(c) for c in FIXED_EMOJI} | {cp for cp in found if is_emoji(cp)}
    emoji |= {ord("#"), ord("*")} | set(range(ord("0"), ord("9") + 1)) | {0x20E3}  # keycaps

    write_subset(args.cjk, args.cjk_index, text, args.out / TEXT_OUT)
    write_subset(args.emoji, 0, emoji, args.out / EMOJI_OUT)


if __name__ == "__main__":
    main()
