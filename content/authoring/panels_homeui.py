#!/usr/bin/env python3
"""Writes the home's panel templates into content/ui/: the home over the tower (top
bar with the hero and the coins, play and task buttons at the bottom), the artifact collection, the
artifact picker of a room, the hero selection, the speed-up dialog, the dungeon entrance, the task board
and the task result. Built from the shared parts of panels.py, so they share the look of docs/STYLE.md.

Run from the repository root: python3 content/authoring/panels_homeui.py
"""
from panels import *  # noqa: F401,F403
from panels_tutorial import decorate

COIN = "\U0001FA99"
SHARD = "\U0001F7E8"
STAR = "\u2B50"
NO_STAR = "\u2606"

ATTRIBUTE_MARKS = ["\U0001F4AA", "\U0001FAC0", "\U0001F9B6", "\U0001F340",
                   "\u2697\uFE0F", "\u2692\uFE0F", "\U0001F3D5\uFE0F"]
ATTRIBUTE_KEYS = ["ids_home_strength", "ids_home_endurance", "ids_home_agile", "ids_home_luck",
                  "ids_home_alchemy", "ids_home_blacksmith", "ids_home_survival"]
# The home's screen-wide panels are laid out at least this wide, as the dungeon's screen is: at a large
# interface scale on a phone they look as at 100 % instead of losing their right end.
LEAST_WIDTH = 540
# One portrait per hero id, in the hero table's order.
HERO_FACES = ["\U0001F9DD", "\U0001F9D4"]  # as the dungeon screen shows them
HERO_NAMES = ["ids_hero_wren_n", "ids_hero_hobb_n"]


def picture():
    """An icon the screen fills in; nothing shows until it does."""
    return image("#FFFFFF00", preserveAspect=True)


def emoji(name, glyph, placement, size=32):
    return node(name, [placement, text(glyph, size)])


def mark(name, x=-10, y=-6):
    """The red badge with "!" that the home sets on a button: shape and colour together."""
    return node(name, [rect((1, 0), (1, 0), (x - 22, y), (x + 2, y + 24)), image(DANGER, 12)],
                [node("Bang", [inset(0, 0, 0, 0), text("!", 16, TEXT_ON_DARK)])], active=False)


def button_with_icon(name, glyph, key, placement, on_click, primary=False, size=20, icon_size=28):
    """A button with an emoji before its word; primary is lantern with ink, secondary an outline."""
    colour = INK if primary else TEXT_ON_DARK
    face = [] if primary else [node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 8)])]
    return node(name, [placement, image(LANTERN if primary else TEXT_DIM, 10), {"type": "Button", "onClick": on_click}],
                face + [node("Icon", [rect((0, 0), (0, 1), (8, 0), (52, 0)), text(glyph, icon_size)]),
                        node("Label", [inset(52, 2, 8, 2), text(size=size, color=colour, align="left"), l10n(key)])])


def sheet_panel(name, behaviour, title_key, children, height=None):
    """A sheet on slate with its title and close button, for the screens opened from home: the whole
    screen, or a box of `height` in the middle over a dim."""
    sheet = [node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
             node("Fill", [inset(2, 2, 2, 2), image(SLATE, 10)]),
             node("Title", [band(16, 40, 16, 64), text(size=28, color=TEXT_ON_DARK, align="left"), l10n(title_key)]),
             close_button(name, TEXT_ON_DARK)] + children
    whole = height is None
    placement = inset(16, 24, 16, 24) if whole else dict(centered(508, height), fitMargin=8)
    root = inset(0, 0, 0, 0, minWidth=LEAST_WIDTH) if whole else inset(0, 0, 0, 0)
    return {"name": name, "components": [root, image(NIGHT if whole else DIM),
                                         {"type": "CanvasGroup"}, motion("Sheet"), behaviour],
            "children": [node("Sheet", [placement], (shadow() if height else []) + sheet)]}


def parchment_card(name, placement, children, on_click=None, radius=12):
    comps = [placement, image(PARCHMENT_EDGE, radius)]
    if on_click:
        comps.append({"type": "Button", "onClick": on_click})
    return node(name, comps, [node("Face", [inset(2, 2, 2, 2), image(PARCHMENT, radius - 2)])] + children)


def outline(name, colour=LANTERN, width=3, radius=14):
    """A highlight frame drawn around its parent."""
    return node(name, [inset(-width, -width, -width, -width, raycast="ignore"), image(colour, radius)],
                active=False)


# ---- the home over the tower ----

