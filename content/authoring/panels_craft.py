#!/usr/bin/env python3
"""Writes the crafting panels of content/ui/: the run's crafting table "craft", the home's recipe upgrade
table "craft_upgrade", and, for other panels to embed, one skill's recipe grid with its detail layouts
(craft_list). Dark slate sheets like the rest of the run's screens, lantern buttons, 48 px targets.

Run from the repository root: python3 content/authoring/panels_craft.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from panels import *  # noqa: E402,F401,F403

SKILLS = [("alchemy", "\u2697\uFE0F"), ("blacksmith", "\U0001F528"), ("survival", "\U0001F3D5\uFE0F")]
LIFE_ON_DARK = "#6CC872"    # the life green lightened for text on slate (contrast 4.5 : 1 and more)
DANGER_ON_DARK = "#FF6B5E"  # likewise the danger red
TILE = (84, 96)
COLUMNS = 5
# Where the parts of a detail go: roomy in the tables, compact where a list shares a sheet with more
# (the dungeon screen's bench cards), there with a one-row grid. Tops in reference px from the detail's top.
ROOMY = {"rows": 2, "icon": 96, "name": (16, 36, 24), "stars": (54, 26, 22), "require": 84, "desc": (120, 56),
         "caption": 188, "slots": 216}
COMPACT = {"rows": 1, "icon": 72, "name": (14, 32, 22), "stars": (46, 22, 18), "require": 70, "desc": (100, 44),
           "caption": None, "slots": 150}


def grid_height(rows):
    return 16 + rows * TILE[1] + (rows - 1) * 8 + 16
MAX_REAGENTS = 3


def ref(path):
    return {"ref": path}


def craft_tile(upgrade=False):
    """One recipe: the product's icon on a slate tile with a gold star per level bought."""
    stars = [node("Star%d" % i, [rect((0.5, 1), (0.5, 1), (-28 + i * 28 - 12, -26), (-28 + i * 28 + 12, -4)),
                                 text("\u2605", 18, GOLD)], active=False) for i in range(3)]
    return node("Tile", [
        {"type": "RectTransform", "size": list(TILE)}, image(SLATE_EDGE, 10),
        {"type": "Button", "onClick": [{"message": "OnClick"}]},
        {"type": "UICraftUpgradeItem" if upgrade else "UICraftItem", "product": ref("Tile/Product"),
         "stars": [ref("Tile/Stars/Star%d" % i) for i in range(3)]}], [
        node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 8)]),
        node("Product", [rect((0.5, 0), (0.5, 0), (-30, 8), (30, 68)), image("#FFFFFF", preserveAspect=True)]),
        node("Stars", [inset(0, 0, 0, 0)], stars)])


def marked(name, placement, colour, mark, size=20, align="left", key=None):
    """A text whose state also shows as a sign beside it, so colour is never the only cue."""
    comps = [placement, text("", size, colour, align=align)]
    if key:
        comps.append(l10n(key))
    return node(name, comps, [node("Mark", [rect((0, 0), (0, 1), (-24, 0), (-2, 0)), text(mark, 16, colour)])],
                active=False)


def product_head(path, at=ROOMY):
    s_top, s_height, s_size = at["stars"]
    stars = [node("Star%d" % i, [rect((0, 0), (0, 1), (i * (s_size + 4), 0), (i * (s_size + 4) + s_size + 2, 0)),
                                 text("\u2605", s_size, GOLD)], active=False) for i in range(3)]
    n_top, n_height, n_size = at["name"]
    beside = 16 + at["icon"] + 16
    return [
        node("IconFrame", [rect((0, 0), (0, 0), (16, 16), (16 + at["icon"], 16 + at["icon"])), image(SLATE_EDGE, 12)], [
            node("Face", [inset(2, 2, 2, 2), image("#3A4152", 10)]),
            node("Icon", [inset(10, 10, 10, 10), image("#FFFFFF", preserveAspect=True)])]),
        node("Name", [band(n_top, n_height, beside, 16), text("", n_size, TEXT_ON_DARK, align="left")]),
        node("Stars", [band(s_top, s_height, beside, 16)], stars),
        marked("RequireOk", band(at["require"], 24, beside + 24, 16), LIFE_ON_DARK, "\u2713", 16),
        marked("RequireShort", band(at["require"], 24, beside + 24, 16), DANGER_ON_DARK, "\u00d7", 16),
    ]


def head_fields(path):
    return {"_productionName": ref(path + "/Name"), "_productionIcon": ref(path + "/IconFrame/Icon"),
            "_attrRequireDesc": ref(path + "/RequireOk"), "_attrRequire_uncond": ref(path + "/RequireShort"),
            "_stars": [ref(path + "/Stars/Star%d" % i) for i in range(3)]}


