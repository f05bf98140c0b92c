#!/usr/bin/env python3
"""Writes the panel templates of content/ui/ from one set of parts, so every dialog shares the look of
docs/STYLE.md: parchment boxes with a 2 px darker border and a soft shadow over a 60 % dim, lantern
primary buttons with ink text, outlined secondary buttons, 48 px touch targets, open and close motions.

Run from the repository root: python3 content/authoring/panels.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "ui")

NIGHT = "#13161D"
SLATE = "#232834"
SLATE_2 = "#2E3442"
PARCHMENT = "#E9DDC3"
PARCHMENT_EDGE = "#BAB19C"  # 20 % darker than the parchment
SLATE_EDGE = "#1C202A"      # 20 % darker than the slate
INK = "#2B2118"
INK_2 = "#5A4C3E"
LANTERN = "#F2A93B"
LANTERN_EDGE = "#C2872F"
TEXT_ON_DARK = "#F3EBDD"
TEXT_DIM = "#A9A293"
DANGER = "#B83A2F"  # the danger red darkened for text on parchment (contrast 4.5 : 1)
LIFE = "#2F7A35"    # likewise the life green
FROST = "#4E8FD6"
GOLD = "#E8C35A"
DIM = "#00000099"   # 60 % over what lies behind a modal panel


def rect(anchor_min=(0, 0), anchor_max=(1, 1), offset_min=(0, 0), offset_max=(0, 0), **extra):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "offsetMin": list(offset_min), "offsetMax": list(offset_max)}
    r.update(extra)
    return r


def inset(left, top, right, bottom, **extra):
    """Stretched over the parent with margins (reference px, y down)."""
    return rect((0, 0), (1, 1), (left, top), (-right, -bottom), **extra)


def top_band(top, height, left=16, right=16):
    return rect((0, 0), (1, 0), (left, top), (-right, top + height))


def bottom_band(bottom, height, left=16, right=16):
    return rect((0, 1), (1, 1), (left, -bottom - height), (-right, -bottom))


def centered(w, h, x=0, y=0):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "size": [w, h], "anchoredPosition": [x, y]}


def image(color, radius=0, **extra):
    i = {"type": "Image", "color": color}
    if radius:
        i["radius"] = radius
    i.update(extra)
    return i


def text(value="", size=20, color=INK, align="center", valign="middle", **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "verticalAlignment": valign}
    t.update(extra)
    return t


def l10n(key):
    return {"type": "UGUIL10nComp", "_key": key}


def node(name, components, children=None, active=None):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def label(key, size=20, color=INK, placement=None, **extra):
    return node("Label", [placement or inset(8, 4, 8, 4), text(size=size, color=color, **extra), l10n(key)])


def binding(target, message, argument=None):
    b = {"target": {"ref": target}, "message": message}
    if argument is not None:
        b["argument"] = argument
    return b


def primary_button(name, key, placement, on_click):
    """Lantern fill, ink text."""
    return node(name, [placement, image(LANTERN, 10), {"type": "Button", "onClick": on_click}],
                [label(key, 20, INK)])


def secondary_button(name, key, placement, on_click, colour=INK, fill=PARCHMENT):
    """An outline in the text colour."""
    return node(name, [placement, image(colour, 10), {"type": "Button", "onClick": on_click}],
                [node("Face", [inset(2, 2, 2, 2), image(fill, 8)]), label(key, 20, colour)])


def close_button(panel, colour=INK):
    return node("Close", [rect((1, 0), (1, 0), (-56, 8), (-8, 56)), image("#00000000"),
                          {"type": "Button", "onClick": [binding(panel, "Close")]}],
                [node("Label", [inset(0, 0, 0, 0), text("\u00d7", 32, colour)])])


def shadow():
    """A soft shadow 8 px below the box: three widening layers adding up to about 35 % black."""
    layers = [(2, "#00000024"), (5, "#0000001A"), (8, "#00000012")]
    return [node("Shadow%d" % i, [inset(-s, -s + 6, -s, -s - 6), image(c, 12 + s)])
            for i, (s, c) in enumerate(layers)]


def box(width, height, children, fill=PARCHMENT, edge=PARCHMENT_EDGE):
    """The box stays whole on a large interface scale: it shrinks to keep 8 px from the screen's edges."""
    return node("Box", [dict(centered(width, height), fitMargin=8)],
                shadow() + [node("Border", [inset(0, 0, 0, 0), image(edge, 12)]),
                            node("Fill", [inset(2, 2, 2, 2), image(fill, 10)])] + children)


