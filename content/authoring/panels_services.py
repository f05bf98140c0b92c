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
            node("Title", [top_band(204, 72, 32, 32), text(size=28, color=INK, wrap=True), l10n("ids_ad_c%d_title" % i)]),
            node("Body", [top_band(284, 120, 32, 32), text(size=20, color=INK_2, valign="top", wrap=True),
                          l10n("ids_ad_c%d_body" % i)]),
            node("Cta", [bottom_band(32, 56, 96, 96), image(LANTERN, 10)], [label("ids_ad_cta", 20, INK)]),
        ], active=(i == 0)))
    card = node("Card", [inset(24, 136, 24, 200)], shadow() + [
        node("Border", [inset(0, 0, 0, 0), image(PARCHMENT_EDGE, 12)]),
        node("Fill", [inset(2, 2, 2, 2), image(PARCHMENT, 10)])] + creatives)
    close = node("Close", [rect((1, 0), (1, 0), (-216, 40), (-84, 96)), image(TEXT_ON_DARK, 10),
                           {"type": "Button", "onClick": [binding(n, "CloseAd")]}],
                 [node("Face", [inset(2, 2, 2, 2), image(SLATE_2, 8)]), label("ids_ad_close", 20, TEXT_ON_DARK)],
                 active=False)
    children = [
        node("Badge", [rect((0, 0), (0, 0), (16, 48), (232, 88)), image(SLATE_2, 8)],
             [label("ids_ad_label", 16, TEXT_DIM)]),
        node("Countdown", [rect((1, 0), (1, 0), (-72, 40), (-16, 96)), image(SLATE_2, 28)],
             [node("Seconds", [inset(0, 0, 0, 0), text("15", 24, GOLD)])]),
        close,
        card,
        node("RewardHint", [bottom_band(112, 40), text(size=20, color=TEXT_DIM, wrap=True), l10n("ids_ad_reward_hint")],
             active=False),
        node("RewardDone", [bottom_band(112, 40), text(size=20, color=GOLD, wrap=True), l10n("ids_ad_reward_done")],
             active=False),
    ]
    return {"name": n, "components": [
        inset(0, 0, 0, 0, minWidth=540), image(NIGHT), {"type": "CanvasGroup"}, motion("Sheet"),
        {"type": "UIAdPanel", "_animator": {"ref": n},
         "_creatives": [{"ref": "%s/Card/Creative%d" % (sheet, i)} for i in range(3)],
         "_countdown": {"ref": sheet + "/Countdown/Seconds"}, "_close": {"ref": sheet + "/Close"},
         "_rewardHint": {"ref": sheet + "/RewardHint"}, "_rewardDone": {"ref": sheet + "/RewardDone"}}],
        "children": [node("Sheet", [inset(0, 0, 0, 0)], children)]}


def price_button(name, placement, on_click, live=True):
    """A lantern button whose text the panel sets (a price, a cost)."""
    fill = LANTERN if live else LANTERN + "66"
    comps = [placement, image(fill, 10)]
    if live:
        comps.append({"type": "Button", "onClick": on_click})
    return node(name, comps, [node("Label", [inset(8, 4, 8, 4), text("", 20, INK)])])


def cost_button(name, live, on_click):
    """The suit's upgrade: the word on the left, the coin cost on the right; the dimmed one cannot be pressed."""
    comps = [rect((0, 1), (1, 1), (128, -60), (-16, -8)), image(LANTERN if live else PARCHMENT_EDGE, 10)]
    if live:
        comps.append({"type": "Button", "onClick": on_click})
    colour = INK if live else INK_2
    return node(name, comps, [
        node("Word", [inset(16, 4, 120, 4), text("", 20, colour, align="left"),
                      l10n("ids_shop_upgrade" if live else "ids_shop_upgrade_short")]),
        node("Coin", [rect((1, 0), (1, 1), (-116, 0), (-84, 0)), text("\U0001FA99", 20)]),
        node("Label", [rect((1, 0), (1, 1), (-84, 0), (-12, 0)), text("", 20, colour, align="right")])])


