#!/usr/bin/env python3
"""Writes the title's panel templates into content/ui/: the title itself (the tower of rooms, the start,
settings and help buttons, and the development row), the quit dialog the back key opens there, the notices
that an unreadable save was set aside or, when it could not be, that nothing is saved, and the development
cheat panel. Built from the shared parts of panels.py, so they share the look of docs/STYLE.md.

Run from the repository root: python3 content/authoring/panels_title.py
"""
from panels import *  # noqa: F401,F403

SLATE_2 = "#2E3442"


def tool(name, glyph, x, message):
    """A small development button on the title's top row."""
    return node(name, [rect((0, 0), (0, 0), (x, 0), (x + 56, 48)), image(SLATE_2, 10),
                       {"type": "Button", "onClick": [binding("title", message)]}],
                [node("Label", [inset(0, 0, 0, 0), text(glyph, 24, TEXT_ON_DARK)])])


def below_middle(left, right, bottom, height):
    """A button from the screen's middle line and bottom edge, so the buttons keep their width (and line
    up) on any interface scale."""
    return rect((0.5, 1), (0.5, 1), (left, -bottom - height), (right, -bottom))


def title():
    """The Stack on its cliff (the build's picture), the name over the sky, the buttons over the rock."""
    n = "title"
    tools = [tool("CloudOn", "\u2601\uFE0F", 0, "EnableCloud"), tool("CloudOff", "\U0001F6AB", 64, "DisableCloud"),
             tool("Upload", "\u2B06\uFE0F", 128, "UploadDocument"), tool("Download", "\u2B07\uFE0F", 192, "DownloadDocument"),
             tool("Remove", "\U0001F5D1\uFE0F", 256, "RemoveDocument"), tool("Cheat", "\U0001F6E0\uFE0F", 320, "OpenCheat")]
    return {"name": n, "components": [inset(0, 0, 0, 0, raycast="pass"), {"type": "CanvasGroup"},
                                      {"type": "TitleSceneController", "devTools": {"ref": n + "/DevTools"},
                                       "version": {"ref": n + "/Version"}}],
            "children": [
                node("Backdrop", [inset(0, 0, 0, 0, raycast="ignore"), image("#FFFFFF", sprite="picture:title")]),
                node("Name", [band(112, 80, 20, 20), text("Cragmoor Quest", 54, TEXT_ON_DARK)]),
                node("Rule", [rect((0.5, 0), (0.5, 0), (-120, 204), (120, 206)), image("#B8894D")]),
                node("Tagline", [band(216, 40, 32, 32), text(size=20, color=TEXT_DIM), l10n("ids_home_tagline")]),
                primary_button("Start", "ids_home_start", below_middle(-160, 160, 168, 64), [binding(n, "OnGoToHome")]),
                secondary_button("Settings", "ids_title_settings", below_middle(-160, -8, 96, 56),
                                 [binding(n, "OnSettings")], colour=TEXT_ON_DARK, fill=SLATE),
                secondary_button("Help", "ids_title_help", below_middle(8, 160, 96, 56),
                                 [binding(n, "OnGetHelp")], colour=TEXT_ON_DARK, fill=SLATE),
                node("Version", [bottom_band(36, 28, 20, 20), text("", 16, TEXT_DIM)]),
                node("DevTools", [rect((0.5, 0), (0.5, 0), (-188, 32), (188, 80))], tools, active=False),
            ]}


def quit_game():
    n = "dialog_quit_game"
    body = [icon("\U0001F319"), titled("ids_title_quit_title"),
            node("Text", [inset(24, 124, 24, 92), text(size=20, color=INK), l10n("ids_title_quit_text")]),
            close_button(n),
            secondary_button("Stay", "ids_title_quit_stay", bottom_band(20, 56, 24, 244), [binding(n, "Close")]),
            primary_button("Quit", "ids_title_quit_confirm", bottom_band(20, 56, 244, 24), [binding(n, "QuitGame")])]
    return modal(n, {"type": "UIQuitGame", "_animator": {"ref": n}}, 460, 320, body)


def unreadable_save():
    n = "dialog_save_unreadable"
    return message_panel(n, "\U0001F4DC", "ids_title_save_unreadable_title", "ids_title_save_unreadable_text",
                         [primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 130, 130), [binding(n, "Close")])],
                         380)


def held_save():
    """An unreadable save that could not be moved aside: the session goes on without saving over it."""
    n = "dialog_save_held"
    return message_panel(n, "🔒", "ids_title_save_held_title", "ids_title_save_held_text",
                         [primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 130, 130), [binding(n, "Close")])],
                         380)


# ---- the development cheat panel ----

CHEATS = ["UnLockLevel", "AddCoin", "AddHP", "AddDamege", "AddDefense", "AddChip", "AddItem", "refreshTasks",
          "AddBuff", "VideoAd"]


def small_button(name, caption, placement, on_click, primary=False):
    fill, ink = (LANTERN, INK) if primary else (SLATE_2, TEXT_ON_DARK)
    return node(name, [placement, image(fill, 8), {"type": "Button", "onClick": on_click}],
                [node("Label", [inset(4, 2, 4, 2), text(caption, 16, ink)])])


