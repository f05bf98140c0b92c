#!/usr/bin/env python3
"""Writes the settings panel ("setting") into content/ui/ and its texts into content/texts/: the sound
switches, cloud sync with its three confirmations, the interface size, reduced motion, usage statistics,
the support mail and the credits that scroll by themselves. Same parts and look as panels.py.

Run from the repository root: python3 content/authoring/panels_loading.py
"""
import json
import os

from panels import *  # noqa: F401,F403

TEXTS_DIR = os.path.join(os.path.dirname(__file__), "..", "texts")
LANGS = ("en", "chs", "cht", "de", "fr")
ROW = "#DFD2B5"       # a row on the parchment, a shade darker than it
ROW_HEIGHT = 52       # a touch target with room to spare
CREDITS_BG = "#D6C8A9"
SCALES = (85, 100, 115, 130)

# key: (en, chs, cht, de, fr)
TEXTS = {
    "ids_setting_title": ("Settings", "设置", "設定", "Einstellungen", "Paramètres"),
    "ids_setting_section_sound": ("Sound", "声音", "聲音", "Ton", "Son"),
    "ids_setting_music": ("Music", "音乐", "音樂", "Musik", "Musique"),
    "ids_setting_sfx": ("Sound effects", "音效", "音效", "Soundeffekte", "Effets sonores"),
    "ids_setting_section_save": ("Save", "存档", "存檔", "Spielstand", "Sauvegarde"),
    "ids_setting_cloud": ("Cloud sync", "云同步", "雲端同步", "Cloud-Synchronisierung", "Synchronisation cloud"),
    "ids_setting_upload": ("Upload this save now", "立即上传本机存档", "立即上傳本機存檔",
                           "Diesen Spielstand jetzt hochladen", "Envoyer cette sauvegarde maintenant"),
    "ids_setting_section_display": ("Display", "显示", "顯示", "Anzeige", "Affichage"),
    "ids_setting_ui_scale": ("Interface size", "界面大小", "介面大小", "Größe der Bedienelemente",
                             "Taille de l'interface"),
    "ids_setting_reduce_motion": ("Reduce motion", "减少动态效果", "減少動態效果", "Bewegung reduzieren",
                                  "Réduire les animations"),
    "ids_setting_analytics": ("Share anonymous usage statistics", "分享匿名使用统计", "分享匿名使用統計",
                              "Anonyme Nutzungsstatistik teilen", "Partager des statistiques anonymes"),
    "ids_setting_mail": ("Contact support", "联系客服", "聯絡客服", "Support kontaktieren", "Contacter le support"),
    "ids_setting_credits": ("Credits", "制作名单", "製作名單", "Mitwirkende", "Crédits"),
    "ids_setting_enable_cloud_title": ("Turn on cloud sync?", "开启云同步？", "開啟雲端同步？",
                                       "Cloud-Synchronisierung einschalten?", "Activer la synchronisation cloud ?"),
    "ids_setting_enable_cloud_text": (
        "Your save is kept in the cloud as well, so your progress can follow you to another device.",
        "你的存档也会保存在云端，进度可以随你转到另一台设备上。",
        "你的存檔也會保存在雲端，進度可以隨你轉到另一台裝置上。",
        "Dein Spielstand wird auch in der Cloud gesichert, damit dein Fortschritt dich auf ein anderes Gerät begleiten kann.",
        "Ta sauvegarde est aussi gardée dans le cloud : ta progression peut te suivre sur un autre appareil."),
    "ids_setting_disable_cloud_title": ("Turn off cloud sync?", "关闭云同步？", "關閉雲端同步？",
                                        "Cloud-Synchronisierung ausschalten?", "Désactiver la synchronisation cloud ?"),
    "ids_setting_disable_cloud_text": (
        "Your progress is saved on this device only. The copy in the cloud stays as it is.",
        "进度将只保存在这台设备上，云端的副本保持不变。",
        "進度將只保存在這台裝置上，雲端的副本保持不變。",
        "Dein Fortschritt wird nur noch auf diesem Gerät gespeichert. Die Kopie in der Cloud bleibt, wie sie ist.",
        "Ta progression n'est plus enregistrée que sur cet appareil. La copie dans le cloud reste telle quelle."),
    "ids_setting_upload_title": ("Upload this save?", "上传本机存档？", "上傳本機存檔？",
                                 "Diesen Spielstand hochladen?", "Envoyer cette sauvegarde ?"),
    "ids_setting_upload_text": (
        "The copy in the cloud is replaced by the progress on this device.",
        "云端的副本将被这台设备上的进度取代。",
        "雲端的副本將被這台裝置上的進度取代。",
        "Die Kopie in der Cloud wird durch den Fortschritt auf diesem Gerät ersetzt.",
        "La copie dans le cloud est remplacée par la progression de cet appareil."),
    "ids_setting_turn_on": ("Turn on", "开启", "開啟", "Einschalten", "Activer"),
    "ids_setting_turn_off": ("Turn off", "关闭", "關閉", "Ausschalten", "Désactiver"),
    "ids_setting_upload_confirm": ("Upload", "上传", "上傳", "Hochladen", "Envoyer"),
    "ids_setting_credits_design": ("Design and code", "设计与程序", "設計與程式", "Design und Programmierung",
                                   "Conception et programmation"),
    "ids_setting_credits_team": ("The Cragmoor Quest team", "Cragmoor Quest 制作组", "Cragmoor Quest 製作組",
                                 "Das Team von Cragmoor Quest", "L'équipe de Cragmoor Quest"),
    "ids_setting_credits_art": ("Pictures and rooms", "图像与房间", "圖像與房間", "Bilder und Räume",
                                "Images et salles"),
    "ids_setting_credits_art_by": ("Drawn by the game from its own parts", "由游戏用自己的部件绘制",
                                   "由遊戲用自己的部件繪製", "Vom Spiel aus eigenen Teilen gezeichnet",
                                   "Dessinées par le jeu à partir de ses propres pièces"),
    "ids_setting_credits_sound": ("Music and sound", "音乐与音效", "音樂與音效", "Musik und Klang",
                                  "Musique et sons"),
    "ids_setting_credits_sound_by": ("Composed by the game's own sound maker", "由游戏自己的音效工具合成",
                                     "由遊戲自己的音效工具合成", "Vom eigenen Klangmacher des Spiels erzeugt",
                                     "Composés par le propre générateur de sons du jeu"),
    "ids_setting_credits_fonts": ("Fonts", "字体", "字型", "Schriften", "Polices"),
    "ids_setting_credits_libraries": ("Built with", "使用的开源软件", "使用的開源軟體", "Gebaut mit",
                                      "Construit avec"),
    "ids_setting_credits_thanks": ("Thank you for playing!", "感谢游玩！", "感謝遊玩！", "Danke fürs Spielen!",
                                   "Merci d'avoir joué !"),
    "ids_debug_cheat": ("Cheats", "作弊", "作弊", "Cheats", "Triches"),
}


