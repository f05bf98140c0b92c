#!/usr/bin/env python3
"""Contact sheets of the build's icons and room textures, for review (docs/screens/art.sh runs it).

    art_sheets.py ICON_DIR OUT_DIR

icons_<archive>.png: every icon of the archive at its shown size (64 px), each on parchment and on slate
with its key, so a light emoji's outline and a dark one's edge can be judged on both grounds.
textures.png: each tile set's wall and door textures, a row per set, shown at twice their size.
"""

import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

PARCHMENT, INK = (0xE9, 0xDD, 0xC3), (0x2B, 0x21, 0x18)
SLATE, TEXT = (0x23, 0x28, 0x34), (0xF3, 0xEB, 0xDD)
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
SHOWN, CELL_W, CELL_H, COLUMNS = 64, 150, 96, 8


def font(size):
    try:
        return ImageFont.truetype(FONT, size, index=2)
    except OSError:
        return ImageFont.load_default()


def icon_sheet(folder, out):
    icons = sorted(folder.glob("*.png"))
    if not icons:
        return
    rows = (len(icons) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGB", (COLUMNS * CELL_W, 40 + rows * CELL_H), SLATE)
    draw = ImageDraw.Draw(sheet)
    draw.text((12, 8), f"{folder.name}: {len(icons)} icons", fill=TEXT, font=font(18))
    small = font(11)
    for i, path in enumerate(icons):
        x, y = (i % COLUMNS) * CELL_W, 40 + (i // COLUMNS) * CELL_H
        draw.rectangle([x, y, x + CELL_W // 2 - 1, y + CELL_H - 1], fill=PARCHMENT)
        picture = Image.open(path).convert("RGBA").resize((SHOWN, SHOWN), Image.BOX)
        for half in (0, 1):
            sheet.paste(picture, (x + half * CELL_W // 2 + (CELL_W // 2 - SHOWN) // 2, y + 4), picture)
        draw.text((x + 4, y + SHOWN + 8), path.stem[:24], fill=INK, font=small)
    sheet.save(out / f"icons_{folder.name}.png")


def texture_sheet(folders, out):
    sets = [(f.name[: -len("_textures")], sorted(f.glob("*.png"))) for f in folders]
    sets = [(name, files) for name, files in sets if files]
    if not sets:
        return
    side, label = 128, 120
    width = label + max(len(files) for _, files in sets) * (side + 8)
    sheet = Image.new("RGB", (width, len(sets) * (side + 24) + 8), SLATE)
    draw = ImageDraw.Draw(sheet)
    for row, (name, files) in enumerate(sets):
        y = 8 + row * (side + 24)
        draw.text((8, y + side // 2 - 10), name, fill=TEXT, font=font(18))
        for i, path in enumerate(files):
            sheet.paste(Image.open(path).convert("RGB").resize((side, side), Image.NEAREST), (label + i * (side + 8), y))
            draw.text((label + i * (side + 8), y + side + 2), path.stem[len(name) + 1:], fill=TEXT, font=font(12))
    sheet.save(out / "textures.png")


def main():
    icons, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    folders = sorted(p for p in icons.iterdir() if p.is_dir())
    for folder in folders:
        if folder.name.endswith("_textures") or folder.name == "ui_pictures":
            continue
        icon_sheet(folder, out)
    texture_sheet([f for f in folders if f.name.endswith("_textures")], out)


if __name__ == "__main__":
    main()