def motion(target="Box"):
    """fadein 180 ms ease-out (alpha 0 to 1, scale 0.92 to 1), fadeout 120 ms ease-in."""
    return {"type": "Animator", "states": {
        "fadein": {"duration": 0.18, "curve": "easeOut", "tracks": [
            {"property": "alpha", "from": 0, "to": 1},
            {"property": "scale", "target": target, "from": 0.92, "to": 1}]},
        "fadeout": {"duration": 0.12, "curve": "easeIn", "tracks": [
            {"property": "alpha", "from": 1, "to": 0},
            {"property": "scale", "target": target, "from": 1, "to": 0.96}]}}}


def modal(name, behaviour, width, height, children):
    """A full-screen dim that takes every pointer, with the box in the middle."""
    return {"name": name, "components": [
        inset(0, 0, 0, 0), image(DIM), {"type": "CanvasGroup"}, motion(), behaviour],
        "children": [box(width, height, children)]}


def icon(emoji, y=20, size=40, height=52):
    return node("Emoji", [top_band(y, height), text(emoji, size)])


def titled(key, y=76):
    return node("Title", [top_band(y, 40), text(size=28, color=INK), l10n(key)])


def dump(n, depth=0):
    """One line per component, children indented: short enough to read, easy to diff."""
    pad = "  " * depth
    parts = ['%s{"name": %s' % (pad, json.dumps(n["name"], ensure_ascii=False))]
    if "active" in n:
        parts.append(', "active": %s' % json.dumps(n["active"]))
    parts.append(', "components": [')
    parts.append(",".join("\n%s  %s" % (pad, json.dumps(c, ensure_ascii=False)) for c in n["components"]))
    parts.append("]")
    if n.get("children"):
        parts.append(', "children": [\n')
        parts.append(",\n".join(dump(c, depth + 1) for c in n["children"]))
        parts.append("]")
    parts.append("}")
    return "".join(parts)


def write(panel):
    path = os.path.join(OUT, panel["name"] + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(panel) + "\n")


def event_dialog(name, buttons):
    """A card's event: its picture, its text, what the check did, and the buttons that answer."""
    ref = name
    # The card's picture covers the candle; without a picture the candle shows.
    body = [
        icon("\U0001F56F\uFE0F", 24, 56, 96),
        node("Icon", [rect((0.5, 0), (0.5, 0), (-48, 24), (48, 120)), image("#FFFFFF", 12)]),
        node("Text", [inset(24, 132, 24, 140), text(size=20, color=INK)]),
        node("Passed", [bottom_band(92, 32), text(size=18, color=LIFE), l10n("ids_ui_check_passed")], active=False),
        node("Failed", [bottom_band(92, 32), text(size=18, color=DANGER), l10n("ids_ui_check_failed")], active=False),
    ] + buttons(ref)
    return modal(name, {
        "type": "UIEventDialog", "_animator": {"ref": ref}, "_content": {"ref": ref + "/Box/Text"},
        "_icon": {"ref": ref + "/Box/Icon"},
        "_displayGroup0": [{"ref": ref + "/Box/Failed"}], "_displayGroup1": [{"ref": ref + "/Box/Passed"}]},
        460, 420, body)


def two_choices(ref):
    return [secondary_button("Leave", "ids_ui_leave", bottom_band(20, 56, 24, 244),
                             [binding(ref, "OnButtonClicked", 0)]),
            primary_button("Enter", "ids_ui_enter", bottom_band(20, 56, 244, 24),
                           [binding(ref, "OnButtonClicked", 1)])]


def one_choice(ref):
    return [primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 130, 130), [binding(ref, "OnButtonClicked", 1)])]


def action_dialog(name, kind, height, body, extra, ok_key="ids_ui_ok", ok_message="Close"):
    ref = name
    behaviour = {"type": kind, "_animator": {"ref": ref}}
    behaviour.update(extra(ref))
    return modal(name, behaviour, 460, height,
                 body + [primary_button("Ok", ok_key, bottom_band(20, 56, 130, 130), [binding(ref, ok_message)])])


def value_dialog():
    return action_dialog("dialog_value", "ValueChangeDialog", 260,
                         [icon("\u2728"), node("Text", [inset(24, 84, 24, 92), text(size=20, color=INK)])],
                         lambda ref: {"text": {"ref": ref + "/Box/Text"}})