def home():
    n = "home"
    bar = n + "/Bottom"
    buttons = [
        button_with_icon("Artifacts", "\U0001F3FA", "ids_home_artifacts", rect((0, 0), (0, 0), (16, 12), (180, 60)),
                         [binding(n, "OpenUI", "artifactset")], size=18),
        button_with_icon("Heroes", "\U0001F9D9", "ids_home_heroes", rect((0, 0), (0, 0), (188, 12), (352, 60)),
                         [binding(n, "OpenUI", "Heroes")], size=18),
        button_with_icon("Upgrades", "\u2692\uFE0F", "ids_home_upgrades", rect((0, 0), (0, 0), (360, 12), (524, 60)),
                         [binding(n, "OpenUI", "craft_upgrade")], size=18),
        button_with_icon("Tasks", "\U0001F4DC", "ids_home_tasks", rect((0, 0), (0, 0), (16, 72), (200, 136)),
                         [binding(n, "OpenUI", "tasks")], size=20),
        button_with_icon("Play", "\u2694\uFE0F", "ids_home_play", rect((0, 0), (0, 0), (212, 72), (524, 136)),
                         [binding(n, "Play")], primary=True, size=26, icon_size=34),
    ]
    buttons[0]["children"].append(mark("Mark"))
    buttons[1]["children"].append(mark("Mark"))
    buttons[3]["children"].append(mark("Mark"))
    return {"name": n, "components": [
        inset(0, 0, 0, 0, raycast="ignore", minWidth=LEAST_WIDTH),
        {"type": "UIHomeController", "shardMark": {"ref": bar + "/Artifacts/Mark"},
         "heroMark": {"ref": bar + "/Heroes/Mark"}, "taskMark": {"ref": bar + "/Tasks/Mark"},
         "bestFloor": {"ref": n + "/Best/Label"}}],
        "children": [
            node("Top", [rect((0, 0), (1, 0), (0, 0), (0, 148)), image(SLATE)],
                 [node("Edge", [rect((0, 1), (1, 1), (0, -2), (0, 0)), image(SLATE_EDGE)])]),
            node("Best", [rect((1, 0), (1, 0), (-196, 156), (-16, 188)), image("#232834DD", 16)],
                 [node("Label", [inset(12, 0, 12, 0), text(size=16, color=GOLD)])]),
            node("Bottom", [rect((0, 1), (1, 1), (0, -164), (0, 0)), image(SLATE)],
                 [node("Edge", [rect((0, 0), (1, 0), (0, 0), (0, 2)), image(SLATE_EDGE)])] + buttons),
        ]}


def stat(name, glyph, x, y, w=88, colour=TEXT_ON_DARK):
    return node(name, [rect((0, 0), (0, 0), (x, y), (x + w, y + 28))],
                [node("Icon", [rect((0, 0), (0, 1), (0, 0), (28, 0)), text(glyph, 20)]),
                 node("Value", [inset(30, 0, 0, 0), text("0", 20, colour, align="left")])])


def playerinfo():
    n = "playerinfo"
    portraits = [node("Hero%d" % i, [inset(4, 4, 4, 4), text(face, 56)], active=(i == 0))
                 for i, face in enumerate(HERO_FACES)]
    defaults = ["\U0001F5E1\uFE0F", "\U0001F6E1\uFE0F", "\U0001F97C", "\U0001F48D"]
    slots = []
    for j, glyph in enumerate(defaults):
        x = 120 + j * 40
        slots.append(node("Slot%d" % j, [rect((0, 0), (0, 0), (x, 104), (x + 32, 136)), image(SLATE_2, 6)], [
            node("Default", [inset(0, 0, 0, 0), text(glyph, 18, "#FFFFFF80")]),
            node("Piece", [inset(2, 2, 2, 2), picture()])]))
    return {"name": n, "components": [
        rect((0, 0), (1, 0), (0, 0), (0, 148), raycast="ignore", minWidth=LEAST_WIDTH),
        {"type": "UIPlayerInfo", "lightMax": {"ref": n + "/Light/Value"}, "hp": {"ref": n + "/HP/Value"},
         "atk": {"ref": n + "/ATK/Value"}, "def": {"ref": n + "/DEF/Value"},
         "equipmentParents": [{"ref": "%s/Slot%d/Piece" % (n, j)} for j in range(4)],
         "defaultEquipments": [{"ref": "%s/Slot%d/Default" % (n, j)} for j in range(4)],
         "heroPrefabs": [{"ref": "%s/Portrait/Face/Hero%d" % (n, i)} for i in range(len(HERO_FACES))]}],
        "children": [
            node("Portrait", [rect((0, 0), (0, 0), (16, 32), (104, 120)), image(LANTERN, 44),
                              {"type": "Button", "onClick": [binding(n, "ChangeHero")]}],
                 [node("Face", [inset(3, 3, 3, 3), image(PARCHMENT, 41)], portraits)]),
            stat("HP", "\u2764\uFE0F", 120, 36, colour=TEXT_ON_DARK),
            stat("ATK", "\u2694\uFE0F", 208, 36),
            stat("DEF", "\U0001F6E1\uFE0F", 120, 70),
            stat("Light", "\U0001F56F\uFE0F", 208, 70),
        ] + slots}