def shop():
    n = "shop"
    box_ = n + "/Box"
    suit = box_ + "/SuitItem"
    attrs = []
    for i, (emoji, field) in enumerate([("❤️", "Hp"), ("⚔️", "Atk"), ("🛡️", "Def")]):
        x = 128 + i * 96
        attrs.append(node(field, [rect((0, 0), (0, 0), (x, 64), (x + 88, 96))], [
            node("Emoji", [rect((0, 0), (0, 1), (0, 0), (32, 0)), text(emoji, 20)]),
            node("Value", [inset(34, 0, 0, 0), text("+0", 20, INK, align="left")])]))
    suit_section = node("SuitItem", [top_band(116, 168, 24, 24), image(PARCHMENT_EDGE, 12)], [
        node("Face", [inset(2, 2, 2, 2), image("#F3E9D4", 10)]),
        node("Picture", [rect((0, 0), (0, 0), (16, 16), (112, 112)), image("#FFFFFF", 12, preserveAspect=True)]),
        node("Name", [rect((0, 0), (1, 0), (128, 16), (-16, 56)), text("", 24, INK, align="left"),
                      dict(l10n("ids_shop_suit_name"), _autoRefresh=False)]),
    ] + attrs + [
        cost_button("Upgrade", True, [binding(n, "ClickUpgradeSuit")]),
        cost_button("UpgradeDis", False, None),
    ])
    packs = []
    for i, emoji in enumerate(["👝", "💰", "👑"]):
        top = 340 + i * 100
        row = "Pack%d" % i
        packs.append(node(row, [top_band(top, 92, 24, 24), image(PARCHMENT_EDGE, 12)], [
            node("Face", [inset(2, 2, 2, 2), image("#F3E9D4", 10)]),
            node("Emoji", [rect((0, 0), (0, 1), (8, 0), (72, 0)), text(emoji, 40)]),
            node("Name", [rect((0, 0), (1, 0), (80, 12), (-156, 44)), text("", 20, INK, align="left")]),
            node("Desc", [rect((0, 0), (1, 0), (80, 46), (-156, 80)), text("", 16, INK_2, align="left")]),
            price_button("Buy", rect((1, 0.5), (1, 0.5), (-148, -28), (-12, 28)), [binding(n, "ClickIAP", "coin%d" % i)]),
        ]))
    children = [
        node("Title", [top_band(20, 44, 64, 64), text(size=28, color=INK), l10n("ids_shop_title")]),
        close_button(n),
        node("Coins", [rect((0, 0), (0, 0), (16, 20), (136, 64)), text("", 20, INK, align="left")]),
        node("Sandbox", [top_band(72, 32, 24, 24), image(SLATE, 8)], [
            node("Label", [inset(8, 0, 8, 0), text("", 16, GOLD), l10n("ids_shop_sandbox")])], active=False),
        suit_section,
        node("PacksTitle", [top_band(296, 36, 24, 24), text("", 20, INK_2, align="left"), l10n("ids_shop_packs")]),
    ] + packs + [
        node("Status", [top_band(648, 32, 24, 24), text("", 16, INK_2)]),
        secondary_button("Restore", "ids_shop_restore", bottom_band(20, 48, 120, 120), [binding(n, "Restore")]),
    ]
    behaviour = {
        "type": "UIShop", "_animator": {"ref": n},
        "suitItem": {"ref": suit}, "suitName": {"ref": suit + "/Name"},
        "suitHpAttr": {"ref": suit + "/Hp/Value"}, "suitAtkAttr": {"ref": suit + "/Atk/Value"},
        "suitDefAttr": {"ref": suit + "/Def/Value"}, "suitImage": {"ref": suit + "/Picture"},
        "upgradeBtn": {"ref": suit + "/Upgrade"}, "upgradeDisBtn": {"ref": suit + "/UpgradeDis"},
        "suitPrice": [{"ref": suit + "/Upgrade/Label"}, {"ref": suit + "/UpgradeDis/Label"}],
        "iapNames": [{"ref": "%s/Pack%d/Name" % (box_, i)} for i in range(3)],
        "iapPrices": [{"ref": "%s/Pack%d/Buy/Label" % (box_, i)} for i in range(3)],
        "iapDescs": [{"ref": "%s/Pack%d/Desc" % (box_, i)} for i in range(3)],
        "sandboxBadge": {"ref": box_ + "/Sandbox"}, "status": {"ref": box_ + "/Status"},
        "coinText": {"ref": box_ + "/Coins"}}
    return modal(n, behaviour, 500, 760, children)