def pass_dialog():
    return action_dialog("dialog_pass", "ExplorerDialog", 280,
                         [icon("\U0001F6AA"), node("Text", [inset(24, 84, 24, 92), text(size=20, color=INK)]),
                          close_button("dialog_pass")],
                         lambda ref: {"text": {"ref": ref + "/Box/Text"}}, "ids_ui_explore", "Pass")


def items_dialog():
    slots = []
    for i in range(4):
        x = -150 + i * 100
        slots.append(node("Item%d" % i, [centered(80, 80, x, 0), image(PARCHMENT_EDGE, 12)],
                          [node("Face", [inset(2, 2, 2, 2), image("#F5EDDC", 10)]),
                           node("Icon", [inset(8, 8, 8, 8), image("#FFFFFF")])], active=False))
    body = [icon("\U0001F392"),
            node("Items", [top_band(84, 96)], slots),
            node("ItemText", [inset(24, 196, 24, 92), text("", 20, INK)]),
            node("NoItemText", [inset(24, 84, 24, 92), text(size=20, color=INK_2)] + [l10n("ids_ui_no_items")],
                 active=False)]

    def fields(ref):
        return {"items": [{"ref": "%s/Box/Items/Item%d" % (ref, i)} for i in range(4)],
                "textures": [{"ref": "%s/Box/Items/Item%d/Icon" % (ref, i)} for i in range(4)],
                "itemText": {"ref": ref + "/Box/ItemText"}, "noItemText": {"ref": ref + "/Box/NoItemText"}}
    return action_dialog("dialog_items", "ItemListDialog", 380, body, fields)


def message_panel(name, emoji, title_key, text_key, buttons, height=320):
    body = [icon(emoji), titled(title_key),
            node("Text", [inset(24, 124, 24, 92), text(size=20, color=INK), l10n(text_key)]),
            close_button(name)] + buttons
    return modal(name, {"type": "UIPanel", "_animator": {"ref": name}}, 460, height, body)


def inventory_full():
    n = "dialog_inventory_full"
    return message_panel(n, "\U0001F392", "ids_ui_inventory_full_title", "ids_ui_inventory_full_text",
                         [primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 130, 130), [binding(n, "Close")])])


def confirm():
    n = "dialog_confirm"
    return message_panel(n, "\U0001F3EE", "ids_ui_confirm_title", "ids_ui_confirm_text",
                         [secondary_button("Cancel", "ids_ui_cancel", bottom_band(20, 56, 24, 244),
                                           [binding(n, "Close")]),
                          primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 244, 24), [binding(n, "Close")])],
                         340)


def band(top, height, left, right):
    return rect((0, 0), (1, 0), (left, top), (-right, top + height))