def field(name, placement, value, placeholder=""):
    return node(name, [placement, image("#4A5263", 8)], [
        node("Face", [inset(2, 2, 2, 2), image(NIGHT, 6)]),
        node("Input", [inset(12, 2, 12, 2), {"type": "InputField", "text": value, "placeholder": placeholder,
                                               "fontSize": 18, "characterLimit": 32}])])


def caption(name, y):
    return node(name, [band(y, 32, 16, 16), text("", 20, TEXT_ON_DARK, align="left")])


def steps(n, y):
    out = []
    for i, d in enumerate((-10, -1, 1, 10)):
        x = 16 + i * 112
        out.append(small_button("Step%d" % i, "%+d" % d, rect((0, 0), (0, 0), (x, y), (x + 104, y + 48)),
                                [binding(n, "RefreshNumBtn", d)]))
    return out


def cheat():
    n = "cheat"
    b = n + "/Box"
    kinds = []
    for i, name in enumerate(CHEATS):
        col, row = i % 2, i // 2
        x, y = 16 + col * 228, 64 + row * 56
        kinds.append(small_button("Kind" + name, name, rect((0, 0), (0, 0), (x, y), (x + 220, y + 48)),
                                  [binding(n, "CheatTypes", i + 1)]))
    single = node("BoardSingle", [band(352, 200, 0, 0)], [
        caption("Name", 0), field("Num", band(40, 48, 16, 16), "1")] + steps(n, 100))
    double = node("BoardDouble", [band(352, 200, 0, 0)], [
        caption("Name", 0), field("ItemId", band(40, 48, 16, 16), "", "Input Item ID"),
        field("Num", band(96, 48, 16, 16), "1")] + steps(n, 152), active=False)
    tasks = node("BoardTasks", [band(352, 200, 0, 0)], [
        caption("Name", 0),
        field("Hour", rect((0, 0), (0, 0), (16, 40), (222, 88)), "0"),
        field("Minute", rect((0, 0), (0, 0), (238, 40), (444, 88)), "0"),
        small_button("Now", "RefreshTasksNow", rect((0, 0), (0, 0), (16, 100), (222, 148)), [binding(n, "RefreshTasksNow")]),
        small_button("At", "TargetTimeToTasks", rect((0, 0), (0, 0), (238, 100), (444, 148)),
                     [binding(n, "TargetTimeToTasks")])], active=False)
    buff = node("BoardBuff", [band(352, 200, 0, 0)], [
        caption("Name", 0), field("Key", band(40, 48, 16, 16), "", "input buff key")], active=False)
    video = node("VideoAd", [band(352, 200, 0, 0), {"type": "UICheatVideoAd",
                                                   "videoPlay": {"ref": b + "/VideoAd/Play"}}], [
        caption("Name", 0),
        small_button("Play", "Play video", band(40, 48, 16, 16), [binding(b + "/VideoAd", "PlayVideo")], True),
        small_button("Load", "Load", rect((0, 0), (0, 0), (16, 100), (222, 148)), [binding(b + "/VideoAd", "Load")]),
        small_button("Show", "Interstitial", rect((0, 0), (0, 0), (238, 100), (444, 148)),
                     [binding(b + "/VideoAd", "ShowInterstitial")])], active=False)
    body = [node("Header", [band(12, 40, 16, 64), text("Cheats", 28, TEXT_ON_DARK, align="left")]),
            close_button(n, TEXT_ON_DARK)] + kinds + [single, double, tasks, buff, video,
            small_button("Ok", "OK", bottom_band(16, 56, 16, 246), [binding(n, "OkBtnClick")], True),
            small_button("Cancel", "Close", bottom_band(16, 56, 246, 16), [binding(n, "CloseUI")])]
    behaviour = {"type": "UICheat", "_animator": {"ref": n},
                 "boardSingle": {"ref": b + "/BoardSingle"}, "boardDouble": {"ref": b + "/BoardDouble"},
                 "boardTasks": {"ref": b + "/BoardTasks"}, "boardBuff": {"ref": b + "/BoardBuff"},
                 "videoAd": {"ref": b + "/VideoAd"},
                 "tNameSingle": {"ref": b + "/BoardSingle/Name"}, "tNumSingle": {"ref": b + "/BoardSingle/Num/Input"},
                 "tNameDouble": {"ref": b + "/BoardDouble/Name"}, "tItemId": {"ref": b + "/BoardDouble/ItemId/Input"},
                 "tNumDouble": {"ref": b + "/BoardDouble/Num/Input"},
                 "tTaskName": {"ref": b + "/BoardTasks/Name"}, "tHour": {"ref": b + "/BoardTasks/Hour/Input"},
                 "tMinute": {"ref": b + "/BoardTasks/Minute/Input"},
                 "tBuffName": {"ref": b + "/BoardBuff/Name"}, "tBuffKey": {"ref": b + "/BoardBuff/Key/Input"}}
    return {"name": n, "components": [inset(0, 0, 0, 0), image(DIM), {"type": "CanvasGroup"}, motion(), behaviour],
            "children": [box(476, 720, body, fill=SLATE, edge=SLATE_EDGE)]}


def main():
    for panel in (title(), quit_game(), unreadable_save(), held_save(), cheat()):
        write(panel)


if __name__ == "__main__":
    main()
