#!/usr/bin/env python3
"""The tutorial's panels and marks: the intro comic, the two hint sheets, the pointers that stand over a
room of the floor, and the step buttons laid over the dungeon's and the home's own controls (each shown
only during its step). The other panel scripts pass their panels through decorate() before writing them.

Run from the repository root: python3 content/authoring/panels_tutorial.py
"""
import os

from panels import *

PREFABS = os.path.join(os.path.dirname(__file__), "..", "ui_prefabs", "Tutorial")
POINTER_ARCHIVE = "ui_prefabs"
HAND = "\U0001F447"  # a hand pointing down at what the step asks for
TIP = "#13161DE8"


def pointer_path(step):
    return "Assets/UI/Prefabs/Tutorial/pointer_%s.json" % step


def mark_parts(tip_key, tip_dx=0, hand="above", tip_dy=0, tip_w=300):
    """A pulsing lantern frame around the target, the hand and the step's instruction beside it. The
    frame only rings the target and the hand stands beside it, so what is pointed at stays in sight.
    hand: "above" (tip above it), "below" (tip below), "inside" (the hand at the target's right end,
    pointing at it, with the tip above)."""
    w = 4
    edges = [node("T", [rect((0, 0), (1, 0), (0, 0), (0, w)), image(LANTERN)]),
             node("B", [rect((0, 1), (1, 1), (0, -w), (0, 0)), image(LANTERN)]),
             node("L", [rect((0, 0), (0, 1), (0, 0), (w, 0)), image(LANTERN)]),
             node("R", [rect((1, 0), (1, 1), (-w, 0), (0, 0)), image(LANTERN)])]
    frame = node("Frame", [inset(-6, -6, -6, -6, raycast="ignore"), {"type": "CanvasGroup", "blocksRaycasts": False},
                           {"type": "Animator", "initial": "pulse", "states": {"pulse": {
                               "duration": 1.2, "loop": True, "tracks": [
                                   {"property": "alpha", "keys": [[0, 0.45], [0.5, 1], [1, 0.45]]}]}}}], edges)
    if hand == "below":
        hand_rect = rect((0.5, 1), (0.5, 1), (-22, 4), (22, 48), raycast="ignore")
        tip_rect = rect((0.5, 1), (0.5, 1), (-tip_w / 2 + tip_dx, 50 + tip_dy), (tip_w / 2 + tip_dx, 98 + tip_dy), raycast="ignore")
        bob = [[0, [0, 6]], [0.5, [0, 0]], [1, [0, 6]]]
        glyph = "\U0001F446"
    elif hand == "inside":
        hand_rect = rect((1, 0.5), (1, 0.5), (-60, -22), (-16, 22), raycast="ignore")
        tip_rect = rect((0.5, 0), (0.5, 0), (-tip_w / 2 + tip_dx, -98 + tip_dy), (tip_w / 2 + tip_dx, -50 + tip_dy), raycast="ignore")
        bob = [[0, [6, 0]], [0.5, [0, 0]], [1, [6, 0]]]
        glyph = "\U0001F448"
    else:
        hand_rect = rect((0.5, 0), (0.5, 0), (-22, -48), (22, -4), raycast="ignore")
        tip_rect = rect((0.5, 0), (0.5, 0), (-tip_w / 2 + tip_dx, -98 + tip_dy), (tip_w / 2 + tip_dx, -50 + tip_dy), raycast="ignore")
        bob = [[0, [0, -6]], [0.5, [0, 0]], [1, [0, -6]]]
        glyph = HAND
    hand_node = node("Hand", [hand_rect, text(glyph, 36),
                              {"type": "Animator", "initial": "bob", "states": {"bob": {
                                  "duration": 0.9, "loop": True, "tracks": [{"property": "position", "keys": bob}]}}}])
    tip = node("Tip", [tip_rect, image(TIP, 12)],
               [node("Label", [inset(10, 2, 10, 2), text(size=16, color=TEXT_ON_DARK, wrap=True), l10n(tip_key)])])
    return [frame, hand_node, tip]


def marker(name, placement, on_click, tip_key, tip_dx=0, hand="above", extra=(), active=False, tip_dy=0):
    """A step's button over another control: it takes the tap that control would, does the step's
    action and shows the step's mark."""
    return node(name, [placement, image("#00000000"), {"type": "Button", "onClick": on_click}] + list(extra),
                mark_parts(tip_key, tip_dx, hand, tip_dy), active=active)