def banner():
    n = "banner"
    attrs = []
    names = ["Strength", "Endurance", "Agile", "Luck", "Alchemy", "Blacksmith", "Survival"]
    for i, (name, glyph) in enumerate(zip(names, ATTRIBUTE_MARKS)):
        row, col = (0, i) if i < 4 else (1, i - 4)
        x = 308 + col * 54
        y = 84 + row * 30
        attrs.append(node(name, [rect((0, 0), (0, 0), (x, y), (x + 52, y + 28))], [
            node("Icon", [rect((0, 0), (0, 1), (0, 0), (24, 0)), text(glyph, 16)]),
            node("Value", [inset(26, 0, 0, 0), text("0", 18, TEXT_ON_DARK, align="left")])]))
    return {"name": n, "components": [
        rect((0, 0), (1, 0), (0, 0), (0, 148), raycast="ignore", minWidth=LEAST_WIDTH),
        {"type": "UIBanner", "strengthAttr": {"ref": n + "/Strength/Value"},
         "eduranceAttr": {"ref": n + "/Endurance/Value"}, "agileAttr": {"ref": n + "/Agile/Value"},
         "luckAttr": {"ref": n + "/Luck/Value"}, "alchemy": {"ref": n + "/Alchemy/Value"},
         "blacksmith": {"ref": n + "/Blacksmith/Value"}, "survival": {"ref": n + "/Survival/Value"},
         "coin": {"ref": n + "/Coins/Value"}}],
        "children": [
            node("Coins", [rect((1, 0), (1, 0), (-196, 32), (-16, 72)), image("#13161DCC", 20)], [
                node("Icon", [rect((0, 0), (0, 1), (8, 0), (44, 0)), text(COIN, 24)]),
                node("Value", [inset(48, 0, 14, 0), text("0", 24, GOLD, align="right")])]),
        ] + attrs}


# ---- the artifact collection ----

