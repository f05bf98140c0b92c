#!/usr/bin/env python3
"""Writes the dungeon screen and its panels into content/ui/: the screen itself ("dungeon": the top bar with
the hero, HP and light, attack, defence, coins and buffs; the floor label and a task run's progress; the
free band the floor is fitted into; the bottom bar with gear, craft and leave, the pack and the small
attributes; the item detail, the hero's remark, the buff notices and the warnings), the room and hero
details, the result panels and the quit dialog.

Run from the repository root: python3 content/authoring/panels_hud.py
"""
from panels import *  # noqa: F401,F403  (the shared parts and colours)
from panels import modal as panels_modal
import panels_craft as craft
import panels_widgets as widgets
from panels_tutorial import decorate

SCREEN = "dungeon"
DANGER_BRIGHT = "#D9483B"
LIFE_BRIGHT = "#5DBB63"
TOP = 164          # the top bar's height
STRIP = 32         # the floor label's band under it
BOTTOM = 236       # the bottom bar's height
BAR_TOP = 960 - BOTTOM

BUFFS = [("Haunted", "buff_haunted"), ("Fatigue", "buff_fatigue"), ("Panic", "buff_panic"),
         ("GoldDigger", "buff_goldDigger"), ("Restore", "buff_restore"), ("Leech", "buff_leech"),
         ("Bleeding", "buff_bleeding"), ("HpInc", "buff_hpinc"), ("HpDec", "buff_hpdec"),
         ("AtkInc", "buff_atkinc"), ("AtkDec", "buff_atkdec"), ("DefInc", "buff_definc"),
         ("DefDec", "buff_defdec")]
# The emoji of each hero's portrait, by hero id.
HEROES = ["\U0001F9DD", "\U0001F9D4"]
# Screen effects over the portrait: buffs gained and the moves that strike the hero.
EFFECTS = [("fx_haunt", "\U0001F47B"), ("fx_tired", "\U0001F4A4"), ("fx_gas", "\U0001F32B\uFE0F"),
           ("fx_panic", "\u2757"), ("fx_gold", "\u2728"), ("fx_heal", "\U0001F49A"),
           ("fx_buff_up", "\u2B06\uFE0F"), ("fx_buff_down", "\u2B07\uFE0F"), ("fx_bite", "\U0001F9B7"),
           ("fx_boom", "\U0001F4A5"), ("fx_claw", "\U0001F43E"), ("fx_curse", "\U0001F52E"),
           ("fx_dash", "\U0001F4A8"), ("fx_drain", "\U0001FA78"), ("fx_grab", "\u270B"),
           ("fx_rust", "\U0001F9A0"), ("fx_slam", "\U0001F4A2"), ("fx_slash", "\u2694\uFE0F")]
# What an empty equipment slot shows, faintly: main hand, off hand, armour, trinket.
GEAR_HINTS = ["\U0001F5E1\uFE0F", "\U0001F6E1\uFE0F", "\U0001F455", "\U0001F48D"]
ATTRIBUTES = [("Strength", "playerStrength", "\U0001F4AA"), ("Endurance", "playerEndurance", "\u2764\uFE0F\u200D\U0001F525"),
              ("Agile", "playerAgile", "\U0001F3C3"), ("Luck", "playerLuck", "\U0001F340")]
SKILLS = [("Alchemy", "alchemy", "\u2697\uFE0F"), ("Blacksmith", "blacksmith", "\U0001F528"),
          ("Survival", "survival", "\U0001F3D5\uFE0F")]


def at(x, y, w, h, **extra):
    """A fixed rectangle from the parent's top-left corner."""
    return rect((0, 0), (0, 0), (x, y), (x + w, y + h), **extra)


def ignore(r):
    r["raycast"] = "ignore"
    return r


def tap(target, message, argument=None, root=SCREEN, sound="ButtonPress"):
    """A button's bindings: its action, and its sound through the panel's SfxTrigger."""
    return [binding(target, message, argument), binding(root, "Play", sound)]


SOUND = {"type": "SfxTrigger"}


def ref(path):
    return {"ref": SCREEN + "/" + path}


def emoji(name, glyph, placement, size=24):
    return node(name, [placement, text(glyph, size)])


