#!/usr/bin/env python3
"""Writes the panels of the outside services into content/ui/: the advertisement of the local ad back end,
the shop with its sandbox payment sheet and failure dialog, the dialog that leads to the shop, the two share
panels and the cloud-sync dialogs. Same parts and look as panels.py.

Run from the repository root: python3 content/authoring/panels_services.py
"""
from panels import *  # noqa: F401,F403


def ad_panel():
    """Full screen over everything: which feature it shows, seconds left, and the close button once it may go."""
    n = "ad_video"
    sheet = n + "/Sheet"
    creatives = []
    for i, emoji in enumerate(["\U0001F3F0", "\u2692\uFE0F", "\U0001F4DC"]):
        creatives.append(node("Creative%d" % i, [inset(0, 0, 0, 0)], [
            node("Emoji", [top_band(56, 132), text(emoji, 96)]),
            node("Title", [top_band(204, 80, 32, 32), text(size=28, color=INK, wrap=True), l10n("ids_ad_c%d_title" % i)]),
            node("Body", [top_band(292, 140, 32, 32), text(size=20, color=INK_2, wrap=True), l10n("ids_ad_c%d_body" % i)]),
            node("Cta", [bottom_band(32, 56, 96, 96), image(LANTERN, 10)], [label("ids_ad_cta", 20, INK)]),
        ], active=(i == 0)))
    card = node("Card", [inset(24, 136, 24, 200)], shadow() + [
        node("Border", [inset(0, 0, 0, 0), image(PARCHMENT_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(PARCHMENT, 10)])] + creatives)
    close = node("Close", [rect((1, 0), (1, 0), (-152, 40), (-16, 96)), image(TEXT_ON_DARK, 10),
                           {"type": "Button", "onClick": [binding(n, "CloseAd")]}],
                 [node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 8)]), label("ids_ad_close", 20, TEXT_ON_DARK)],
                 active=False)
    children = [
        node("Badge", [rect((0, 0), (0, 0), (16, 48), (232, 88)), image(SLATE_2, 8)],
             [label("ids_ad_label", 16, TEXT_DIM)]),
        node("Countdown", [rect((1, 0), (1, 0), (-228, 40), (-168, 96)), image(SLATE_2, 28)],
             [node("Seconds", [inset(0, 0, 0, 0), text("15", 24, GOLD)])]),
        close,
        card,
        node("RewardHint", [bottom_band(112, 40), text(size=20, color=TEXT_DIM, wrap=True), l10n("ids_ad_reward_hint")],
             active=False),
        node("RewardDone", [bottom_band(112, 40), text(size=20, color=GOLD, wrap=True), l10n("ids_ad_reward_done")],
             active=False),
    ]
    return {"name": n, "components": [
        inset(0, 0, 0, 0), image(NIGHT), {"type": "CanvasGroup"}, motion("Sheet"),
        {"type": "UIAdPanel", "_animator": {"ref": n},
         "_creatives": [{"ref": "%s/Card/Creative%d" % (sheet, i)} for i in range(3)],
         "_countdown": {"ref": sheet + "/Countdown/Seconds"}, "_close": {"ref": sheet + "/Close"},
         "_rewardHint": {"ref": sheet + "/RewardHint"}, "_rewardDone": {"ref": sheet + "/RewardDone"}}],
        "children": [node("Sheet", [inset(0, 0, 0, 0)], children)]}


def main():
    os.makedirs(OUT, exist_ok=True)
    write(ad_panel())


if __name__ == "__main__":
    main()
