#!/usr/bin/env python3
"""The dungeon screen's widgets as template nodes, for the panels that place them, and the templates of
the pools their pop-ups come from.

Every function returns one node (or a list where said). References inside a node are paths from the panel's
root, so each function takes `parent`: the path of the node it will be placed under ("dungeon/TopBar").
Sizes follow docs/STYLE.md: 48 px touch targets at least, tabular figures (the face's digits are all one
width), number pop-ups that rise 40 px and fade over 700 ms, icons that fly in 400 ms.

Run from the repository root: python3 content/authoring/panels_widgets.py
It writes the pool templates (content/ui_prefabs/Effects/) and the review panel content/ui/hudwidgets.json.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from panels import *  # noqa: E402,F401,F403

EFFECTS = os.path.join(os.path.dirname(__file__), "..", "ui_prefabs", "Effects")

# Pool lookup names; the base scene's pools load these templates from "ui_prefabs".
NUMBER_POOL = "numberChange"
NOTICE_POOL = "infoEffect"
NOTICE_GAP = 0.6  # seconds between the notices of a burst: they rise a chip's height in that time

LIFE_ON_DARK = "#5DBB63"
DANGER_ON_DARK = "#D9483B"
NOTICE_FILL = "#13161DE0"  # night at 88 %, under the red and green of the notices

# The notice icons of the numbers aimed at a slot, by the record's image index: HP, defence, attack,
# coins, light (sprite names of the icon archives).
STAT_SPRITES = ["buff:Restore", "buff:DefInc", "buff:AtkInc", "item:it_gold_pouch", "item:it_torch"]


def at(parent, name):
    return parent + "/" + name if parent else name


def ref(path):
    return {"ref": path}


def placed(placement, default):
    return placement if placement is not None else default


# ---- the pool templates ----

def number_change_template():
    """A signed number that rises 40 px and fades over 700 ms: green up, red down."""
    n = NUMBER_POOL

    def state(colour):
        return {"duration": 0.7, "curve": "easeOut", "tracks": [
            {"property": "position", "target": "Label", "from": [0, -16], "to": [0, -56]},
            {"property": "alpha", "keys": [[0, 1], [0.55, 1], [1, 0]]},
            {"property": "color", "target": "Label", "from": colour, "to": colour}]}
    return node(n, [centered(120, 36), {"type": "CanvasGroup"},
                    {"type": "Animator", "states": {"go_up_effect": state(LIFE_ON_DARK + "FF"),
                                                    "go_down_effect": state(DANGER_ON_DARK + "FF")}},
                    {"type": "UINumberChangeEffect", "anim": ref(n), "text": ref(n + "/Label")}],
                [node("Label", [inset(0, 0, 0, 0), text("", 24, LIFE_ON_DARK, fit=False)])])


def info_effect_template():
    """A one-line notice chip (icon, text, extra text) that pops in and rises 60 px a second for 1.5 s,
    fading at the end. Lists space a burst's notices 0.6 s apart: 36 px, a chip's height."""
    n = NOTICE_POOL
    return node(n, [centered(260, 34), {"type": "CanvasGroup"},
                    {"type": "Animator", "states": {"start": {"duration": 1.5, "tracks": [
                        {"property": "position", "target": "Chip", "from": [0, 0], "to": [0, -90]},
                        {"property": "scale", "target": "Chip", "keys": [[0, 0.8], [0.08, 1.05], [0.15, 1]]},
                        {"property": "alpha", "keys": [[0, 0], [0.06, 1], [0.7, 1], [1, 0]]}]}}},
                    {"type": "UIInfoEffect", "_animator": ref(n), "_text": ref(n + "/Chip/Text"),
                     "_extra": ref(n + "/Chip/Extra"), "_image": ref(n + "/Chip/Icon"),
                     "_rawImage": ref(n + "/Chip/Picture")}],
                [node("Chip", [inset(0, 0, 0, 0), image(NOTICE_FILL, 12)], [
                    node("Icon", [rect((0, 0.5), (0, 0.5), (6, -12), (30, 12)), image("#FFFFFFFF", preserveAspect=True)]),
                    node("Picture", [rect((0, 0.5), (0, 0.5), (6, -12), (30, 12)), {"type": "RawImage"}]),
                    node("Text", [rect((0, 0), (0.75, 1), (36, 0), (0, 0)), text("", 20, TEXT_ON_DARK, "left")]),
                    node("Extra", [rect((0.75, 0), (1, 1), (4, 0), (-8, 0)), text("", 14, TEXT_DIM, "right")])])])


def write_effect(template):
    os.makedirs(EFFECTS, exist_ok=True)
    with open(os.path.join(EFFECTS, template["name"] + ".json"), "w", encoding="utf-8") as f:
        f.write(dump(template) + "\n")


# ---- the widgets ----

def slider_bar(name, parent, placement=None, fill=LANTERN, emoji="", update_time=0.08):
    """A gauge with its number (UISliderAnimation): an optional emoji, the bar, the number right of it.
    The light bar is lantern, the HP bar danger red."""
    p = at(parent, name)
    bar_left = 32 if emoji else 0
    children = []
    if emoji:
        children.append(node("Emoji", [rect((0, 0), (0, 1), (0, 0), (28, 0)), text(emoji, 22)]))
    children += [
        node("Bar", [inset(bar_left, 6, 56, 6), {"type": "Slider", "maxValue": 1, "value": 1, "interactable": False,
                                                   "fillRect": ref(p + "/Bar/Fill")}], [
            node("Back", [inset(0, 0, 0, 0), image(SLATE_2, 8)]),
            node("Fill", [rect((0, 0), (1, 1), (0, 0), (0, 0)), image(fill, 8)])]),
        node("Value", [rect((1, 0), (1, 1), (-52, 0), (0, 0)), text("0", 20, TEXT_ON_DARK, "right")])]
    return node(name, [placed(placement, centered(220, 28)),
                       {"type": "UISliderAnimation", "slider": ref(p + "/Bar"), "text": ref(p + "/Value"),
                        "updateTime": update_time}], children)


def number_chart(name, parent, placement=None, emoji="", colour=TEXT_ON_DARK, size=20, anim_parent=None):
    """A number that throws a floating +n / -n for each change (UINumberChart): an optional emoji, then
    the number. `anim_parent` is where the pop-ups fly (the number itself when none)."""
    p = at(parent, name)
    left = 30 if emoji else 0
    children = []
    if emoji:
        children.append(node("Emoji", [rect((0, 0), (0, 1), (0, 0), (28, 0)), text(emoji, size)]))
    children.append(node("Value", [inset(left, 0, 0, 0), text("0", size, colour, "left")]))
    chart = {"type": "UINumberChart", "output": ref(p + "/Value"), "delay": 0, "timeCollisionDelay": 0.25}
    if anim_parent:
        chart["animParent"] = ref(anim_parent)
    return node(name, [placed(placement, centered(96, 32)), chart], children)


def coin_chart(parent, placement=None, anim_parent=None):
    """The run's coins, in gold."""
    return number_chart("Coins", parent, placement, "\U0001FA99", GOLD, 22, anim_parent)