def gauge(name, glyph, fill, y, anim=None):
    """An icon, a counting bar and its number on one row of the top bar; `anim` moves the icon."""
    bar = widgets.slider_bar(name, SCREEN + "/TopBar", at(116, y, 408, 26), fill, glyph)
    # A gauge nobody drags: pointers pass through it, and it keeps its full colour.
    def still(n):
        for c in n["components"]:
            if c["type"] == "Slider":
                c["interactable"] = True
            if c["type"] == "RectTransform":
                c["raycast"] = "ignore"
        for child in n.get("children", []):
            still(child)
    still(bar["children"][1])
    if anim:
        bar["children"][0]["components"] += [{"type": "CanvasGroup"}, anim]
    return bar


def torch_motion():
    """The torch beside the light bar: it shrinks as light is spent, flares when relit, dims when out."""
    return {"type": "Animator", "states": {
        "torch_dec": {"duration": 0.3, "tracks": [{"property": "scale", "keys": [[0, 1], [0.4, 0.82], [1, 1]]},
                                                  {"property": "alpha", "from": 1, "to": 1}]},
        "torch_down": {"duration": 0.4, "curve": "easeOut", "tracks": [
            {"property": "scale", "from": 1, "to": 0.8}, {"property": "alpha", "from": 1, "to": 0.35}]},
        "torch_burn": {"duration": 0.5, "curve": "easeOut", "tracks": [
            {"property": "scale", "keys": [[0, 0.6], [0.5, 1.45], [1, 1]]}, {"property": "alpha", "from": 0.35, "to": 1}]},
        "torch_inc": {"duration": 0.3, "tracks": [{"property": "scale", "keys": [[0, 1], [0.4, 1.25], [1, 1]]},
                                                  {"property": "alpha", "from": 1, "to": 1}]}}}


def stat(name, glyph, x, colour, width=84):
    return node(name, [at(x, 94, width, 28)], [
        node("Icon", [at(0, 0, 28, 28), text(glyph, 22)]),
        node("Value", [inset(32, 0, 0, 0), text("0", 22, colour, align="left")])])


def hero_prefab(glyph):
    """The hero's portrait: the emoji, moving with the hero's battle moves."""
    lunge = {"duration": 0.3, "tracks": [{"property": "position", "keys": [[0, [0, 0]], [0.4, [10, -10]], [1, [0, 0]]]},
                                         {"property": "scale", "keys": [[0, 1], [0.4, 1.15], [1, 1]]}]}
    shake = {"duration": 0.35, "tracks": [{"property": "position", "keys": [
        [0, [0, 0]], [0.2, [-6, 0]], [0.4, [6, 0]], [0.6, [-4, 0]], [0.8, [4, 0]], [1, [0, 0]]]}]}
    shrink = {"duration": 0.4, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 0.85], [1, 1]]}]}
    states = {"attack": lunge, "bite": lunge, "claw": lunge, "slam": lunge, "burst": lunge, "ambush": lunge,
              "cast": shrink, "drain": shrink, "steal": lunge, "hurt": shake, "cursed": shake, "robbed": shake}
    return node("Hero", [inset(0, 0, 0, 0), text(glyph, 60), {"type": "Animator", "states": states}])


GOOD_EFFECTS = {"fx_gold": GOLD, "fx_heal": LIFE_BRIGHT, "fx_buff_up": LIFE_BRIGHT}


def effect(name, glyph):
    """A flash over the portrait with a burst of the effect's glyph: gold or green for what helps, red
    for what hurts."""
    return widgets.player_effect(name, SCREEN + "/TopBar/Portrait/Effects", ignore(inset(0, 0, 0, 0)),
                                 GOOD_EFFECTS.get(name, DANGER_BRIGHT), 0.6, glyph)