def artifactset():
    n = "artifactset"
    s = n + "/Sheet"
    items = []
    for i in range(4):
        x = 16 + i * 122
        item = n + "/Sheet/Items/Item%d" % i
        items.append(node("Item%d" % i, [rect((0, 0), (0, 0), (x, 0), (x + 110, 132)), image(PARCHMENT_EDGE, 12),
                                          {"type": "Button", "onClick": [binding(item, "ClickItem")]},
                                          {"type": "UIArtifactItem", "highlight": {"ref": item + "/Highlight"},
                                           "icon": {"ref": item + "/Icon"}, "count": {"ref": item + "/Count"},
                                           "progress": ["#2B2118FF", "#9A8F80FF", "#FFFFFFFF"],
                                           "particles": [{"ref": item + "/Burst"}]}], [
            outline("Highlight"),
            node("Face", [inset(2, 2, 2, 2), image(PARCHMENT, 10)]),
            node("Icon", [rect((0.5, 0), (0.5, 0), (-32, 14), (32, 78)), picture()]),
            node("Count", [bottom_band(12, 32, 4, 4), text("0/1", 20, INK)]),
            node("Burst", [inset(0, 0, 0, 40), {"type": "ParticleBurst", "count": 16, "shape": "glyph",
                                                 "glyph": "\u2728", "size": 18}])]))
    hero_slot = parchment_card("Hero", band(124, 168, 16, 16), [
        outline("Selected"),
        node("Locked", [inset(0, 0, 0, 0)], [
            emoji("Face", "\U0001F464", rect((0, 0), (0, 1), (16, 16), (136, -16)), 84),
            node("Lock", [rect((0, 0), (0, 0), (100, 100), (140, 140)), text("\U0001F512", 30)]),
            node("Text", [inset(156, 24, 16, 24), text(size=20, color=INK_2, align="left", wrap=True),
                          l10n("ids_home_hero_locked")])], active=False),
        node("Unlocked", [inset(0, 0, 0, 0)], [
            emoji("Face", HERO_FACES[1], rect((0, 0), (0, 1), (16, 16), (136, -16)), 84),
            node("Text", [inset(156, 24, 16, 24), text(size=20, color=LIFE, align="left", wrap=True),
                          l10n("ids_home_hero_unlocked")])], active=False),
    ], [binding(n, "ClickeHero")])
    # The highlight frames the slot from behind its face.
    hero_slot["children"].insert(0, hero_slot["children"].pop(1))
    clue = parchment_card("Clue", band(456, 272, 16, 16), [
        node("Title", [band(12, 32, 16, 16), text(size=24, color=INK, align="left")]),
        node("Text", [inset(16, 52, 16, 12), text(size=18, color=INK_2, align="left", valign="top", wrap=True)]),
        node("Hint", [inset(16, 12, 16, 12), text(size=18, color=INK_2), l10n("ids_home_clue_hint")]),
    ])
    shard_row = node("Shards", [band(744, 64, 16, 16)], [
        node("Pic", [rect((0, 0), (0, 1), (0, 8), (48, -8)), picture()]),
        node("UseObj", [inset(60, 0, 0, 0)], [
            node("Use", [inset(0, 0, 0, 0), image(LANTERN, 10), {"type": "Button", "onClick": [binding(n, "UseShard")]}], [
                node("Label", [inset(12, 0, 96, 0), text(size=20, color=INK, align="left"), l10n("ids_home_use_shard")]),
                node("Count", [rect((1, 0), (1, 1), (-88, 10), (-12, -10)), image(INK, 14)], [
                    node("Value", [inset(0, 0, 0, 0), text("0", 20, LANTERN)])])])]),
        node("ExchangeObj", [inset(60, 0, 0, 0)], [
            node("Exchange", [inset(0, 0, 0, 0), image(GOLD, 10), {"type": "Button", "onClick": [binding(n, "OnClickExchange")]}], [
                node("Label", [inset(12, 0, 160, 0), text(size=20, color=INK, align="left"), l10n("ids_home_sell_shards")]),
                node("Shards", [rect((1, 0), (1, 1), (-156, 10), (-96, -10)), text("0", 20, INK, align="right")]),
                node("Arrow", [rect((1, 0), (1, 1), (-94, 10), (-70, -10)), text("\u2192", 20, INK)]),
                node("Coins", [rect((1, 0), (1, 1), (-68, 10), (-12, -10)), text("0", 20, INK, align="left")])])],
             active=False),
    ])
    confirm_box = node("Confirm", [inset(-16, -24, -16, -24), image(DIM)], [
        node("Box", [centered(440, 260)], shadow() + [
            node("Border", [inset(0, 0, 0, 0), image(PARCHMENT_EDGE, 12)]),
            node("Fill", [inset(2, 2, 2, 2), image(PARCHMENT, 10)]),
            node("Emoji", [top_band(20, 48), text(COIN, 40)]),
            node("Text", [inset(24, 76, 24, 92), text(size=20, color=INK, wrap=True)]),
            secondary_button("Cancel", "ids_ui_cancel", bottom_band(20, 56, 24, 232), [binding(n, "ShowExchangeDialog", 0)]),
            primary_button("Ok", "ids_home_sell", bottom_band(20, 56, 232, 24), [binding(n, "ShardToCion")])])],
        active=False)
    children = [
        node("Prev", [rect((0, 0), (0, 0), (16, 68), (64, 116)), image(SLATE_2, 24),
                      {"type": "Button", "onClick": [binding(n, "PrevSet")]}], [node("Label", [inset(0, 0, 0, 0), text("\u25C0", 24, TEXT_ON_DARK)])]),
        node("SetName", [band(68, 48, 72, 72), text(size=24, color=GOLD)]),
        node("Next", [rect((1, 0), (1, 0), (-64, 68), (-16, 116)), image(SLATE_2, 24),
                      {"type": "Button", "onClick": [binding(n, "NextSet")]}], [node("Label", [inset(0, 0, 0, 0), text("\u25B6", 24, TEXT_ON_DARK)])]),
        hero_slot,
        node("Items", [band(308, 132, 0, 0)], items),
        clue, shard_row,
        node("ShardHint", [band(824, 56, 24, 24), text(size=16, color=TEXT_DIM, wrap=True), l10n("ids_home_shard_hint")]),
        confirm_box,
    ]
    behaviour = {"type": "UIArtifactSet", "_animator": {"ref": n},
                 "artifactSetName": {"ref": s + "/SetName"}, "leftArrow": {"ref": s + "/Prev"},
                 "rightArrow": {"ref": s + "/Next"}, "shardImages": [{"ref": s + "/Shards/Pic"}],
                 "tileButtonObj": {"ref": s + "/Shards/UseObj"}, "tileButton": {"ref": s + "/Shards/UseObj/Use"},
                 "tileInfo": {"ref": s + "/Shards/UseObj/Use/Count/Value"},
                 "exchangeButtonObj": {"ref": s + "/Shards/ExchangeObj"},
                 "exchangeButton": {"ref": s + "/Shards/ExchangeObj/Exchange"},
                 "exchangeCoinCnt": {"ref": s + "/Shards/ExchangeObj/Exchange/Coins"},
                 "exchangeShardCnt": {"ref": s + "/Shards/ExchangeObj/Exchange/Shards"},
                 "clueTitle": {"ref": s + "/Clue/Title"}, "clue": {"ref": s + "/Clue/Text"},
                 "heroSelected": {"ref": s + "/Hero/Selected"},
                 "items": [{"ref": "%s/Items/Item%d" % (s, i)} for i in range(4)],
                 "lockedCharacters": [{"ref": s + "/Hero/Locked"}],
                 "unlockedCharacters": [{"ref": s + "/Hero/Unlocked"}],
                 "exchangeObj": {"ref": s + "/Confirm"}, "exchangeText": {"ref": s + "/Confirm/Box/Text"},
                 "clueHint": {"ref": s + "/Clue/Hint"}}
    return sheet_panel(n, behaviour, "ids_home_artifacts_title", children)


# ---- the artifact picker of a room ----