def to_shop():
    n = "dialog_to_shop"
    return message_panel(n, "🪙", "ids_shop_short_title", "ids_shop_short_text",
                         [secondary_button("Later", "ids_shop_later", bottom_band(20, 56, 24, 244), [binding(n, "Close")]),
                          primary_button("ToShop", "ids_shop_go", bottom_band(20, 56, 244, 24),
                                         [binding(n, "Close"), binding(n, "OpenUI", "shop")])], 340)


def iap_fail():
    n = "dialog_iap_fail"
    body = [icon("⚠️"), titled("ids_shop_fail_title"),
            node("Item", [top_band(124, 32, 24, 24), text("", 20, INK)]),
            node("Info", [inset(24, 164, 24, 92), text("", 18, INK_2)]),
            close_button(n),
            primary_button("Ok", "ids_ui_ok", bottom_band(20, 56, 130, 130), [binding(n, "Close")])]
    return modal(n, {"type": "UIIapFailDialog", "_animator": {"ref": n},
                     "_item": {"ref": n + "/Box/Item"}, "_info": {"ref": n + "/Box/Info"}}, 460, 340, body)


def sandbox_sheet():
    """The sandbox store's own sheet, slate like a system sheet rather than the game's parchment."""
    n = "store_sandbox"
    sheet = n + "/Sheet"

    def answer(name, key, top, message, primary=False):
        placement = top_band(top, 52, 24, 24)
        if primary:
            return primary_button(name, key, placement, [binding(n, message)])
        return secondary_button(name, key, placement, [binding(n, message)], TEXT_ON_DARK, SLATE)

    children = [
        node("Border", [inset(0, 0, 0, -16), image(SLATE_EDGE, 16)]),
        node("Fill", [inset(0, 2, 0, -16), image(SLATE, 16)]),
        node("Banner", [top_band(16, 40, 16, 16), image(SLATE_2, 8)], [
            node("Label", [inset(8, 0, 8, 0), text("", 16, GOLD), l10n("ids_shop_sheet_banner")])]),
        node("Product", [top_band(68, 36, 24, 24), text("", 24, TEXT_ON_DARK, align="left")]),
        node("Price", [top_band(68, 36, 24, 24), text("", 24, GOLD, align="right")]),
        node("Note", [top_band(108, 28, 24, 24), text("", 16, TEXT_DIM, align="left"), l10n("ids_shop_sheet_note")]),
        answer("Buy", "ids_shop_sheet_buy", 148, "Buy", True),
        answer("Decline", "ids_shop_sheet_decline", 208, "Decline"),
        answer("Slow", "ids_shop_sheet_slow", 268, "SlowCard"),
        answer("Cancel", "ids_ui_cancel", 328, "CancelPay"),
    ]
    return {"name": n, "components": [
        inset(0, 0, 0, 0, minWidth=540), image(DIM), {"type": "CanvasGroup"}, motion("Sheet"),
        {"type": "UISandboxSheet", "_animator": {"ref": n}, "_product": {"ref": sheet + "/Product"},
         "_price": {"ref": sheet + "/Price"}}],
        "children": [node("Sheet", [rect((0, 1), (1, 1), (0, -424), (0, 0))], children)]}


def share_panel(name, behaviour_type, emoji, extra_nodes, extra_fields):
    """Title, text and whatever shows what was done; the share button, and a line saying where the share went."""
    body = [node("Emoji", [top_band(24, 88), text(emoji, 72)])] + extra_nodes + [
        node("Title", [top_band(196, 44, 24, 24), text("", 28, INK)]),
        node("Content", [top_band(248, 84, 32, 32), text("", 20, INK_2, valign="top")]),
        node("Result", [top_band(336, 44, 24, 24), text("", 16, LIFE)]),
        close_button(name),
        primary_button("Share", "ids_share_button", bottom_band(24, 56, 110, 110), [binding(name, "ShareBtnClick")]),
    ]
    behaviour = {"type": behaviour_type, "_animator": {"ref": name}, "_tTitle": {"ref": name + "/Box/Title"},
                 "_tContent": {"ref": name + "/Box/Content"}, "_tResult": {"ref": name + "/Box/Result"}}
    behaviour.update(extra_fields)
    return modal(name, behaviour, 460, 480, body)