def top_bar():
    portrait = node("Portrait", [at(16, 28, 88, 88), image(LANTERN_EDGE, 16),
                                 {"type": "Button", "onClick": tap(SCREEN, "ShowHeroDetail")}], [
        node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 14)]),
        node("Root", [inset(0, 0, 0, 0)]),
        node("Effects", [ignore(inset(0, 0, 0, 0))], [effect(n, g) for n, g in EFFECTS])])
    buffs = node("Buffs", [at(16, 126, 508, 32), {"type": "HorizontalLayoutGroup", "spacing": 6}], [
        widgets.buff_icon(kind, SCREEN + "/TopBar/Buffs", {"type": "RectTransform", "size": [32, 32]}) for kind, _ in BUFFS])
    return node("TopBar", [rect((0, 0), (1, 0), (0, 0), (0, TOP)), image(SLATE)], [
        node("Edge", [rect((0, 1), (1, 1), (0, -2), (0, 0)), image(SLATE_EDGE)]),
        portrait,
        gauge("HP", "\u2764\uFE0F", DANGER_BRIGHT, 28),
        gauge("Light", "\U0001F525", LANTERN, 60, torch_motion()),
        stat("Atk", "\u2694\uFE0F", 116, TEXT_ON_DARK),
        stat("Def", "\U0001F6E1\uFE0F", 206, FROST),
        widgets.coin_chart(SCREEN + "/TopBar", at(296, 94, 120, 28)),
        buffs])


def floor_strip():
    task = lambda i, placement: node("Task%d" % i, [placement, image("#00000055", 10)], [
        node("Icon", [at(6, 2, 28, 28), image("#FFFFFF")]),
        node("Count", [inset(38, 0, 8, 0), text("0/0", 18, GOLD, align="left")])], active=False)
    return node("Strip", [rect((0, 0), (1, 0), (0, TOP), (0, TOP + STRIP)), image("#13161DCC")], [
        node("LevelName", [inset(16, 0, 140, 0), text("", 18, TEXT_ON_DARK, align="left"),
                           {"type": "UGUIL10nComp", "_key": "ids_hud_floor", "_autoRefresh": False}]),
        # Wide screens keep the task's progress at the right of the band, narrow ones under the top bar's
        # coins; both live in the band here, the narrow one a little shorter.
        task(0, rect((1, 0), (1, 1), (-132, 0), (-16, 0))),
        task(1, rect((1, 0), (1, 1), (-116, 0), (-16, 0)))])


def gear_slot(j):
    x = 16 + j * 72
    return node("Gear%d" % j, [at(x, 12, 64, 64), image(SLATE_EDGE, 12)], [
        node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 10)]),
        node("Hint", [ignore(inset(0, 0, 0, 0)), {"type": "CanvasGroup", "alpha": 0.3}, text(GEAR_HINTS[j], 30)]),
        node("Anchor", [inset(6, 6, 6, 6)], [node("Suit", [inset(0, 0, 0, 0), image("#FFFFFF")], active=False)]),
        node("Icon", [inset(6, 6, 6, 6), image("#FFFFFF")], active=False),
        durability(j)])


def durability(j):
    """The piece's durability in a small pill at the slot's corner, counting down as it wears."""
    chart = widgets.number_chart("Durability", SCREEN + "/BottomBar/PanelRight/Gear%d" % j,
                                 rect((1, 1), (1, 1), (-32, -20), (0, 0)), "", TEXT_ON_DARK, 14)
    chart["components"].insert(1, image(NIGHT, 8))
    chart["children"][0]["components"][0] = inset(4, 0, 2, 0)
    return chart


def pack_slot(i):
    row, col = divmod(i, 6)
    return widgets.inventory_slot(i, SCREEN + "/BottomBar/PanelRight", at(16 + col * 64, 92 + row * 64, 56, 56),
                                  SCREEN + "/Fly", on_click=tap(SCREEN + "/ItemDetail", "ShowItemDetail", i, sound="Click"))


def figures():
    """The four attributes and three skills, small, beside the pack; the hero panel tells them in full."""
    rows = []
    for i, (_, name, glyph) in enumerate(ATTRIBUTES):
        rows.append(node(name, [at(0, i * 30, 60, 28)], [
            node("Icon", [at(0, 2, 24, 24), text(glyph, 16)]),
            node("Value", [inset(26, 0, 0, 0), text("0", 16, TEXT_ON_DARK, align="left")])]))
    for i, (_, name, glyph) in enumerate(SKILLS):
        rows.append(node(name, [at(64, i * 30, 60, 28)], [
            node("Icon", [at(0, 2, 24, 24), text(glyph, 16)]),
            node("Value", [inset(26, 0, 0, 0), text("0", 16, TEXT_DIM, align="left")])]))
    return node("Figures", [at(404, 96, 124, 120)], rows)