def artifact_element(name, path):
    return node(name, [{"type": "RectTransform"},
                       image(PARCHMENT_EDGE, 12), {"type": "Button", "onClick": [binding(path, "OnClick")]},
                       {"type": "UIArtifactElement", "texture": {"ref": path + "/Icon"},
                        "attribute": {"ref": path + "/Mark"}, "value": {"ref": path + "/Value"},
                        "nameText": {"ref": path + "/Name"}, "attributeSprites": ATTRIBUTE_MARKS}], [
        node("Face", [inset(2, 2, 2, 2), image(PARCHMENT, 10)]),
        node("Icon", [rect((0, 0), (0, 1), (12, 8), (68, -8)), picture()]),
        node("Name", [inset(80, 0, 120, 0), text(size=20, color=INK, align="left")]),
        node("Mark", [rect((1, 0), (1, 1), (-112, 0), (-72, 0)), text("", 24)]),
        node("Value", [rect((1, 0), (1, 1), (-68, 0), (-16, 0)), text("", 22, LIFE, align="left")])])


def select_artifact():
    n = "select_artifact"
    lst = n + "/Box/List"
    element = artifact_element("Element", "Element")
    element["components"][0] = {"type": "RectTransform", "size": [0, 72]}
    current = artifact_element("Current", n + "/Box/Current")
    current["components"][0] = bottom_band(24, 72, 24, 176)
    current["components"] = [c for c in current["components"] if c.get("type") != "Button"]
    current["active"] = False
    current["children"][2]["components"][0] = inset(80, 0, 12, 0)
    current["children"][3]["active"] = False
    current["children"][4]["active"] = False
    current["children"].append(node("Caption", [rect((0, 0), (1, 0), (4, -26), (0, -4)), text(size=16, color=INK_2, align="left"),
                                               l10n("ids_home_in_room")]))
    body = [
        icon("\U0001F3FA", 20, 40, 48),
        node("Title", [top_band(72, 40), text(size=28, color=INK), l10n("ids_home_pick_title")]),
        close_button(n),
        current,
        dict(secondary_button("Unequip", "ids_home_take_off", rect((1, 1), (1, 1), (-168, -96), (-24, -24)),
                              [binding(lst, "OnUnequip")]), active=False),
        node("Empty", [inset(24, 124, 24, 112), text(size=20, color=INK_2, wrap=True), l10n("ids_home_pick_empty")]),
        node("List", [inset(24, 124, 24, 112), {"type": "ScrollView", "content": {"ref": lst + "/Content"}},
                      {"type": "UIArtifactList", "templateItem": element, "content": {"ref": lst + "/Content"},
                       "_unequipButton": {"ref": n + "/Box/Unequip"}, "_unequipElement": {"ref": n + "/Box/Current"},
                       "_emptyHint": {"ref": n + "/Box/Empty"}}], [
            node("Content", [rect((0, 0), (1, 0), (0, 0), (0, 0)),
                             {"type": "VerticalLayoutGroup", "spacing": 8, "fitContent": True}])]),
    ]
    return modal(n, {"type": "UIPanel", "_animator": {"ref": n}}, 480, 600, body)


# ---- the heroes ----

def heroes():
    n = "Heroes"
    s = n + "/Sheet"
    sets = ["", "as_lamplighter"]
    items = []
    for i, (face, set_key) in enumerate(zip(HERO_FACES, sets)):
        x = 16 + i * 246
        path = "%s/Row/Hero%d" % (s, i)
        items.append(node("Hero%d" % i, [rect((0, 0), (0, 0), (x, 0), (x + 230, 180)), image(PARCHMENT_EDGE, 12),
                                          {"type": "Button", "onClick": [binding(path, "OnClick")]},
                                          {"type": "UIHeroItem", "parent": {"ref": n}, "selected": {"ref": path + "/Selected"},
                                           "unlocked": {"ref": path + "/Unlocked"}, "locked": {"ref": path + "/Locked"},
                                           "detail_locked": {"ref": s + "/DetailLocked"},
                                           "detail_unlocked": {"ref": s + "/DetailUnlocked"},
                                           "warning_tip": {"ref": path + "/Tip"}, "artifactSet": set_key}], [
            node("Selected", [inset(-4, -4, -4, -4, raycast="ignore"), image(LANTERN, 16)], active=False),
            node("Face", [inset(2, 2, 2, 2), image(PARCHMENT, 10)]),
            node("Unlocked", [inset(0, 0, 0, 0)], [node("Face", [inset(8, 8, 8, 40), text(face, 80)])]),
            node("Locked", [inset(0, 0, 0, 0)], [
                node("Face", [inset(8, 8, 8, 40), text(face, 80)]),
                node("Veil", [inset(2, 2, 2, 2), image("#13161DA6", 10)]),
                node("Lock", [rect((0.5, 0), (0.5, 0), (-24, 52), (24, 100)), text("\U0001F512", 36)])], active=False),
            node("Name", [bottom_band(6, 32, 8, 8), image(PARCHMENT, 8)], [
                node("Label", [inset(0, 0, 0, 0), text(size=18, color=INK), l10n(HERO_NAMES[i])])]),
            node("Tip", [rect((1, 0), (1, 0), (-36, -8), (4, 20)), image(DANGER, 12)],
                 [node("Label", [inset(0, 0, 0, 0), text(size=14, color=TEXT_ON_DARK), l10n("ids_home_new")])], active=False),
        ]))
    detail = [
        node("Name", [band(268, 40, 16, 16), text(size=28, color=GOLD, align="left")]),
        node("Desc", [band(312, 84, 16, 16), text(size=20, color=TEXT_ON_DARK, align="left", valign="top", wrap=True)]),
        node("DetailLocked", [rect((0, 1), (1, 1), (16, -160), (-16, -96)), image(SLATE_2, 10)], [
            node("Icon", [rect((0, 0), (0, 1), (8, 0), (48, 0)), text("\U0001F512", 24)]),
            node("Text", [inset(56, 4, 12, 4), text(size=18, color=TEXT_DIM, align="left", wrap=True), l10n("ids_home_hero_how")])],
             active=False),
        node("DetailUnlocked", [rect((0, 1), (1, 1), (16, -160), (-16, -96)), image(SLATE_2, 10)], [
            node("Icon", [rect((0, 0), (0, 1), (8, 0), (48, 0)), text("\u2705", 24)]),
            node("Text", [inset(56, 4, 12, 4), text(size=18, color=TEXT_ON_DARK, align="left", wrap=True), l10n("ids_home_hero_ready")])],
             active=False),
        primary_button("Change", "ids_home_choose_hero", bottom_band(16, 64, 16, 16), [binding(n, "ChangeHero")]),
    ]
    behaviour = {"type": "UIHeroSelect", "_animator": {"ref": n},
                 "_heroList": [{"ref": "%s/Row/Hero%d" % (s, i)} for i in range(len(items))],
                 "_btn": {"ref": s + "/Change"}, "_name": {"ref": s + "/Name"}, "_desc": {"ref": s + "/Desc"}}
    return sheet_panel(n, behaviour, "ids_home_heroes_title", [node("Row", [band(72, 180, 0, 0)], items)] + detail, 580)