def inventory_flyers(i, layer):
    """The two flying icons of slot `i` (gain and loss), to put under `layer`, a full-screen node above
    the slots (so an icon flies over everything). Use with inventory_slot(i, ..., fly_layer=layer)."""
    return [node("Fly%d%s" % (i, kind), [centered(52, 52)], [
        node("Icon", [inset(0, 0, 0, 0), image("#FFFFFFFF", preserveAspect=True)])], active=False)
        for kind in ("Get", "Lose")]


def inventory_slot(i, parent, placement=None, fly_layer=None, lose_end=None, on_click=None, notices=None):
    """Inventory slot `i` (UIInventorySlot), 72x72: the item's icon, its "x3" count, the numbers aimed at
    it floating up from it. Flying icons live in `fly_layer` (see inventory_flyers) or, without one,
    inside the slot. Lost items fly to `lose_end` (a path), or 120 px up from the slot. `on_click` is a
    list of bindings for the slot's button (the item detail box)."""
    name = "Slot%d" % i
    p = at(parent, name)
    flyers = inventory_flyers(i, p) if fly_layer is None else []
    fly = p if fly_layer is None else fly_layer
    notice_parent = notices or p + "/Notices"

    def flight(kind, duration, bend):
        return {"type": "UIInventoryItemAnim", "_duration": duration, "_crossVec": [0, 0, 1],
                "_crossVelocity": [[0, 0], [0.5, bend], [1, 0]],
                "_transform": ref("%s/Fly%d%s" % (fly, i, kind)), "_icon": ref("%s/Fly%d%s/Icon" % (fly, i, kind))}
    children = [
        node("Frame", [inset(0, 0, 0, 0), image(SLATE_EDGE, 10)]),
        node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 8)]),
        node("Icon", [inset(10, 10, 10, 10), image("#FFFFFFFF", preserveAspect=True)], active=False),
        node("Count", [rect((0, 1), (1, 1), (4, -24), (-6, -2)), text("", 16, TEXT_ON_DARK, "right")],
             active=False),
        node("Get", [flight("Get", 0.4, 60)]),
        node("Lose", [flight("Lose", 0.4, -40)]),
        node("LoseEnd", [rect((0.5, 0), (0.5, 0), (-4, -124), (4, -116))]),
        node("Notices", [rect((0.5, 0), (0.5, 0), (-1, -8), (1, -6))]),
    ] + flyers
    slot = {"type": "UIInventorySlot", "inventorySlot": i, "icon": ref(p + "/Icon"), "cnt": ref(p + "/Count"),
            "getItemEffect": ref(p + "/Get"), "loseItemEffect": ref(p + "/Lose"), "effectList": ref(p + "/Notices"),
            "sprites": STAT_SPRITES, "loseItemEnd": ref(lose_end or p + "/LoseEnd")}
    components = [placed(placement, centered(72, 72)), {"type": "Button", "onClick": on_click or []}, slot]
    children[7]["components"].append({"type": "UIInfoEffectList", "delay": 0, "timeCollisionDelay": NOTICE_GAP,
                                      "animParent": ref(notice_parent), "effectPrefabName": NOTICE_POOL})
    return node(name, components, children)