def bottom_bar():
    craft = node("Craft", [at(392, 12, 64, 64), image(LANTERN, 12),
                           {"type": "Button", "onClick": tap(SCREEN, "OpenCraft")}], [
        node("Icon", [at(0, 4, 64, 36), text("\u2692\uFE0F", 28)]),
        node("Label", [at(2, 40, 60, 20), text(size=14, color=INK), l10n("ids_hud_craft")])])
    leave = node("Leave", [at(464, 12, 60, 64), image(TEXT_DIM, 12),
                           {"type": "Button", "onClick": tap(SCREEN, "OpenUI", "dialog_quit_now")}], [
        node("Face", [inset(2, 2, 2, 2), image(SLATE, 10)]),
        node("Icon", [at(0, 4, 60, 36), text("\U0001F6AA", 26)]),
        node("Label", [at(2, 40, 56, 20), text(size=14, color=TEXT_ON_DARK), l10n("ids_hud_leave")])])
    right = node("PanelRight", [inset(0, 0, 0, 0)],
                 [gear_slot(j) for j in range(4)] + [craft, leave] + [pack_slot(i) for i in range(12)] + [figures()])
    cancel = node("PanelCancel", [inset(0, 0, 0, 0)], [
        node("Icon", [at(16, 24, 64, 64), text("\U0001F3AF", 40)]),
        node("Text", [at(92, 16, 432, 80), text(size=20, color=TEXT_ON_DARK, align="left"), l10n("ids_hud_choose_target")]),
        secondary_button("Cancel", "ids_ui_cancel", at(140, 112, 260, 56), tap(SCREEN, "OnClickCancelProp"),
                         TEXT_ON_DARK, SLATE)], active=False)
    return node("BottomBar", [rect((0, 1), (1, 1), (0, -BOTTOM), (0, 0)), image(SLATE)], [
        node("Edge", [rect((0, 0), (1, 0), (0, 0), (0, 2)), image(SLATE_EDGE)]), right, cancel])


def item_detail():
    d = SCREEN + "/ItemDetail"
    return node("ItemDetail", [rect((0, 1), (1, 1), (16, -BOTTOM - 232), (-16, -BOTTOM - 8)),
                               {"type": "UIItemDetail", "icon": {"ref": d + "/Card/Icon"},
                                "itemname": {"ref": d + "/Card/Name"}, "desc": {"ref": d + "/Card/Desc"},
                                "useItemBtn": {"ref": d + "/Card/Use"}, "dropItemBtn": {"ref": d + "/Card/Drop"}}], [
        node("Card", [inset(0, 0, 0, 0)], shadow() + [
            node("Border", [inset(0, 0, 0, 0), image(PARCHMENT_EDGE, 12)]),
            node("Fill", [inset(2, 2, 2, 2), image(PARCHMENT, 10)]),
            node("Frame", [at(20, 20, 88, 88), image("#F5EDDC", 12)]),
            node("Icon", [at(28, 28, 72, 72), image("#FFFFFF")]),
            node("Name", [inset(124, 20, 64, 168), text(size=24, color=INK, align="left"), l10n("ids_hud_item")]),
            node("Desc", [inset(124, 60, 20, 80), text(size=18, color=INK_2, align="left", valign="top"), l10n("ids_hud_item")]),
            node("Close", [rect((1, 0), (1, 0), (-56, 8), (-8, 56)), image("#00000000"),
                           {"type": "Button", "onClick": tap(d, "Close")}],
                 [node("Label", [inset(0, 0, 0, 0), text("\u00d7", 32, INK)])]),
            secondary_button("Drop", "ids_hud_drop", bottom_band(16, 56, 20, 264), tap(d, "DropItem")),
            primary_button("Use", "ids_hud_use", bottom_band(16, 56, 264, 20), tap(d, "UseItem"))])])


def speech_bubble():
    """The hero's remark over the floor's lower edge; unseen, and letting taps through, until it speaks."""
    bubble = widgets.type_writer("MCDialog", SCREEN, rect((0, 1), (1, 1), (48, -BOTTOM - 104), (-48, -BOTTOM - 16)))
    bubble["components"][1] = {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}
    return bubble