# ---- the speed-up dialog ----

def dialog_speedup():
    n = "dialog_speedup"
    body = [
        icon("\u23F3", 20, 44, 52),
        node("Title", [top_band(76, 40), text(size=28, color=INK), l10n("ids_home_speedup_title")]),
        node("Text", [inset(24, 124, 24, 172), text(size=20, color=INK_2, wrap=True), l10n("ids_home_speedup_text")]),
        close_button(n),
        node("Video", [bottom_band(92, 64, 24, 24), image(FROST, 10), {"type": "Button", "onClick": [binding(n, "VideoSpeedup")]}], [
            node("Icon", [rect((0, 0), (0, 1), (12, 0), (56, 0)), text("\U0001F3AC", 28)]),
            node("Label", [inset(60, 0, 12, 0), text(size=20, color="#FFFFFF", align="left"), l10n("ids_home_speedup_video")])]),
        node("Coins", [bottom_band(20, 64, 24, 24), image(LANTERN, 10), {"type": "Button", "onClick": [binding(n, "CoinSpeedup")]}], [
            node("Label", [inset(16, 0, 140, 0), text(size=20, color=INK, align="left"), l10n("ids_home_speedup_coins")]),
            node("Price", [rect((1, 0), (1, 1), (-132, 10), (-12, -10)), image(INK, 14)], [
                node("Icon", [rect((0, 0), (0, 1), (8, 0), (40, 0)), text(COIN, 22)]),
                node("Value", [inset(40, 0, 12, 0), text("0", 22, GOLD, align="right")])])]),
    ]
    return modal(n, {"type": "UISpeedup", "_animator": {"ref": n}, "_coinSpeedup": {"ref": n + "/Box/Coins"},
                     "_coinCnt": {"ref": n + "/Box/Coins/Price/Value"}, "_videoSpeedup": {"ref": n + "/Box/Video"}},
                 460, 400, body)


# ---- the dungeon entrance ----