def inventory_grid(parent, placement, fly_layer=None, on_click=None):
    """The twelve slots in two rows of six (72 px, 8 px apart). `on_click(i)` gives slot i's bindings."""
    p = at(parent, "Inventory")
    slots = [inventory_slot(i, p, rect((0, 0), (0, 0), ((i % 6) * 80, (i // 6) * 80), ((i % 6) * 80 + 72, (i // 6) * 80 + 72)),
                            fly_layer, on_click=on_click(i) if on_click else None) for i in range(12)]
    return node("Inventory", [placement], slots)


def buff_icon(buff_type, parent, placement=None, fading_count=1):
    """The icon of one buff type (UIBuffDisplay), 40x40, hidden until its count is above 0; it blinks
    (alpha 1 to 0.25 and back, 0.8 s) once the count is at `fading_count` or below."""
    name = "Buff" + buff_type
    p = at(parent, name)
    return node(name, [placed(placement, centered(40, 40)),
                       {"type": "UIBuffDisplay", "_image": ref(p + "/Icon"), "_fadingCount": fading_count,
                        "_fadingAnim": [[0, 1], [0.4, 0.25], [0.8, 1]]}],
                [node("Back", [inset(0, 0, 0, 0), image(SLATE_2, 8)]),
                 node("Icon", [inset(4, 4, 4, 4), image("#FFFFFFFF", sprite="buff:" + buff_type, preserveAspect=True)])],
                active=False)


def info_list(name, parent, placement=None):
    """A queue of floating notices (UIInfoEffectList): they rise from this node's centre, 0.6 s apart."""
    p = at(parent, name)
    return node(name, [placed(placement, centered(200, 44)),
                       {"type": "UIInfoEffectList", "delay": 0, "timeCollisionDelay": NOTICE_GAP, "animParent": ref(p),
                        "effectPrefabName": NOTICE_POOL}])


def type_writer(name, parent, placement=None):
    """The hero's speech bubble: parchment with a tail, an Animator with "dialog_start" (pops in) and
    "dialog_end" (holds 1.5 s, then fades), and its text typed by a UITextTypeWriter at "Bubble/Text"."""
    p = at(parent, name)
    return node(name, [placed(placement, centered(300, 88)), {"type": "CanvasGroup"},
                       {"type": "Animator", "states": {
                           "dialog_start": {"duration": 0.18, "curve": "easeOut", "tracks": [
                               {"property": "alpha", "from": 0, "to": 1},
                               {"property": "scale", "target": "Bubble", "from": 0.9, "to": 1}]},
                           "dialog_end": {"duration": 1.8, "tracks": [
                               {"property": "alpha", "keys": [[0, 1], [0.85, 1], [1, 0]]}]}}}], [
        node("Bubble", [inset(0, 0, 0, 0)], [
            node("Border", [inset(0, 0, 0, 12), image(PARCHMENT_EDGE, 12)]),
            node("Fill", [inset(2, 2, 2, 14), image(PARCHMENT, 10)]),
            node("Tail", [rect((0, 1), (0, 1), (28, -14), (44, 0)), text("\u25bc", 16, PARCHMENT_EDGE)]),
            node("Text", [inset(14, 8, 14, 20), text("", 18, INK, "left", "middle"),
                          {"type": "UITextTypeWriter", "delay": 0.1, "letterPerSec": 0.03, "autoStart": False}])])])


def player_effect(name, parent, placement=None, tint=DANGER_ON_DARK, peak=0.7, burst=None):
    """A flash over the hero's portrait (UIPlayerEffect): the portrait's picture tinted `tint`, its alpha
    up to `peak` in 80 ms and back to 0 by 400 ms; `burst` (a glyph) adds a small particle burst."""
    p = at(parent, name)
    components = [placed(placement, inset(0, 0, 0, 0)), {"type": "RawImage", "color": tint + "00"},
                  {"type": "UIPlayerEffect", "img": ref(p), "alphaAnim": [[0, 0], [0.08, peak], [0.4, 0]],
                   "maskStart": [0, 0], "maskEnd": [0, 0]}]
    children = None
    if burst:
        components[2]["particle"] = ref(p + "/Burst")
        children = [node("Burst", [inset(0, 0, 0, 0), {"type": "ParticleBurst", "count": 8, "shape": "glyph",
                                                        "glyph": burst, "size": 18, "speed": [60, 140],
                                                        "gravity": 200, "lifetime": [0.3, 0.5]}])]
    return node(name, components, children)


def skill_icon_element():
    """A list element showing one skill's icon (UISkillIcon), 48x48."""
    return node("Skill", [{"type": "RectTransform", "size": [48, 48]}, image(SLATE_2, 8), {"type": "UIListElement"}], [
        node("Icon", [inset(4, 4, 4, 4), image("#FFFFFFFF", preserveAspect=True)])])


# ---- the review panel ----

REVIEW_BUFFS = ["Haunted", "Panic", "Bleeding", "AtkInc"]


def hud_widgets():
    """Every widget once, on a slate sheet, for the review shots: a script opens it and the game plays a
    few changes into it."""
    n = "hudwidgets"
    sheet = n + "/Sheet"
    fly = sheet + "/Fly"

    def caption(name, key, top):
        return node(name, [band(top, 24, 16, 16), text(size=16, color=TEXT_DIM, align="left"), l10n(key)])
    buffs = node("Buffs", [band(236, 40, 16, 16)],
                 [buff_icon(t, sheet + "/Buffs", rect((0, 0), (0, 0), (k * 48, 0), (k * 48 + 40, 40)), 2)
                  for k, t in enumerate(REVIEW_BUFFS)])
    portrait = node("Portrait", [rect((1, 0), (1, 0), (-112, 72), (-16, 168)), image(SLATE_2, 12)], [
        node("Hero", [inset(6, 6, 6, 6), text("\U0001F477", 56)]),
        player_effect("Hit", sheet + "/Portrait", inset(0, 0, 0, 0), burst="\u2728")])
    children = [
        node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(SLATE, 10)]),
        node("Title", [band(16, 40, 16, 64), text(size=28, color=TEXT_ON_DARK, align="left"), l10n("ids_hud_widgets_title")]),
        close_button(n, TEXT_ON_DARK),
        caption("BarsCaption", "ids_hud_widgets_bars", 64),
        slider_bar("Hp", sheet, band(92, 28, 16, 136), DANGER_ON_DARK, "\u2764\uFE0F"),
        slider_bar("Light", sheet, band(128, 28, 16, 136), LANTERN, "\U0001F56F\uFE0F"),
        coin_chart(sheet, rect((0, 0), (0, 0), (16, 164), (136, 196))),
        portrait,
        caption("BuffsCaption", "ids_hud_widgets_buffs", 208),
        buffs,
        caption("NoticesCaption", "ids_hud_widgets_notices", 288),
        info_list("Notices", sheet, rect((0.5, 0), (0.5, 0), (-130, 392), (130, 426))),
        type_writer("Speech", sheet, rect((0, 0), (1, 0), (16, 432), (-16, 520))),
        caption("PackCaption", "ids_hud_widgets_pack", 552),
        inventory_grid(sheet, rect((0.5, 0), (0.5, 0), (-236, 584), (236, 736)), fly),
        node("Fly", [inset(0, 0, 0, 0, raycast="ignore")],
             [f for i in range(12) for f in inventory_flyers(i, fly)]),
    ]
    return {"name": n, "components": [
        inset(0, 0, 0, 0), image(NIGHT), {"type": "CanvasGroup"}, motion("Sheet"),
        {"type": "UIWidgetsReview", "_animator": ref(n), "_hp": ref(sheet + "/Hp"), "_light": ref(sheet + "/Light"),
         "_coins": ref(sheet + "/Coins"), "_notices": ref(sheet + "/Notices"), "_speech": ref(sheet + "/Speech"),
         "_speechText": ref(sheet + "/Speech/Bubble/Text"), "_effect": ref(sheet + "/Portrait/Hit"),
         "_buffs": [ref(sheet + "/Buffs/Buff" + t) for t in REVIEW_BUFFS],
         "_slots": [ref(sheet + "/Inventory/Slot%d" % i) for i in range(12)], "_talkKey": "ids_talk_descend"}],
        "children": [node("Sheet", [inset(16, 24, 16, 24)], children)]}


def main():
    write_effect(number_change_template())
    write_effect(info_effect_template())
    write(hud_widgets())


if __name__ == "__main__":
    main()