def notice():
    """Where the notices of buffs gained and lost rise, under the floor label."""
    return widgets.info_list("BuffNotice", SCREEN, rect((0.5, 0), (0.5, 0), (-100, TOP + STRIP + 24), (100, TOP + STRIP + 68)))


def modal(name, behaviour, width, height, children, *extra):
    """The shared modal with more components on its root (its sounds)."""
    panel = panels_modal(name, behaviour, width, height, children)
    panel["components"] += list(extra)
    return panel


def vignette(name, colour):
    """Edges darkened in soft layers, each a little deeper in and fainter."""
    parts = []
    for i, (depth, alpha) in enumerate([(96, "0A"), (72, "0F"), (52, "14"), (34, "1C"), (18, "26"), (6, "33")]):
        c = colour + alpha
        parts += [node("T%d" % i, [ignore(rect((0, 0), (1, 0), (0, 0), (0, depth))), image(c)]),
                  node("B%d" % i, [ignore(rect((0, 1), (1, 1), (0, -depth), (0, 0))), image(c)]),
                  node("L%d" % i, [ignore(rect((0, 0), (0, 1), (0, depth), (depth, -depth))), image(c)]),
                  node("R%d" % i, [ignore(rect((1, 0), (1, 1), (-depth, depth), (0, -depth))), image(c)])]
    return node(name, [ignore(inset(0, 0, 0, 0)), {"type": "CanvasGroup", "alpha": 0}], parts)


def warnings():
    """Darkness at the edges while the torch is out, a red pulse while HP is low; both at once when both."""
    def pulse(target):
        return {"property": "alpha", "target": target, "keys": [[0, 0.45], [0.5, 1], [1, 0.45]]}

    def off(target):
        return {"property": "alpha", "target": target, "from": 0, "to": 0}
    states = {"calm": {"duration": 0.2, "tracks": [off("Dark"), off("Blood")]},
              "dark": {"duration": 1.6, "loop": True, "tracks": [pulse("Dark"), off("Blood")]},
              "blood": {"duration": 1.0, "loop": True, "tracks": [off("Dark"), pulse("Blood")]},
              "both": {"duration": 1.0, "loop": True, "tracks": [pulse("Dark"), pulse("Blood")]}}
    cases = [("calm", False, False), ("dark", True, False), ("blood", False, True), ("both", True, True)]
    transitions = [{"from": "any", "to": s, "when": {"LightWarning": l, "HPWarning": h}} for s, l, h in cases]
    return node("Warnings", [ignore(inset(0, 0, 0, 0)),
                             {"type": "Animator", "initial": "calm", "bools": {"LightWarning": False, "HPWarning": False},
                              "states": states, "transitions": transitions}],
                [vignette("Dark", "#000000"), vignette("Blood", "#D9483B")])


def craft_lists():
    """The bench cards' recipe lists (alchemy, smithing, survival), each on a sheet over the floor, shown by
    the card that opens it; its close button hides it."""
    names = [("alchemy", "\u2697\uFE0F"), ("blacksmith", "\U0001F528"), ("survival", "\U0001F3D5\uFE0F")]
    base = SCREEN + "/CraftLists"

    def bench(k, n, g):
        path = base + "/Bench_" + n
        return node("Bench_" + n, [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)], [
            node("Fill", [inset(2, 2, 2, 2), image(SLATE, 10)]),
            node("Icon", [at(16, 12, 40, 40), text(g, 28)]),
            node("Title", [inset(64, 12, 64, -52), text(size=24, color=TEXT_ON_DARK, align="left"),
                           l10n("ids_hud_bench_" + n)]),
            node("Close", [rect((1, 0), (1, 0), (-56, 4), (-8, 52)), image("#00000000"),
                           {"type": "Button", "onClick": tap(SCREEN, "HideCraftLists")}],
                 [node("Label", [inset(0, 0, 0, 0), text("\u00d7", 32, TEXT_ON_DARK)])]),
            node("Body", [inset(8, 60, 8, 8)], [craft.craft_list("List", k, path + "/Body")])], active=False)
    return node("CraftLists", [inset(16, TOP + STRIP + 8, 16, BOTTOM + 8)],
                [bench(k, n, g) for k, (n, g) in enumerate(names)])