def pointer(step, tip_key, hand="above"):
    """The pointer a step's creator makes over a room; it places itself over the room every frame. A room
    in the floor's top row takes its hand and tip below it, clear of the top bar."""
    n = "pointer_" + step
    return {"name": n, "components": [
        rect((0, 0), (0, 0), (0, 0), (80, 80)), image("#00000000"),
        {"type": "Button", "onClick": [binding(n, "ClickTileAndCompleteTutorial")]},
        {"type": "TutorialObject"}], "children": mark_parts(tip_key, hand=hand, tip_w=220)}


def hint(name, emoji, title_key, text_key):
    """A sheet that explains one thing mid-run; its one button closes it and moves the tutorial on."""
    body = [icon(emoji), titled(title_key),
            node("Text", [inset(24, 124, 24, 96), text(size=20, color=INK, wrap=True), l10n(text_key)]),
            primary_button("Ok", "ids_tut_got_it", bottom_band(20, 56, 130, 130), [binding(name, "CloseUI", name)])]
    panel = modal(name, {"type": "UIPanel", "_animator": {"ref": name}}, 460, 400, body)
    panel["components"].append({"type": "TutorialCloseUI"})
    return panel


# ---- the comic ----

# Each page: the scene drawn from the game's own parts (rooms as lit boxes, the emoji the cards and
# heroes wear) and one caption.
COMIC = [
    ("ids_tut_comic_1", ["\U0001F3D8\uFE0F", "\u26F0\uFE0F", "\U0001F319"], "#2E3442"),
    ("ids_tut_comic_2", ["\U0001F9DD", "\U0001F3EE", "\U0001F6AA"], "#3A3028"),
    ("ids_tut_comic_3", ["\U0001F6AA", "\U0001F42D", "\U0001F4A1"], "#4A3A2E"),
    ("ids_tut_comic_4", ["\U0001F7E8", "\U0001F3FA", "\U0001F3E0"], "#2E3442"),
]


def comic_room(i, emoji, fill):
    x = 24 + i * 156
    return node("Room%d" % i, [rect((0, 0), (0, 0), (x, 24), (x + 140, 164)), image(LANTERN_EDGE, 12)], [
        node("Back", [inset(3, 3, 3, 3), image(fill, 10)]),
        node("Floor", [rect((0, 1), (1, 1), (3, -40), (-3, -3)), image("#00000040", 8)]),
        node("Emoji", [inset(0, 8, 0, 24), text(emoji, 64)])])