def reagent_slots(path, n, top, counts=True):
    """A slot per reagent: its icon, its name and the count (held/needed in a run, needed at home)."""
    width = 148
    slots = []
    for i in range(n):
        left = 16 + i * (width + 8)
        place = rect((0, 0), (1, 0), (64, 26), (0, 56))
        children = [node("Frame", [rect((0, 0), (0, 0), (0, 0), (56, 56)), image(SLATE_EDGE, 10)], [
            node("Face", [inset(2, 2, 2, 2), image("#3A4152", 8)]),
            node("Icon", [inset(6, 6, 6, 6), image("#FFFFFF", preserveAspect=True)])]),
            node("Name", [rect((0, 0), (1, 0), (64, 0), (0, 24)), text("", 16, TEXT_DIM, align="left")])]
        if counts:
            place = rect((0, 0), (1, 0), (88, 26), (0, 56))
            children += [marked("Count", place, LIFE_ON_DARK, "\u2713", 20),
                         marked("Short", place, DANGER_ON_DARK, "\u00d7", 20)]
        else:
            children += [node("Count", [place, text("", 20, TEXT_ON_DARK, align="left")])]
        slots.append(node("Reagent%d" % i, [band(top, 56, left, 508 - 32 - left - width)], children))
    fields = {"_reagentIcon": [ref("%s/Reagent%d/Frame/Icon" % (path, i)) for i in range(n)],
              "_reagentName": [ref("%s/Reagent%d/Name" % (path, i)) for i in range(n)],
              "_reagentCount": [ref("%s/Reagent%d/Count" % (path, i)) for i in range(n)],
              "_reagentCount_uncond": [ref("%s/Reagent%d/Short" % (path, i)) if counts else
                                       ref("%s/Reagent%d/Count" % (path, i)) for i in range(n)]}
    return slots, fields


def detail_frame(name, comps, children, active, rows):
    return node(name, [inset(0, grid_height(rows) + 16, 0, 0)] + comps,
                [node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
                 node("Fill", [inset(2, 2, 2, 2), image(SLATE_2, 10)])] + children, active)


def empty_detail(emoji, key, rows):
    return detail_frame("Detail0", [{"type": "UICraftDetail"}], [
        node("Emoji", [top_band(40, 64), text(emoji, 48)]),
        node("Text", [inset(32, 116, 32, 24), text("", 20, TEXT_DIM, valign="top", wrap=True), l10n(key)])], True, rows)


def craft_detail(path, n, at=ROOMY):
    me = path + "/Detail%d" % n
    slots, fields = reagent_slots(me, n, at["slots"])
    behaviour = {"type": "UICraftDetail", "_craftButton": ref(me + "/CraftButton"), "_productDesc": ref(me + "/Desc")}
    behaviour.update(head_fields(me))
    behaviour.update(fields)
    d_top, d_height = at["desc"]
    caption = [node("Reagents", [band(at["caption"], 24, 16, 16), text("", 16, TEXT_DIM, align="left"),
                                 l10n("ids_craft_reagents")])] if at["caption"] else []
    children = product_head(me, at) + [
        node("Desc", [band(d_top, d_height, 16, 16), text("", 18, TEXT_DIM, align="left", valign="top", wrap=True)]),
    ] + caption + slots + [
        primary_button("CraftButton", "ids_craft_button", bottom_band(16, 56, 120, 120), [binding(me, "Craft")])]
    return detail_frame("Detail%d" % n, [behaviour], children, False, at["rows"])


def upgrade_detail(path, n, at=ROOMY):
    me = path + "/Detail%d" % n
    slots, fields = reagent_slots(me, n, 248, counts=False)
    behaviour = {"type": "UICraftUpgradeDetail", "_craftButton": ref(me + "/UpgradeButton"),
                 "_productDesc": ref(me + "/Desc"), "_productDescDetail": ref(me + "/DescDetail"),
                 "_coinCnt": ref(me + "/Coins")}
    behaviour.update(head_fields(me))
    behaviour.update(fields)
    children = product_head(me) + [
        node("Desc", [band(120, 52, 16, 16), text("", 20, TEXT_ON_DARK, align="left", valign="top", wrap=True)]),
        node("DescDetail", [band(176, 44, 16, 16), text("", 16, TEXT_DIM, align="left", valign="top", wrap=True)]),
    ] + ([node("Reagents", [band(222, 22, 16, 16), text("", 16, TEXT_DIM, align="left"), l10n("ids_craft_reagents")])]
         if n else []) + slots + [
        node("Coins", [bottom_band(16, 56, 16, 508 - 32 - 16 - 140), text("", 24, TEXT_ON_DARK, align="right")],
             [node("Coin", [rect((1, 0), (1, 1), (4, 0), (40, 0)), text("\U0001FA99", 24)])]),
        primary_button("UpgradeButton", "ids_craft_upgrade_button", bottom_band(16, 56, 196, 16),
                       [binding(me, "UpgradeRecipe")])]
    return detail_frame("Detail%d" % n, [behaviour], children, False, at["rows"])