def dungeon():
    inv = [ref("BottomBar/PanelRight/Slot%d" % i) for i in range(12)]
    fields = {
        "type": "UIDungeonController",
        "hpSlider": ref("TopBar/HP"), "lightSlider": ref("TopBar/Light"),
        "playerAtk": ref("TopBar/Atk/Value"), "playerDef": ref("TopBar/Def/Value"), "playerCoin": ref("TopBar/Coins"),
        "levelName": ref("Strip/LevelName"),
        "playerInventory": inv,
        "equipmentDurability": [ref("BottomBar/PanelRight/Gear%d/Durability" % j) for j in range(4)],
        "equipments": [ref("BottomBar/PanelRight/Gear%d/Icon" % j) for j in range(4)],
        "equipmentParents": [ref("BottomBar/PanelRight/Gear%d/Anchor" % j) for j in range(4)],
        "craftLists": [ref("CraftLists/Bench_" + n) for n in ("alchemy", "blacksmith", "survival")],
        "lightAnim": ref("TopBar/Light/Emoji"),
        "MCDialogAnim": ref("MCDialog"), "mcDialogContent": ref("MCDialog/Bubble/Text"),
        "buffEffectUI": ref("BuffNotice"),
        "_warningAnimator": ref("Warnings"),
        "heroPrefabs": [hero_prefab(g) for g in HEROES],
        "heroPotraitRoot": ref("TopBar/Portrait/Root"),
        "taskObj": [ref("Strip/Task0"), ref("Strip/Task1")],
        "taskImage": [ref("Strip/Task0/Icon"), ref("Strip/Task1/Icon")],
        "taskCount": [ref("Strip/Task0/Count"), ref("Strip/Task1/Count")],
        "panelRight": ref("BottomBar/PanelRight"), "panelCancel": ref("BottomBar/PanelCancel"),
        "itemDetail": ref("ItemDetail"),
        "playerEffects": [{"name": n, "effect": ref("TopBar/Portrait/Effects/" + n)} for n, _ in EFFECTS],
    }
    for _, name, _ in ATTRIBUTES + SKILLS:
        fields[name] = ref("BottomBar/PanelRight/Figures/%s/Value" % name)
    for kind, field in BUFFS:
        fields[field] = ref("TopBar/Buffs/Buff" + kind)
    # Its bars are laid out edge to edge on the reference width: on a narrower interface (a large
    # interface scale on a phone) the whole screen is drawn smaller rather than cut at the right.
    return {"name": SCREEN, "components": [inset(0, 0, 0, 0, minWidth=540), fields, SOUND], "children": [
        node("FloorArea", [ignore(inset(0, TOP + STRIP, 0, BOTTOM))]),
        warnings(),
        top_bar(), floor_strip(), bottom_bar(),
        speech_bubble(), notice(), item_detail(), craft_lists(),
        node("Fly", [ignore(inset(0, 0, 0, 0))], [f for i in range(12) for f in widgets.inventory_flyers(i, SCREEN + "/Fly")])]}


def room_detail():
    n = "roomDetail"
    return {"name": n, "components": [
        ignore(centered(320, 148)), {"type": "CanvasGroup"}, motion(),
        {"type": "UIRoomDetail", "_animator": {"ref": n}, "title": {"ref": n + "/Box/Title"},
         "desc": {"ref": n + "/Box/Desc"}, "offset": 24}],
        "children": [node("Box", [ignore(inset(0, 0, 0, 0))], shadow() + [
            node("Border", [ignore(inset(0, 0, 0, 0)), image(PARCHMENT_EDGE, 12)]),
            node("Fill", [ignore(inset(2, 2, 2, 2)), image(PARCHMENT, 10)]),
            node("Title", [ignore(top_band(14, 36)), text(size=24, color=INK, align="left"), l10n("ids_hud_room")]),
            node("Desc", [ignore(inset(16, 56, 16, 12)), text(size=18, color=INK_2, align="left", valign="top"),
                          l10n("ids_hud_room")])])]}