def widgets():
    """One of every widget kind on a slate sheet: buttons, toggle, slider, text entry, gauge, text in
    both scripts with an emoji, a grid, and a scrolling list filled by the panel."""
    n = "widgets"
    sheet = n + "/Sheet"
    third = (508 - 32 - 16) / 3

    def caption(name, key, top):
        return node(name, [band(top, 24, 16, 16), text(size=16, color=TEXT_DIM, align="left"), l10n(key)])

    buttons = [
        primary_button("Primary", "ids_ui_primary", band(72, 56, 16, 508 - 16 - third), [binding(n, "OpenUI", "dialog_confirm")]),
        secondary_button("Secondary", "ids_ui_secondary", band(72, 56, 16 + third + 8, 16 + third + 8),
                         [binding(n, "OpenUI", "dialog_inventory_full")], TEXT_ON_DARK, SLATE),
        node("Disabled", [band(72, 56, 508 - 16 - third, 16), image(LANTERN, 10), {"type": "Button", "interactable": False}],
             [label("ids_ui_disabled", 20, INK)]),
    ]
    toggle = node("Toggle", [band(144, 48, 16, 16), {"type": "Toggle", "isOn": True, "graphic": {"ref": sheet + "/Toggle/Box/Check"}}], [
        node("Box", [rect((0, 0), (0, 1), (0, 0), (48, 0)), image(TEXT_DIM, 8)], [
            node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 6)]),
            node("Check", [inset(0, 0, 0, 0), text("\u2714", 28, LANTERN)])]),
        node("Label", [inset(64, 0, 0, 0), text(size=20, color=TEXT_ON_DARK, align="left"), l10n("ids_ui_toggle")])])
    slider = node("Volume", [band(208, 48, 16, 16)], [
        node("Label", [rect((0, 0), (0, 1), (0, 0), (120, 0)), text(size=20, color=TEXT_ON_DARK, align="left"), l10n("ids_ui_slider")]),
        node("Slider", [inset(136, 0, 12, 0), {"type": "Slider", "value": 0.6,
                                                 "fillRect": {"ref": sheet + "/Volume/Slider/Fill"},
                                                 "handleRect": {"ref": sheet + "/Volume/Slider/Handle"}}], [
            node("Track", [rect((0, 0.5), (1, 0.5), (0, -6), (0, 6)), image(SLATE_2, 6)]),
            node("Fill", [rect((0, 0.5), (0.6, 0.5), (0, -6), (0, 6)), image(LANTERN, 6)]),
            node("Handle", [rect((0.6, 0.5), (0.6, 0.5), (-16, -16), (16, 16)), image(TEXT_ON_DARK, 16)])])])
    entry = node("Entry", [band(272, 56, 16, 16), image(TEXT_DIM, 10)], [
        node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 8)]),
        node("Field", [inset(14, 4, 14, 4), {"type": "InputField", "text": "Cragmoor \u5d16\u6cbc", "fontSize": 20,
                                             "color": TEXT_ON_DARK, "placeholderColor": TEXT_DIM, "characterLimit": 24}])])
    gauge = node("Gauge", [band(344, 40, 16, 16)], [
        node("Label", [rect((0, 0), (0, 1), (0, 0), (120, 0)), text(size=20, color=TEXT_ON_DARK, align="left"), l10n("ids_ui_gauge")]),
        node("Back", [inset(136, 8, 72, 8), image(SLATE_2, 12)], [
            node("Fill", [inset(0, 0, 0, 0), image(LANTERN, 12, fillAmount=0.65)])]),
        node("Value", [rect((1, 0), (1, 1), (-64, 0), (0, 0)), text("26/40", 16, TEXT_ON_DARK, align="right")])])
    scripts = node("Scripts", [band(400, 44, 16, 16), text(size=24, color=GOLD), l10n("ids_ui_both_scripts")])
    bag = ["\U0001F56F\uFE0F", "\U0001F5DD\uFE0F", "\U0001F9EA", "\U0001F35E", "\U0001FA93", "\U0001F48E", "", "", "", "", "", ""]
    cells = [node("Slot%d" % i, [{"type": "RectTransform"}, image(SLATE_2, 8)],
                  [node("Icon", [inset(0, 0, 0, 0), text(e, 32)])] if e else None) for i, e in enumerate(bag)]
    grid = node("Grid", [band(488, 120, 16, 16), {"type": "GridLayoutGroup", "cellSize": [72, 56],
                                                   "spacing": [8, 8], "constraintCount": 6}], cells)
    row = node("Row", [{"type": "RectTransform", "size": [0, 48]}, image(SLATE_2, 8), {"type": "UIListElement"}],
               [node("Label", [inset(16, 0, 16, 0), text(size=18, color=TEXT_ON_DARK, align="left")])])
    scroll = node("List", [rect((0, 0), (1, 1), (16, 656), (-16, -16)),
                           {"type": "ScrollView", "content": {"ref": sheet + "/List/Content"}},
                           {"type": "UIList", "templateItem": row, "content": {"ref": sheet + "/List/Content"}}], [
        node("Content", [rect((0, 0), (1, 0), (0, 0), (0, 0)),
                         {"type": "VerticalLayoutGroup", "spacing": 8, "fitContent": True}])])
    children = [
        node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(SLATE, 10)]),
        node("Title", [band(16, 40, 16, 64), text(size=28, color=TEXT_ON_DARK, align="left"), l10n("ids_ui_widgets_title")]),
        close_button(n, TEXT_ON_DARK),
    ] + buttons + [toggle, slider, entry, gauge, scripts, caption("GridCaption", "ids_ui_grid", 460), grid,
                   caption("ListCaption", "ids_ui_list", 624), scroll]
    return {"name": n, "components": [
        inset(0, 0, 0, 0), image(NIGHT), {"type": "CanvasGroup"}, motion("Sheet"),
        {"type": "UIWidgetsPanel", "_animator": {"ref": n}, "_list": {"ref": sheet + "/List"}, "_rows": 8,
         "_rowKey": "ids_ui_sample_row"}],
        "children": [node("Sheet", [inset(16, 24, 16, 24)], children)]}


def main():
    os.makedirs(OUT, exist_ok=True)
    write(event_dialog("dialog_event", two_choices))
    write(event_dialog("dialog_event_result", one_choice))
    write(value_dialog())
    write(pass_dialog())
    write(items_dialog())
    write(inventory_full())
    write(confirm())
    write(widgets())


if __name__ == "__main__":
    main()