def comic():
    n = "tut_comic"
    frame = n + "/Frame"
    pages = []
    for p, (key, emoji, fill) in enumerate(COMIC):
        # Which page this is of how many: the dot of this page lit, a shape and a colour apart.
        dots = [node("Dot%d" % d, [rect((0.5, 1), (0.5, 1), (-44 + d * 24 - (2 if d == p else 0), -30 - (2 if d == p else 0)),
                                        (-32 + d * 24 + (2 if d == p else 0), -18 + (2 if d == p else 0))),
                                   image(LANTERN_EDGE if d == p else "#BAB19C", 8)]) for d in range(len(COMIC))]
        pages.append(node("Page%d" % p, [inset(0, 0, 0, 0), {"type": "CanvasGroup"}], [
            node("Strip", [top_band(0, 188, 0, 0)], [comic_room(i, e, fill) for i, e in enumerate(emoji)]),
            node("Caption", [inset(24, 196, 24, 48), text(size=22, color=INK, wrap=True), l10n(key)]),
            node("Dots", [inset(0, 0, 0, 0, raycast="ignore")], dots)],
            active=(p == 0)))
    box = node("Frame", [dict(centered(508, 420, 0, -40), fitMargin=8)], shadow() + [
        node("Border", [inset(0, 0, 0, 0), image(PARCHMENT_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(PARCHMENT, 10)])] + pages)
    return {"name": n, "components": [
        inset(0, 0, 0, 0), image(NIGHT), {"type": "CanvasGroup"}, motion("Frame"),
        {"type": "UIPanel", "_animator": {"ref": n}},
        {"type": "Button", "onClick": [binding(n, "Next")]},
        {"type": "ComicController", "size_4_3": 90, "size_16_9": 100, "cam": {"ref": frame},
         "pages": [{"ref": "%s/Page%d" % (frame, p)} for p in range(len(COMIC))], "pageSeconds": 5.0}],
        "children": [
            node("Title", [top_band(96, 48), text(size=40, color=GOLD), l10n("ids_tut_comic_title")]),
            box,
            node("Next", [bottom_band(136, 32), text(size=18, color=TEXT_DIM), l10n("ids_tut_comic_next")]),
            # From the middle line, so that it keeps its width on a large interface scale.
            secondary_button("Skip", "ids_tut_comic_skip", rect((0.5, 1), (0.5, 1), (-100, -96), (100, -40)),
                             [binding(n, "AnimationCompleted")], TEXT_ON_DARK, NIGHT)]}


# ---- the step marks laid over the screens' own controls ----

def find(panel, path):
    n = panel
    for part in path.split("/"):
        n = next(c for c in n.get("children", []) if c["name"] == part)
    return n


def steps_node(panel_name, components):
    return node("TutorialSteps", [inset(0, 0, 0, 0, raycast="ignore")] + components)


def shown_during(key, path):
    return {"type": "TutorialSceneObjectDisplayer", "tutorialKey": key, "tutorialObjects": [{"ref": path}]}


def decorate_dungeon(panel):
    n = panel["name"]
    bottom = 236  # the bottom bar's height
    # Step 5: the bread in pack slot 0.
    panel["children"].append(marker(
        "TutorialOpenItem", rect((0, 1), (0, 1), (16, -bottom + 92), (72, -bottom + 148)),
        [binding(n + "/TutorialOpenItem", "SendString", "tut_05_open_item")], "ids_tut_tip_open_item", tip_dx=134,
        extra=[{"type": "TutorialEventSender", "eventName": "TutorialClickItem"}]))
    # Step 6: the detail's use button, shown with the detail.
    card = find(panel, "ItemDetail/Card")
    card["children"].append(marker(
        "TutorialUse", bottom_band(16, 56, 264, 20),
        [binding(n + "/ItemDetail/Card/TutorialUse", "SendString", "tut_06_use_item")], "ids_tut_tip_use_item",
        tip_dx=-100, tip_dy=-112, extra=[{"type": "TutorialEventSender", "eventName": "TutorialUseItem"}]))
    panel["children"].append(steps_node(n, [
        shown_during("tut_05_open_item", n + "/TutorialOpenItem"),
        shown_during("tut_06_use_item", n + "/ItemDetail/Card/TutorialUse"),
    ]))
    # The tutorial floor's cells (lay_tut_3x3), by their place: the entrance ends the step "enter" as the
    # floor opens; the pointers of the parcel, the monster and the stairs wait for their room to turn
    # face up. Each counts only on the floor of its step's tutorial world.
    def cell_step(kind, key, x, y, step=None):
        c = {"type": kind, "tutorialKey": key, "autoStart": False, "cell": [x, y]}
        if step:
            c["tutorialObjectName"] = pointer_path(step)
            c["assetbundleName"] = POINTER_ARCHIVE
        return c
    panel["children"].append(node("TutorialFloor", [inset(0, 0, 0, 0, raycast="ignore"),
        cell_step("TutorialContinue", "tut_01_enter", 1, 2),
        cell_step("TutorialObjectCreator", "tut_02_explore", 0, 2, "explore"),
        cell_step("TutorialObjectCreator", "tut_03_fight", 1, 1, "fight"),
        cell_step("TutorialObjectCreator", "tut_08_stairs", 1, 0, "stairs")]))
    panel["children"].append(node("TutorialHints", [inset(0, 0, 0, 0, raycast="ignore")], [
        node("Battle", [inset(0, 0, 0, 0, raycast="ignore"),
                        {"type": "TutorialUIDisplayer", "tutorialKey": "tut_04_battle_hint", "uiNames": ["tut_hint_battle"]}]),
        node("Light", [inset(0, 0, 0, 0, raycast="ignore"),
                       {"type": "TutorialUIDisplayer", "tutorialKey": "tut_07_light", "uiNames": ["tut_hint_light"]}])]))
    return panel


def decorate_home(panel):
    n = panel["name"]
    # Steps 1-8: the tutorial's own play button over the play button, so the first descent is always the
    # tutorial's, also after a restart in the middle of it.
    play = find(panel, "Bottom/Play")
    tutorial_play = node("TutorialPlay", [play["components"][0], image(LANTERN, 10),
                                          {"type": "Button", "onClick": [binding(n, "PlayTutorial")]}], [
        node("Icon", [rect((0, 0), (0, 1), (8, 0), (52, 0)), text("\U0001F56F\uFE0F", 34)]),
        node("Label", [inset(52, 2, 8, 2), text(size=24, color=INK, align="left"), l10n("ids_tut_play")])] +
        mark_parts("ids_tut_tip_play", tip_dx=-40, hand="inside", tip_dy=-30), active=False)
    find(panel, "Bottom")["children"].append(tutorial_play)
    artifacts = find(panel, "Bottom/Artifacts")
    find(panel, "Bottom")["children"].append(marker(
        "TutorialArtifacts", artifacts["components"][0], [binding(n + "/Bottom/TutorialArtifacts", "OpenUI", "artifactset")],
        "ids_tut_tip_artifacts", tip_dx=90, extra=[{"type": "TutorialOpenUI"}]))
    rooms = node("TutorialRooms", [inset(0, 0, 0, 0, raycast="ignore")], [
        marker("Place", rect((0, 0), (0, 0), (0, 0), (80, 80)),
               [binding(n + "/TutorialRooms/Place", "SendString", "tut_11_place")], "ids_tut_tip_place", tip_dx=100,
               extra=[{"type": "TutorialEventSender", "eventName": "TutorialPlaceItem"},
                      {"type": "TutorialHomeRoom", "floor": 0, "cell": 0}]),
        marker("Cleanup", rect((0, 0), (0, 0), (0, 0), (80, 80)),
               [binding(n + "/TutorialRooms/Cleanup", "SendString", "tut_13_cleanup")], "ids_tut_tip_cleanup", tip_dx=60,
               extra=[{"type": "TutorialEventSender", "eventName": "TutorialCleanupRoom"},
                      {"type": "TutorialHomeRoom", "floor": 0, "cell": 1}])])
    # The rooms' marks lie under the bars, which stay above the tower.
    panel["children"].insert(0, rooms)
    panel["children"].append(steps_node(n, [
        {"type": "TutorialEntranceChecker",
         "tutorialKeyList": ["tut_01_enter", "tut_02_explore", "tut_03_fight", "tut_04_battle_hint",
                             "tut_05_open_item", "tut_06_use_item", "tut_07_light", "tut_08_stairs"],
         "objects": [{"ref": n + "/Bottom/TutorialPlay"}]},
        shown_during("tut_09_artifacts", n + "/Bottom/TutorialArtifacts"),
        shown_during("tut_11_place", n + "/TutorialRooms/Place"),
        shown_during("tut_13_cleanup", n + "/TutorialRooms/Cleanup"),
        {"type": "TutorialUIDisplayer", "tutorialKey": "tut_00_comic", "uiNames": ["tut_comic"]},
        {"type": "TutorialUIDisplayer", "tutorialKey": "tut_14_done", "uiNames": ["tut_hint_done"]},
    ]))
    return panel


def decorate_artifactset(panel):
    n = panel["name"]
    sheet = find(panel, "Sheet")
    sheet["children"].append(marker(
        "TutorialUseShard", rect((0, 0), (1, 0), (76, 744), (-16, 808)),
        [binding(n + "/Sheet/TutorialUseShard", "SendString", "shard1")], "ids_tut_tip_use_shard",
        extra=[{"type": "TutorialEventSender", "eventName": "TutorialUseShard"}]))
    sheet["children"].append(steps_node(n, [shown_during("tut_10_use_shard", n + "/Sheet/TutorialUseShard")]))
    return panel


def decorate_select_artifact(panel):
    n = panel["name"]
    box = find(panel, "Box")
    box["children"].append(marker(
        "TutorialSelect", rect((0, 0), (1, 0), (24, 124), (-24, 196)),
        [binding(n + "/Box/TutorialSelect", "SendString", "tut_12_select")], "ids_tut_tip_select", hand="below",
        extra=[{"type": "TutorialEventSender", "eventName": "TutorialSelectArtifact"}]))
    box["children"].append(steps_node(n, [shown_during("tut_12_select", n + "/Box/TutorialSelect")]))
    return panel


DECORATIONS = {"dungeon": decorate_dungeon, "home": decorate_home, "artifactset": decorate_artifactset,
               "select_artifact": decorate_select_artifact}


def decorate(panel):
    """The panel with its tutorial steps laid over it (unchanged when it has none)."""
    return DECORATIONS.get(panel["name"], lambda p: p)(panel)


def write_prefab(template):
    os.makedirs(PREFABS, exist_ok=True)
    with open(os.path.join(PREFABS, template["name"] + ".json"), "w", encoding="utf-8") as f:
        f.write(dump(template) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write(comic())
    write(hint("tut_hint_battle", "\u2694\uFE0F", "ids_tut_battle_title", "ids_tut_battle_text"))
    write(hint("tut_hint_light", "\U0001F56F\uFE0F", "ids_tut_light_title", "ids_tut_light_text"))
    write(hint("tut_hint_done", "\U0001F3C6", "ids_tut_done_title", "ids_tut_done_text"))
    # The stairs lie in the top row of the tutorial's floor (lay_tut_3x3).
    for step, key, hand in (("explore", "ids_tut_tip_explore", "above"), ("fight", "ids_tut_tip_fight", "above"),
                            ("stairs", "ids_tut_tip_stairs", "below")):
        write_prefab(pointer(step, key, hand))


if __name__ == "__main__":
    main()