BUFF_LINES = [("Haunted", "\U0001F47B"), ("Fatigue", "\U0001F629"), ("Panic", "\U0001F631"),
              ("GoldDigger", "\U0001F911"), ("Restore", "\U0001F49A"), ("Leech", "\U0001F9DB"),
              ("Bleeding", "\U0001FA78"), ("HpInc", "\U0001F497"), ("HpDec", "\U0001F494"),
              ("AtkInc", "\U0001F5E1\uFE0F"), ("AtkDec", "\U0001F940"), ("DefInc", "\U0001F6E1\uFE0F"),
              ("DefDec", "\U0001F9CA")]


def character_detail():
    n = "characterDetail"
    box = n + "/Box"

    def line(kind, glyph, key=None):
        return node(kind, [{"type": "RectTransform", "size": [0, 36]}], [
            node("Icon", [at(0, 4, 28, 28), text(glyph, 20)]),
            node("Text", [inset(36, 0, 0, 0), text(size=18, color=INK, align="left"), l10n(key or "ids_hud_buff_" + kind.lower())])],
            active=False)
    level = [line(k, g) for k, g in BUFF_LINES[:5]]
    battle = [line(k, g) for k, g in BUFF_LINES[5:]]
    calm = line("NoBuffs", "\U0001F56F\uFE0F", "ids_hud_buffs_none")
    figures = []
    names = [("Strength", "ids_hud_fig_strength"), ("Endurance", "ids_hud_fig_endurance"), ("Agile", "ids_hud_fig_agile"),
             ("Luck", "ids_hud_fig_luck"), ("Alchemy", "ids_hud_fig_alchemy"), ("Blacksmith", "ids_hud_fig_blacksmith"),
             ("Survival", "ids_hud_fig_survival")]
    glyphs = {k: g for k, _, g in ATTRIBUTES + SKILLS}
    for i, (kind, key) in enumerate(names):
        col, row = (0, i) if i < 4 else (1, i - 4)
        figures.append(node(kind, [rect((col * 0.5, 0), (col * 0.5 + 0.5, 0), (0, row * 26), (-8, row * 26 + 26))], [
            node("Icon", [at(0, 2, 24, 24), text(glyphs[kind], 16)]),
            node("Name", [inset(28, 0, 40, 0), text(size=16, color=INK_2, align="left"), l10n(key)]),
            node("Value", [rect((1, 0), (1, 1), (-36, 0), (0, 0)), text("0", 18, INK, align="right")])]))
    body = [
        node("Portraits", [top_band(20, 64)], [node("Hero%d" % i, [inset(0, 0, 0, 0), text(g, 48)], active=False)
                                               for i, g in enumerate(HEROES)]),
        node("Title", [top_band(88, 40), text(size=28, color=INK), l10n("ids_hud_hero")]),
        node("Desc", [top_band(132, 64, 24, 24), text(size=18, color=INK_2, valign="top"), l10n("ids_hud_hero")]),
        node("Figures", [rect((0, 0), (1, 0), (24, 204), (-24, 308)), image("#F5EDDC", 10)], [
            node("Grid", [inset(12, 0, 4, 0)], figures)]),
        node("BuffsTitle", [top_band(320, 28, 24, 24), text(size=16, color=INK_2, align="left"),
                            l10n("ids_hud_buffs_now")]),
        node("Lines", [rect((0, 0), (1, 0), (24, 352), (-24, 352)),
                       {"type": "VerticalLayoutGroup", "spacing": 0, "fitContent": True}], level + battle + [calm]),
        close_button(n)]
    panel = modal(n, {"type": "UICharacterDetail", "_animator": {"ref": n}, "_title": {"ref": box + "/Title"},
                      "_desc": {"ref": box + "/Desc"}, "_lineHeight": 36, "_box": {"ref": box},
                      "_levelBuffs": [{"ref": box + "/Lines/" + k} for k, _ in BUFF_LINES[:5]],
                      "_battleBuffs": [{"ref": box + "/Lines/" + k} for k, _ in BUFF_LINES[5:]],
                      "_portraits": [{"ref": box + "/Portraits/Hero%d" % i} for i in range(len(HEROES))],
                      "_figures": [{"ref": box + "/Figures/Grid/%s/Value" % k} for k, _ in names],
                      "_noBuffs": {"ref": box + "/Lines/NoBuffs"}},
                  460, 368, body)
    return panel