def select_level():
    n = "selectLevel"
    s = n + "/Sheet"
    portals = []
    items = []
    for i in range(8):
        col, row = i % 2, i // 2
        x = 16 + col * 246
        y = 176 + row * 166
        path = "%s/Portal%d" % (s, i)
        portals.append(node("Portal%d" % i, [rect((0, 0), (0, 0), (x, y), (x + 230, y + 150)), image(PARCHMENT_EDGE, 12),
                                              {"type": "Button", "onClick": [binding(n, "Click", i)]}], [
            node("Open", [inset(2, 2, 2, 2), image(PARCHMENT, 10)], [
                node("Icon", [rect((0, 0), (0, 0), (12, 12), (84, 84)), text("\U0001F300", 56)]),
                node("State", [bottom_band(12, 28, 12, 12), text(size=16, color=LIFE, align="left"), l10n("ids_home_portal_open")])]),
            node("Closed", [inset(2, 2, 2, 2), image(SLATE_2, 10)], [
                node("Icon", [rect((0, 0), (0, 0), (12, 12), (84, 84)), text("\U0001F512", 44)]),
                node("State", [bottom_band(12, 28, 12, 12), text(size=16, color=TEXT_DIM, align="left"),
                               l10n("ids_home_portal_closed")])], active=False),
            node("Floor", [rect((1, 0), (1, 0), (-112, 16), (-12, 92)), image(INK, 14)], [
                node("Caption", [top_band(6, 22, 4, 4), text(size=14, color=TEXT_DIM), l10n("ids_home_floor")]),
                node("Level", [inset(4, 26, 4, 4), text("1", 32, LANTERN)])])]))
        items.append({"savePoint": "SavePoint%02d" % (i + 1), "enabled": {"ref": path + "/Open"},
                      "disabled": {"ref": path + "/Closed"}, "levelText": {"ref": path + "/Floor/Level"},
                      "button": {"ref": path}})
    top = node("Top", [band(72, 64, 16, 16), image(LANTERN, 10), {"type": "Button", "onClick": [binding(n, "Click", -1)]}], [
        node("Icon", [rect((0, 0), (0, 1), (12, 0), (60, 0)), text("\U0001F3D4\uFE0F", 30)]),
        node("Label", [inset(68, 0, 12, 0), text(size=22, color=INK, align="left"), l10n("ids_home_from_top")])])
    children = [top] + portals + [
        node("Hint", [bottom_band(12, 48, 16, 16), text(size=16, color=TEXT_DIM, wrap=True), l10n("ids_home_portal_hint")])]
    behaviour = {"type": "UISelectLevel", "_animator": {"ref": n}, "_levelItems": items}
    panel = sheet_panel(n, behaviour, "ids_home_entrance_title", children)
    return panel


# ---- the task board ----

def task_element(i, y):
    n = "tasks"
    path = "%s/Sheet/Task%d" % (n, i)
    stars = [node("Star%d" % k, [rect((0, 0), (0, 0), (16 + k * 26, 44), (40 + k * 26, 68)), text(STAR, 20)]) for k in range(3)]
    unstars = [node("NoStar%d" % k, [rect((0, 0), (0, 0), (16 + k * 26, 44), (40 + k * 26, 68)), text(NO_STAR, 22, INK_2)], active=False)
               for k in range(3)]
    return node("Task%d" % i, [band(y, 224, 16, 16), image(PARCHMENT_EDGE, 12),
                               {"type": "UITaskElement", "_index": i, "tTaskType": {"ref": path + "/Kind"},
                                "rTargetPic": {"ref": path + "/Target/Pic"}, "tTargetName": {"ref": path + "/Target/Name"},
                                "tTargetCount": {"ref": path + "/Target/Count"},
                                "rRewardShards": {"ref": path + "/Reward/Shard"}, "gRewardCoin": {"ref": path + "/Reward/Coin"},
                                "tRewardCount": {"ref": path + "/Reward/Count"},
                                "gStars": [{"ref": "%s/Star%d" % (path, k)} for k in range(3)],
                                "gUnStars": [{"ref": "%s/NoStar%d" % (path, k)} for k in range(3)],
                                "tDes": {"ref": path + "/Desc"}, "rShardPic": {"ref": path + "/Go/Shard"},
                                "tShardCount": {"ref": path + "/Go/Count"}, "gSealPic": {"ref": path + "/Seal"},
                                "bGobtn": {"ref": path + "/Go"}}], [
        node("Face", [inset(2, 2, 2, 2), image(PARCHMENT, 10)]),
        node("Kind", [band(12, 32, 16, 200), text(size=22, color=INK, align="left")]),
    ] + stars + unstars + [
        node("Target", [rect((0, 0), (1, 0), (16, 76), (-200, 132))], [
            node("Pic", [rect((0, 0), (0, 1), (0, 0), (56, 0)), picture()]),
            node("Name", [inset(64, 0, 48, 0), text(size=18, color=INK, align="left", wrap=True)]),
            node("Count", [rect((1, 0), (1, 1), (-44, 0), (0, 0)), text("x1", 20, INK, align="right")])]),
        node("Desc", [rect((0, 0), (1, 0), (16, 140), (-200, 212)), text(size=16, color=INK_2, align="left", valign="top", wrap=True)]),
        node("RewardCaption", [rect((1, 0), (1, 0), (-184, 12), (-16, 36)), text(size=16, color=INK_2, align="right"), l10n("ids_home_reward")]),
        node("Reward", [rect((1, 0), (1, 0), (-184, 40), (-16, 84))], [
            node("Coin", [rect((1, 0), (1, 1), (-44, 0), (0, 0)), text(COIN, 30)]),
            node("Shard", [rect((1, 0), (1, 1), (-44, 4), (0, -4)), picture()], active=False),
            node("Count", [inset(0, 0, 48, 0), text("0", 28, INK, align="right")])]),
        node("Go", [rect((1, 1), (1, 1), (-184, -76), (-16, -16)), image(LANTERN, 10),
                    {"type": "Button", "onClick": [binding(path, "GoBtnClick", i)]}], [
            node("Label", [inset(12, 0, 80, 0), text(size=22, color=INK, align="left"), l10n("ids_home_go")]),
            node("Count", [rect((1, 0), (1, 1), (-76, 0), (-44, 0)), text("1", 22, INK, align="right")]),
            node("Shard", [rect((1, 0), (1, 1), (-40, 14), (-8, -14)), picture()])]),
        node("Seal", [rect((1, 0), (1, 0), (-184, 88), (-16, 124), raycast="ignore")], [
            node("Back", [inset(0, 0, 0, 0), image(LIFE, 18)]),
            node("Label", [inset(8, 0, 8, 0), text(size=18, color=TEXT_ON_DARK), l10n("ids_home_task_done")])], active=False),
    ])