def build_share():
    return share_panel("buildshare", "UISharePanel", "\U0001F3F0", [
        node("Floors", [top_band(116, 72, 24, 24), text("\U0001F9F1 \U0001F9F1 \U0001F9F1 \u2B06\uFE0F", 36)])], {})


def artifact_share():
    n = "artifactsetshare"
    heroes = [("\U0001F3EE", "ids_hero_hobb_n")]
    nodes = [node("Hero%d" % i, [top_band(116, 72, 24, 24)], [
        node("Face", [rect((0, 0), (0, 1), (96, 0), (160, 0)), text(e, 48)]),
        node("Name", [inset(168, 0, 0, 0), text("", 24, INK, align="left"), l10n(key)])], active=(i == 0))
        for i, (e, key) in enumerate(heroes)]
    return share_panel(n, "UIArtifactSharePanel", "\u2728", nodes,
                       {"heroUIs": [{"ref": "%s/Box/Hero%d" % (n, i)} for i in range(len(heroes))]})


def cloud_dialog(name, emoji, key, buttons, height=340, closable=True):
    body = [icon(emoji), titled("ids_cloud_%s_title" % key),
            node("Text", [inset(24, 124, 24, 92 if buttons else 24), text(size=20, color=INK_2), l10n("ids_cloud_%s_text" % key)])]
    if closable:
        body.append(close_button(name))
    return modal(name, {"type": "UICloudDialog", "_animator": {"ref": name}}, 460, height, body + buttons(name))


def two(left_key, left_message, right_key, right_message):
    return lambda n: [secondary_button("Left", left_key, bottom_band(20, 56, 24, 244), [binding(n, left_message)]),
                      primary_button("Right", right_key, bottom_band(20, 56, 244, 24), [binding(n, right_message)])]


def one(key, message):
    return lambda n: [primary_button("Ok", key, bottom_band(20, 56, 110, 110), [binding(n, message)])]


def cloud_dialogs():
    return [
        cloud_dialog("iCloud_Sync_dialog1", "\u2601\uFE0F", "choice",
                     two("ids_cloud_keep_local", "UseLocalWhenInit", "ids_cloud_take_cloud", "UseCloudWhenInit"), 380, False),
        cloud_dialog("iCloud_Sync_dialog2", "\u23F3", "wait", lambda n: [], 260, False),
        cloud_dialog("iCloud_Sync_fail", "\u26A0\uFE0F", "fail", two("ids_shop_later", "Close", "ids_cloud_retry", "RetryCloud")),
        cloud_dialog("iCloud_Sync_local_to_cloud", "\u2714\uFE0F", "uploaded", one("ids_ui_ok", "Close")),
        cloud_dialog("iCloud_Sync_cloud_to_local", "\u2601\uFE0F", "taken", one("ids_cloud_restart", "RestartGame"), 340, False),
        cloud_dialog("iCloud_Sync_exception", "\u26A0\uFE0F", "off", one("ids_ui_ok", "Close"), 360),
    ]


def document_sync():
    """A small notice at the top while a save travels to or from the cloud; it takes no pointer."""
    n = "document_sync"
    return {"name": n, "components": [top_band(40, 56, 96, 96), {"type": "CanvasGroup", "blocksRaycasts": False},
                                      motion("Notice"), {"type": "UICloudDialog", "_animator": {"ref": n}}],
            "children": [node("Notice", [inset(0, 0, 0, 0)], [
                node("Border", [inset(0, 0, 0, 0), image(SLATE_EDGE, 12)]),
                node("Fill", [inset(2, 2, 2, 2), image(SLATE, 10)]),
                node("Label", [inset(12, 0, 12, 0), text("", 18, TEXT_ON_DARK), l10n("ids_cloud_syncing")])])]}


def main():
    os.makedirs(OUT, exist_ok=True)
    write(ad_panel())
    write(shop())
    write(to_shop())
    write(iap_fail())
    write(sandbox_sheet())
    write(build_share())
    write(artifact_share())
    for dialog in cloud_dialogs():
        write(dialog)
    write(document_sync())


if __name__ == "__main__":
    main()