def result_panel(name, glyph, title_key):
    box = name + "/Box"
    rows = [("Floor", "ids_hud_score_floor", "\U0001FA9C"), ("Room", "ids_hud_score_rooms", "\U0001F6AA"),
            ("Kill", "ids_hud_score_kills", "\u2694\uFE0F"), ("Coin", "ids_hud_score_coins", "\U0001FA99")]
    blocks = []
    for i, (kind, key, g) in enumerate(rows):
        p = box + "/Scores/" + kind
        blocks.append(node(kind, [top_band(i * 56, 48, 0, 0), image("#F5EDDC", 10),
                                  {"type": "ScoreBlock", "scoreField": {"ref": p + "/Score"},
                                   "factorField": {"ref": p + "/Factor"}, "newLabel": {"ref": p + "/New"}}], [
            node("Icon", [at(8, 8, 32, 32), text(g, 24)]),
            node("Label", [inset(48, 0, 200, 0), text(size=18, color=INK, align="left"), l10n(key)]),
            node("New", [rect((1, 0.5), (1, 0.5), (-196, -12), (-144, 12)), image(GOLD, 12)], [
                node("Label", [inset(0, 0, 0, 0), text(size=14, color=INK), l10n("ids_hud_new")])], active=False),
            node("Score", [rect((1, 0), (1, 1), (-136, 0), (-60, 0)), text("0", 22, INK, align="right")]),
            node("Factor", [rect((1, 0), (1, 1), (-56, 0), (-12, 0)), text("\u00d71", 16, INK_2, align="right")])]))
    body = [
        node("Emoji", [top_band(20, 64), text(glyph, 52)]),
        node("Title", [top_band(88, 40), text(size=28, color=INK), l10n(title_key)]),
        node("Scores", [rect((0, 0), (1, 0), (24, 144), (-24, 144 + 4 * 56))], blocks),
        node("Total", [rect((0, 0), (1, 0), (24, 372), (-24, 420)), image(INK, 10)], [
            node("Label", [inset(16, 0, 160, 0), text(size=20, color=PARCHMENT, align="left"), l10n("ids_hud_score_total")]),
            node("Value", [rect((1, 0), (1, 1), (-160, 0), (-16, 0)), text("0", 28, GOLD, align="right")])]),
        secondary_button("Share", "ids_hud_share", bottom_band(24, 56, 24, 244), tap(name, "Share", root=name)),
        primary_button("Home", "ids_hud_return_home", bottom_band(24, 56, 244, 24), tap(name, "Close", root=name))]
    return modal(name, {"type": "UIResultPanel", "_animator": {"ref": name},
                        "_floorScore": {"ref": box + "/Scores/Floor"}, "_roomScore": {"ref": box + "/Scores/Room"},
                        "_killScore": {"ref": box + "/Scores/Kill"}, "_coinScore": {"ref": box + "/Scores/Coin"},
                        "_scoreSummary": {"ref": box + "/Total/Value"}, "_returnHomeBtn": {"ref": box + "/Home"},
                        "_shareBtn": {"ref": box + "/Share"}},
                 476, 528, body, SOUND)


def quit_dialog():
    n = "dialog_quit_now"
    body = [icon("\U0001F6AA"), titled("ids_hud_quit_title"),
            node("Text", [inset(24, 124, 24, 92), text(size=20, color=INK), l10n("ids_hud_quit_text")]),
            close_button(n),
            secondary_button("Stay", "ids_hud_stay", bottom_band(20, 56, 24, 244), tap(n, "Close", root=n)),
            primary_button("Leave", "ids_hud_quit_confirm", bottom_band(20, 56, 244, 24), tap(n, "QuitOpenUI", root=n))]
    return modal(n, {"type": "UIQuitAdventure", "_animator": {"ref": n}}, 460, 340, body, SOUND)


def main():
    write(decorate(dungeon()))
    write(room_detail())
    write(character_detail())
    write(result_panel("dead", "\U0001F56F\uFE0F", "ids_hud_result_title"))
    write(quit_dialog())


if __name__ == "__main__":
    main()