def tasks():
    n = "tasks"
    s = n + "/Sheet"
    children = [
        node("Shards", [rect((1, 0), (1, 0), (-196, 20), (-72, 52)), image(SLATE_2, 16)], [
            node("Icon", [rect((0, 0), (0, 1), (8, 0), (36, 0)), text(SHARD, 18)]),
            node("Value", [inset(40, 0, 12, 0), text("0", 18, TEXT_ON_DARK, align="right")])]),
        node("Renew", [band(68, 32, 16, 16)], [
            node("Caption", [inset(0, 0, 120, 0), text(size=18, color=TEXT_DIM, align="left"), l10n("ids_home_renew")]),
            node("Time", [rect((1, 0), (1, 1), (-120, 0), (0, 0)), text("00:00:00", 20, GOLD, align="right")])]),
    ] + [task_element(i, 112 + i * 236) for i in range(3)]
    behaviour = {"type": "UITasks", "_animator": {"ref": n}, "shards": [{"ref": s + "/Shards/Value"}],
                 "taskElement": [{"ref": "%s/Task%d" % (s, i)} for i in range(3)], "refreTime": {"ref": s + "/Renew/Time"}}
    return sheet_panel(n, behaviour, "ids_home_tasks_title", children)


# ---- the task result ----

def taskresult():
    n = "taskresult"
    b = n + "/Box"
    body = [
        node("Succ", [top_band(20, 96)], [
            node("Emoji", [top_band(0, 56), text("\U0001F3C6", 48)]),
            node("Text", [top_band(56, 40), text(size=28, color="#5EDB4D"), l10n("ids_home_task_won")])], active=False),
        node("Fail", [top_band(20, 96)], [
            node("Emoji", [top_band(0, 56), text("\U0001F56F\uFE0F", 48)]),
            node("Text", [top_band(56, 40), text(size=28, color="#E8766B"), l10n("ids_home_task_lost")])], active=False),
        node("Stars", [top_band(0, 120, 0, 0), {"type": "ParticleBurst", "count": 24, "shape": "glyph", "glyph": STAR,
                                                 "size": 20, "emitOnEnable": True}], active=False),
        node("Target", [band(132, 72, 40, 40), image(SLATE_2, 12)], [
            node("Pic", [rect((0, 0), (0, 1), (12, 8), (68, -8)), picture()]),
            node("Name", [inset(80, 0, 120, 0), text(size=20, color=TEXT_ON_DARK, align="left")]),
            node("Count", [rect((1, 0), (1, 1), (-116, 0), (-12, 0)), text("0/0", 24, TEXT_ON_DARK, align="right")])]),
        node("RewardCaption", [band(220, 28, 40, 40), text(size=18, color=TEXT_DIM), l10n("ids_home_reward")]),
        node("Reward", [band(252, 56, 140, 140), image(SLATE_2, 28)], [
            node("Coin", [rect((0, 0), (0, 1), (16, 0), (64, 0)), text(COIN, 32)]),
            node("Shard", [rect((0, 0), (0, 1), (20, 8), (60, -8)), picture()], active=False),
            node("Count", [inset(68, 0, 20, 0), text("0", 30, GOLD, align="right")])]),
        primary_button("Ok", "ids_home_back_home", bottom_band(20, 64, 100, 100), [binding(n, "Close")]),
    ]
    panel = modal(n, {"type": "UITasksResult", "_animator": {"ref": n}, "targetPic": {"ref": b + "/Target/Pic"},
                      "targetName": {"ref": b + "/Target/Name"}, "targetCount": {"ref": b + "/Target/Count"},
                      "succ": {"ref": b + "/Succ"}, "fail": {"ref": b + "/Fail"}, "starParticle": {"ref": b + "/Stars"},
                      "rewardCoin": {"ref": b + "/Reward/Coin"}, "rewardShards": {"ref": b + "/Reward/Shard"},
                      "rewardCount": {"ref": b + "/Reward/Count"}},
                  460, 420, body)
    # The result is read on slate, so the green and red figures keep their contrast.
    box = panel["children"][0]
    for part in box["children"]:
        if part["name"] == "Border":
            part["components"][1] = image(SLATE_EDGE, 12)
        elif part["name"] == "Fill":
            part["components"][1] = image(SLATE, 10)
    return panel


def main():
    os.makedirs(OUT, exist_ok=True)
    for panel in (home(), playerinfo(), banner(), artifactset(), select_artifact(), heroes(),
                  dialog_speedup(), select_level(), tasks(), taskresult()):
        write(decorate(panel))


if __name__ == "__main__":
    main()