def sized(w, h):
    """A child of a layout group: its own width or height, the group sets the rest (anchors at a point, so
    the size is the size, not a margin over the parent's)."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [w, h]}


def switch():
    """An on/off switch drawn as a pill: off, the knob at the left on a grey track; on, the lantern track
    with the knob at the right and a check mark, so the state never rests on colour alone."""
    return node("Switch", [rect((1, 0.5), (1, 0.5), (-80, -20), (-8, 20)), image(INK_2, 20)], [
        node("Track", [inset(2, 2, 2, 2), image(PARCHMENT_EDGE, 18)]),
        node("Knob", [rect((0, 0.5), (0, 0.5), (4, -16), (36, 16)), image("#F5EDDC", 16)]),
        node("On", [inset(0, 0, 0, 0), image(LANTERN_EDGE, 20)], [
            node("Track", [inset(2, 2, 2, 2), image(LANTERN, 18)]),
            node("Check", [rect((0, 0), (0, 1), (8, 0), (36, 0)), text("\u2714", 18, INK)]),
            node("Knob", [rect((1, 0.5), (1, 0.5), (-36, -16), (-4, 16)), image("#FFF8EA", 16)])])])


def toggle_row(panel, name, emoji, key, message, path):
    return node(name, [sized(0, ROW_HEIGHT), image(ROW, 10),
                       {"type": "Toggle", "graphic": {"ref": path + "/" + name + "/Switch/On"},
                        "onValueChanged": [binding(panel, message)]}], [
        node("Emoji", [rect((0, 0), (0, 1), (8, 0), (48, 0)), text(emoji, 26)]),
        node("Label", [inset(56, 4, 96, 4), text(size=20, color=INK, align="left"), l10n(key)]),
        switch()])


def section(name, key):
    return node(name, [sized(0, 24),
                       text(size=16, color=INK_2, align="left", valign="bottom"), l10n(key)])


def scale_row(panel, path):
    """Four choices side by side, each a quarter of the row whatever its width."""
    options = []
    quarter = 1 / len(SCALES)
    for i, pct in enumerate(SCALES):
        caption = "%d%%" % pct
        place = rect((i * quarter, 0), ((i + 1) * quarter, 1), (0 if i == 0 else 4, 0),
                     (0 if i == len(SCALES) - 1 else -4, 0))
        options.append(node("Scale%d" % pct, [place, image("#00000000"),
                                              {"type": "Button", "onClick": [binding(panel, "SetUiScale", pct)]}], [
            node("Off", [inset(0, 0, 0, 0), image(INK_2, 10)], [
                node("Face", [inset(2, 2, 2, 2), image(PARCHMENT, 8)]),
                node("Label", [inset(4, 0, 4, 0), text(caption, 18, INK)])]),
            node("On", [inset(0, 0, 0, 0), image(LANTERN_EDGE, 10)], [
                node("Face", [inset(2, 2, 2, 2), image(LANTERN, 8)]),
                node("Label", [inset(4, 0, 4, 0), text("\u2714 " + caption, 18, INK)])], active=False)]))
    return node("Scale", [sized(0, 96), image(ROW, 10)], [
        node("Emoji", [rect((0, 0), (0, 0), (8, 4), (48, 44)), text("\U0001F50D", 24)]),
        node("Label", [rect((0, 0), (1, 0), (56, 4), (-12, 44)), text(size=20, color=INK, align="left"),
                       l10n("ids_setting_ui_scale")]),
        node("Options", [rect((0, 0), (1, 0), (8, 44), (-8, 88))], options)])


def upload_row(panel):
    return node("Upload", [sized(0, ROW_HEIGHT)], [
        secondary_button("Button", "ids_setting_upload", inset(56, 4, 0, 4), [binding(panel, "OnClickUpload")])])


def mail_row(panel):
    return node("Mail", [sized(0, ROW_HEIGHT)], [
        secondary_button("Button", "ids_setting_mail", inset(0, 0, 0, 0), [binding(panel, "OnClickMail")])])


LIBRARIES = ["SDL2 \u00b7 SDL2_ttf \u00b7 SDL2_image \u00b7 SDL2_mixer", "libvorbis \u00b7 nlohmann-json",
             "libzip \u00b7 zlib \u00b7 xxHash \u00b7 libcurl"]
FONTS = ["Noto Sans CJK", "Noto Color Emoji"]


def credits(path, view_height):
    """The credits list: a blank view's height after the lines and all but the first line's before them,
    so the list opens with its title showing and the jump from the end back to the start happens on an
    almost empty view."""
    lines = []

    def heading(key):
        lines.append(node("H%d" % len(lines), [sized(0, 28),
                                               text(size=16, color=INK_2), l10n(key)]))

    def line(value=None, key=None, size=20):
        comps = [sized(0, 30), text(value or "", size, INK)]
        if key:
            comps.append(l10n(key))
        lines.append(node("L%d" % len(lines), comps))

    line("\U0001F3EE Cragmoor Quest", size=24)
    heading("ids_setting_credits_design")
    line(key="ids_setting_credits_team")
    heading("ids_setting_credits_art")
    line(key="ids_setting_credits_art_by")
    heading("ids_setting_credits_sound")
    line(key="ids_setting_credits_sound_by")
    heading("ids_setting_credits_fonts")
    for f in FONTS:
        line(f)
    heading("ids_setting_credits_libraries")
    for lib in LIBRARIES:
        line(lib, size=18)
    line(key="ids_setting_credits_thanks")
    content = node("Content", [rect((0, 0), (1, 0), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "spacing": 6, "fitContent": True,
                                "padding": [12, view_height - 44, 12, view_height]}], lines)
    return node("Credits", [rect((0, 1), (1, 1), (16, -16 - view_height), (-16, -16)), image(CREDITS_BG, 10),
                            {"type": "ScrollView", "content": {"ref": path + "/Credits/Content"},
                             "scrollHint": False},
                            {"type": "UIAutoScrollRect", "scrollView": {"ref": path + "/Credits"},
                             "autoScrollSpeed": 28}], [content])


def confirmation(panel, name, emoji, title_key, text_key, ok_key, ok_message):
    """A question over the settings: its own dim, a parchment box, cancel on the left, the action on the
    right."""
    body = [icon(emoji), titled(title_key),
            node("Text", [inset(24, 124, 24, 92), text(size=20, color=INK, wrap=True), l10n(text_key)]),
            secondary_button("Cancel", "ids_ui_cancel", rect((0, 1), (0.5, 1), (24, -76), (-8, -20)),
                             [binding(panel, "CancelConfirm")]),
            primary_button("Ok", ok_key, rect((0.5, 1), (1, 1), (8, -76), (-24, -20)), [binding(panel, ok_message)])]
    # As wide as the screen less 24 px a side, so it fits at every interface size.
    return node(name, [inset(0, 0, 0, 0), image(DIM)],
                [panel_box(rect((0, 0.5), (1, 0.5), (24, -180), (-24, 180)), body)], active=False)


def panel_box(placement, children):
    """The parchment box of panels.py, placed by `placement`."""
    return node("Box", [placement],
                shadow() + [node("Border", [inset(0, 0, 0, 0), image(PARCHMENT_EDGE, 12)]),
                            node("Fill", [inset(2, 2, 2, 2), image(PARCHMENT, 10)])] + children)


def settings():
    """A sheet over the whole screen (16 px from the sides, 24 from the ends), so it fits at every
    interface size; the rows scroll when they do not fit, the credits keep the foot."""
    n = "setting"
    credits_height = 152
    rows_path = n + "/Box/Rows/List"
    rows = node("Rows", [inset(16, 64, 16, 16 + credits_height + 8 + 24 + 8),
                         {"type": "ScrollView", "content": {"ref": rows_path}}], [
        node("List", [rect((0, 0), (1, 0)), {"type": "VerticalLayoutGroup", "spacing": 8, "fitContent": True}], [
        section("SoundSection", "ids_setting_section_sound"),
        toggle_row(n, "Music", "\U0001F3B5", "ids_setting_music", "OnClickMusic", rows_path),
        toggle_row(n, "Sound", "\U0001F50A", "ids_setting_sfx", "OnClickSound", rows_path),
        section("SaveSection", "ids_setting_section_save"),
        toggle_row(n, "Cloud", "\u2601\uFE0F", "ids_setting_cloud", "OnClickCloud", rows_path),
        upload_row(n),
        section("DisplaySection", "ids_setting_section_display"),
        scale_row(n, rows_path),
        toggle_row(n, "ReduceMotion", "\U0001F343", "ids_setting_reduce_motion", "OnClickReduceMotion", rows_path),
        toggle_row(n, "Analytics", "\U0001F4CA", "ids_setting_analytics", "OnClickAnalytics", rows_path),
        mail_row(n),
    ])])
    body = [node("Title", [top_band(16, 40, 24, 64), text(size=28, color=INK, align="left"),
                           l10n("ids_setting_title")]),
            close_button(n), rows,
            node("CreditsSection", [rect((0, 1), (1, 1), (16, -16 - credits_height - 8 - 24), (-16, -16 - credits_height - 8)),
                                    text(size=16, color=INK_2, align="left", valign="bottom"), l10n("ids_setting_credits")]),
            credits(n + "/Box", credits_height)]
    behaviour = {
        "type": "UISettings", "_animator": {"ref": n},
        "music": {"ref": rows_path + "/Music"}, "sound": {"ref": rows_path + "/Sound"},
        "cloud": {"ref": rows_path + "/Cloud"}, "reduceMotion": {"ref": rows_path + "/ReduceMotion"},
        "analytics": {"ref": rows_path + "/Analytics"}, "upload": {"ref": rows_path + "/Upload"},
        "enableCloud": {"ref": n + "/EnableCloud"}, "disableCloud": {"ref": n + "/DisableCloud"},
        "uploadCloud": {"ref": n + "/UploadCloud"}, "credits": {"ref": n + "/Box/Credits"},
        "uiScaleOptions": [{"ref": "%s/Scale/Options/Scale%d" % (rows_path, p)} for p in SCALES],
        "uiScaleValues": list(SCALES)}
    panel = {"name": n, "components": [inset(0, 0, 0, 0), image(DIM), {"type": "CanvasGroup"}, motion(), behaviour],
             "children": [panel_box(inset(16, 24, 16, 24), body)]}
    panel["children"] += [
        confirmation(n, "EnableCloud", "\u2601\uFE0F", "ids_setting_enable_cloud_title",
                     "ids_setting_enable_cloud_text", "ids_setting_turn_on", "OnConfirmEnableCloud"),
        confirmation(n, "DisableCloud", "\U0001F4F1", "ids_setting_disable_cloud_title",
                     "ids_setting_disable_cloud_text", "ids_setting_turn_off", "OnConfirmDisabledCloud"),
        confirmation(n, "UploadCloud", "\u2B06\uFE0F", "ids_setting_upload_title",
                     "ids_setting_upload_text", "ids_setting_upload_confirm", "OnConfirmUpload"),
    ]
    return panel


def write_texts():
    for i, lang in enumerate(LANGS):
        path = os.path.join(TEXTS_DIR, lang + ".json")
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        for key, texts in TEXTS.items():
            table[key] = texts[i]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(dict(sorted(table.items())), f, ensure_ascii=False, indent=2)
            f.write("\n")


# ---- the base scene's overlay: the curtain over scene changes, the download bar, the development display

BASE_SCENE = os.path.join(os.path.dirname(__file__), "..", "scenes", "base.json")
DOOR_WIDTH = 270


def door(name, left):
    """One of the two doors that meet in the middle: planks, two iron bands with rivets, a ring and a
    thin line of lantern light along the edge where they meet."""
    kids = [node("Face", [inset(0, 0, 0, 0), image(SLATE_2)])]
    for i, x in enumerate((68, 135, 202)):
        kids.append(node("Seam%d" % i, [rect((0, 0), (0, 1), (x, 0), (x + 2, 0)), image("#252A36")]))
    for i, y in enumerate((0.22, 0.74)):
        rivets = [node("Rivet%d" % j, [rect((0, 0.5), (0, 0.5), (x - 4, -4), (x + 4, 4)), image("#8C7A4E", 4)])
                  for j, x in enumerate((34, 101, 168, 236))]
        kids.append(node("Band%d" % i, [rect((0, y), (1, y), (0, -14), (0, 14)), image(SLATE_EDGE)], rivets))
    edge = 1 if left else 0
    kids.append(node("Light", [rect((edge, 0), (edge, 1), (-6 if left else 0, 0), (0 if left else 6, 0)),
                               image("#F2A93B55")]))
    ring_x = -64 if left else 28
    kids.append(node("Ring", [rect((edge, 0.5), (edge, 0.5), (ring_x, -18), (ring_x + 36, 18)), image("#8C7A4E", 18)],
                     [node("Hole", [inset(5, 5, 5, 5), image(SLATE_2, 13)])]))
    return node(name, [rect((0, 0), (0.5, 1)) if left else rect((0.5, 0), (1, 1))], kids)


def lantern():
    rings = [(150, "#F2A93B12"), (110, "#F2A93B1E"), (76, "#F2A93B30")]
    kids = [node("Glow%d" % i, [centered(d, d), image(c, d // 2)]) for i, (d, c) in enumerate(rings)]
    kids.append(node("Emoji", [centered(96, 96), text("\U0001F3EE", 60)]))
    return node("Lantern", [centered(160, 160)], kids)


def curtain_motion():
    """The doors slide in and meet, then part again; the lantern grows as they meet. Under reduced motion
    the animator makes both a short fade."""
    w = DOOR_WIDTH
    return {"type": "Animator", "states": {
        "loadingscene": {"duration": 0.3, "curve": "easeOut", "tracks": [
            {"property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 1]]},
            {"property": "position", "target": "Left", "from": [-w, 0], "to": [0, 0]},
            {"property": "position", "target": "Right", "from": [w, 0], "to": [0, 0]},
            {"property": "scale", "target": "Lantern", "keys": [[0, 0.4], [0.6, 0.4], [1, 1]]}]},
        "finishloadingscene": {"duration": 0.3, "curve": "easeIn", "tracks": [
            {"property": "alpha", "keys": [[0, 1], [0.6, 1], [1, 0]]},
            {"property": "position", "target": "Left", "from": [0, 0], "to": [-w, 0]},
            {"property": "position", "target": "Right", "from": [0, 0], "to": [w, 0]},
            {"property": "scale", "target": "Lantern", "keys": [[0, 1], [0.4, 0.4], [1, 0.4]]}]}}}


def loading_overlay():
    root = "Loading/Overlay"
    curtain = node("Curtain", [inset(0, 0, 0, 0, raycast="stop"), {"type": "CanvasGroup"}, curtain_motion()],
                   [door("Left", True), door("Right", False), lantern()], active=False)
    # Shown, not touched: pointers pass through it (a control that cannot be used would look disabled).
    bar = node("Bar", [inset(0, 0, 0, 0, raycast="ignore"),
                       {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0,
                        "fillRect": {"ref": root + "/Download/Bar/Fill"}}], [
        node("Track", [rect((0, 0.5), (1, 0.5), (0, -5), (0, 5)), image(SLATE_2, 5)]),
        node("Fill", [rect((0, 0.5), (0, 0.5), (0, -5), (0, 5)), image(LANTERN, 5)])], active=False)
    download = node("Download", [rect((0.5, 1), (0.5, 1), (-150, -124), (150, -96))], [bar], active=False)
    return {"name": "Loading", "components": [
        {"type": "RectTransform", "sortingOrder": 300},
        {"type": "UILoadingController", "slider": {"ref": root + "/Download/Bar"}, "loadingUI": {"ref": root},
         "assetBundleLoadingUI": {"ref": root + "/Download"}, "switchScene": {"ref": root + "/Curtain"},
         "switchSceneAnimator": {"ref": root + "/Curtain"}, "switchSceneAnimationLength": 0.3}],
        "children": [node("Overlay", [inset(0, 0, 0, 0)], [curtain, download], active=False)]}


def debug_display():
    """At the right edge halfway down, above everything and clear of the title's and the home's buttons:
    frame rate and memory, and the button to the cheat panel."""
    return {"name": "Debug", "components": [
        {"type": "RectTransform", "sortingOrder": 400, "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
         "offsetMin": [-136, -156], "offsetMax": [-8, -48]},
        {"type": "UIDebug", "fpsUpdateTime": 1, "memUpdateTime": 5, "info": {"ref": "Debug/Info"}}],
        "children": [
            node("Back", [inset(0, 0, 0, 0), image("#13161DCC", 10)]),
            node("Info", [inset(10, 6, 8, 52), text("FPS: -\r\nMEM: -", 16, TEXT_ON_DARK, align="left", valign="top")]),
            node("Cheat", [inset(6, 60, 6, 6), image(LANTERN, 8),
                           {"type": "Button", "onClick": [binding("Debug", "OpenUI", "cheat")]}],
                 [label("ids_debug_cheat", 16, INK)])]}


def write_base_objects():
    """Puts the overlay and the display into the base scene, one line each, leaving its other objects as
    they are written."""
    mine = [loading_overlay(), debug_display()]
    names = {o["name"] for o in mine}
    with open(BASE_SCENE, encoding="utf-8") as f:
        lines = f.read().rstrip().split("\n")
    assert lines[0] == '{"objects": [' and lines[-1] == "]}", BASE_SCENE + ": not in the expected layout"
    kept = [l for l in lines[1:-1] if not any(l.lstrip().startswith('{"name": "%s"' % n) for n in names)]
    kept[-1] = kept[-1].rstrip(",")
    with open(BASE_SCENE, "w", encoding="utf-8") as f:
        f.write("\n".join([lines[0]] + kept) + ",\n")
        f.write(",\n".join("  " + json.dumps(o, ensure_ascii=False) for o in mine) + "\n]}\n")


def main():
    write(settings())
    write_texts()
    write_base_objects()


if __name__ == "__main__":
    main()