def craft_list(name, skill, parent="dungeon", upgrade=False, active=True, roomy=False):
    """One skill's recipe grid (scrolling) over its detail area, stretched over its parent. `skill` (0
    alchemy, 1 blacksmith, 2 survival) picks the picture of the empty detail; which recipes show is
    decided when the list is opened. `parent` is the path of the object the list is placed under, from
    the panel's root: the references inside the list are paths from there. By default compact (a grid one
    row high, the run's detail in about 300 px, for a parent of 440 px or more); `roomy` is the tables'
    layout (two rows, and 420 px for the detail). The upgrade detail always takes the roomy layout."""
    at = ROOMY if roomy or upgrade else COMPACT
    path = parent + "/" + name
    grid_path = path + "/Grid"
    content = grid_path + "/Content"
    pick_key = "ids_craft_upgrade_pick" if upgrade else "ids_craft_pick"
    detail = upgrade_detail if upgrade else craft_detail
    details = [empty_detail(SKILLS[skill][1], pick_key, at["rows"])] + [detail(path, n, at) for n in range(1, MAX_REAGENTS + 1)]
    behaviour = {"type": "UICraftList", "craftItem": craft_tile(upgrade), "content": ref(content),
                 "grid": ref(content), "emptyHint": ref(path + "/Empty"), "_detailPanels": [ref(path + "/Detail%d" % n) for n in range(MAX_REAGENTS + 1)]}
    empty_key = "ids_craft_upgrade_none" if upgrade else "ids_craft_none"
    grid = node("Grid", [rect((0, 0), (1, 0), (0, 0), (0, grid_height(at["rows"]))), image("#1B1F29", 12),
                         {"type": "ScrollView", "content": ref(content)}], [
        node("Content", [rect((0, 0), (1, 0), (0, 0), (0, 0)),
                         {"type": "GridLayoutGroup", "cellSize": list(TILE), "spacing": [8, 8],
                          "constraintCount": COLUMNS, "padding": [16, 16, 8, 8]}])])
    # Over the grid and the detail alike while the skill has no recipe: there is nothing to choose.
    empty = node("Empty", [inset(0, 0, 0, 0)], [
        node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(SLATE_2, 10)]),
        node("Emoji", [rect((0, 0.5), (1, 0.5), (0, -84), (0, -12)), text(SKILLS[skill][1], 56)]),
        node("Text", [rect((0, 0.5), (1, 0.5), (48, 0), (-48, 96)), text("", 20, TEXT_DIM, valign="top", wrap=True),
                      l10n(empty_key)])],
        active=False)
    return node(name, [inset(0, 0, 0, 0), behaviour], [grid] + details + [empty], active)


def tab_animator():
    def state(fill, ink):
        return {"duration": 0.12, "curve": "easeOut", "tracks": [
            {"property": "color", "target": "Fill", "to": fill},
            {"property": "color", "target": "Label", "to": ink}]}
    return {"type": "Animator", "bools": {"active": False}, "initial": "off",
            "states": {"on": state(LANTERN + "FF", INK + "FF"), "off": state(SLATE_2 + "FF", TEXT_ON_DARK + "FF")},
            "transitions": [{"from": "any", "to": "on", "when": {"active": True}},
                            {"from": "any", "to": "off", "when": {"active": False}}]}


def tabs(panel):
    width = (508 - 32 - 16) / 3
    out = []
    for i, (skill, emoji) in enumerate(SKILLS):
        left = 16 + i * (width + 8)
        out.append(node("Tab%d" % i, [band(72, 64, left, 508 - left - width), image(SLATE_EDGE, 12), tab_animator(),
                                      {"type": "Button", "onClick": [binding(panel, "OnClickTab", i)]}], [
            node("Fill", [inset(2, 2, 2, 2), image(SLATE_2, 10)]),
            node("Emoji", [rect((0, 0), (0, 1), (10, 0), (50, 0)), text(emoji, 28)]),
            node("Label", [inset(52, 0, 6, 0), text("", 18, TEXT_ON_DARK, align="left"), l10n("ids_craft_tab_" + skill)])]))
    return out


def table(name, title_key, emoji, all_recipes, upgrade):
    sheet = name + "/Sheet"
    lists_path = sheet + "/Lists"
    lists = [craft_list("List%d" % i, i, lists_path, upgrade, active=False, roomy=True) for i in range(3)]
    children = [
        node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(SLATE, 10)]),
        node("Emoji", [band(16, 40, 16, 508 - 64), text(emoji, 30)]),
        node("Title", [band(16, 40, 64, 64), text(size=28, color=TEXT_ON_DARK, align="left"), l10n(title_key)]),
        close_button(name, TEXT_ON_DARK),
    ] + tabs(name) + [node("Lists", [inset(16, 152, 16, 16)], lists)]
    return {"name": name, "components": [
        inset(0, 0, 0, 0, minWidth=540), image(NIGHT), {"type": "CanvasGroup"}, motion("Sheet"),
        {"type": "UICraftTable", "_animator": ref(name), "allRecipes": all_recipes,
         "craftLists": [ref("%s/List%d" % (lists_path, i)) for i in range(3)],
         "tabAnimators": [ref("%s/Tab%d" % (sheet, i)) for i in range(3)]}],
        "children": [node("Sheet", [inset(16, 24, 16, 24)], children)]}


def main():
    os.makedirs(OUT, exist_ok=True)
    write(table("craft", "ids_craft_title", "\u2692\uFE0F", False, False))
    write(table("craft_upgrade", "ids_craft_upgrade_title", "\U0001F4DC", True, True))


if __name__ == "__main__":
    main()
