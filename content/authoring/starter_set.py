#!/usr/bin/env python3
"""Authoring source of the Cragmoor Quest starter content.

Every file under content/tables, content/layouts, content/tiles and content/rooms, the English and
Simplified Chinese texts of its keys, and the other languages' where they are given (in content/texts/,
whose other keys are kept)
and authoring/icons.json (the emoji behind every icon name, by archive, for the icon pipeline;
authoring/ itself is not packed) are written by this script. The other languages' texts (cht, de, fr)
are translated by hand beside them, and `cragmoor content check` lists the keys they still lack. Edit
the data here and run `python3 content/authoring/starter_set.py`; paths are taken from this file's
location. The script writes nothing when a reference does not resolve or a text is missing.

The starter world is one galleries world of three floors that repeats below itself with stronger
monsters each time round, a one-floor tutorial that leads into it, and a three-floor task world.
"""

import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------------------------------------------
# Texts. T(key, en, chs) registers a localization key in both complete languages.
# ---------------------------------------------------------------------------------------------------
LANGS = ("en", "chs", "cht", "de", "fr")
TEXTS = {lang: {} for lang in LANGS}


def T(key, en, chs, cht=None, de=None, fr=None):
    """cht, de and fr may be left out while a text's translations are still kept by hand in texts/."""
    given = {"en": en, "chs": chs, "cht": cht, "de": de, "fr": fr}
    for lang, text in given.items():
        if text is None:
            continue
        if key in TEXTS[lang] and TEXTS[lang][key] != text:
            raise SystemExit("text key %s authored twice with different %s texts" % (key, lang))
        TEXTS[lang][key] = text
    return key


def A(name, *params):
    """One ActionRecord; parameters are always strings."""
    return {"action": name, "parameters": [str(p) for p in params]}


def pairs(d):
    return [{"key": k, "val": v} for k, v in d]


# ---------------------------------------------------------------------------------------------------
# Cards
# ---------------------------------------------------------------------------------------------------
OPEN_SFX = {"monster": "Growl", "trap": "Click", "light": "Whoosh", "treasure": "Chest",
            "event": "Chime", "structure": "DoorOpen"}
DIALOG_OF_MARK = {"V": "dialog_value", "I": "dialog_items", "P": "dialog_pass"}
CHECKS = {"StrCheck", "EndCheck", "AgileCheck", "LuckCheck", "AlchemyCheck", "BlacksmithCheck",
          "SurvivalCheck"}

CARDS = []
# Emoji behind every icon name, by the archive its getter reads; the icon pipeline renders these.
ICONS = {"events": {}, "ui_items": {}, "skills": {}, "ui_artifacts": {}, "ui_shards": {}, "ui_suit": {},
         "buff_types": {}}


def act(record, mark=None, *texts):
    """A card action with its optional result dialog: mark V (values), I (items) or P (pass by), and its
    text in en, chs and, where given, cht, de and fr."""
    return (record, mark, texts)


def card(key, icon, kind, title, desc, cond=None, succ=(), fail=(), flip=(), nc=False, cr=False,
         q=None, r=None, close_sfx=""):
    """title/desc/q are (en, chs[, cht, de, fr]); r is (succ texts, fail texts)."""
    n = key[2:]
    ICONS["events"][key] = icon
    row = {
        "key": key,
        "_title": T("ids_card_%s_t" % n, *title),
        "_modelPath": key,
        "_desc": T("ids_card_%s_d" % n, *desc),
        "_noCost": nc,
        "_conditionRemain": cr,
        "_openSfx": OPEN_SFX[kind],
        "_closeSfx": close_sfx,
        "_condition": cond if cond is not None else A("True"),
        "_onFlip": list(flip),
        "_onSuccess": [],
        "_onFail": [],
        "_dialog": "",
        "_dialogDesc": "",
        "_succDialog": "",
        "_succDialogDesc": "",
        "_failDialog": "",
        "_failDialogDesc": "",
        "_succActionDialogs": [],
        "_succActionDialogDescs": [],
        "_failActionDialogs": [],
        "_failActionDialogDescs": [],
    }
    if q:
        row["_dialog"] = "dialog_event"
        row["_dialogDesc"] = T("ids_card_%s_q" % n, *q)
    if r:
        row["_succDialog"] = row["_failDialog"] = "dialog_event_result"
        row["_succDialogDesc"] = T("ids_card_%s_s" % n, *r[0])
        row["_failDialogDesc"] = T("ids_card_%s_f" % n, *r[1])
    for side, lst, tag in (("Success", succ, "sa"), ("Fail", fail, "fa")):
        low = side.lower() if side == "Fail" else "succ"
        for i, entry in enumerate(lst):
            record, mark, texts = entry if isinstance(entry, tuple) else (entry, None, ())
            row["_on" + side].append(record)
            if mark:
                row["_%sActionDialogs" % low].append(DIALOG_OF_MARK[mark])
                row["_%sActionDialogDescs" % low].append(T("ids_card_%s_%s%d" % (n, tag, i), *texts))
            else:
                row["_%sActionDialogs" % low].append("")
                row["_%sActionDialogDescs" % low].append("")
    CARDS.append(row)
    return key


# Every card but the tutorial's, their groups, decks, worlds, layouts and tile sets.
exec(compile(open(os.path.join(ROOT, "authoring", "content_cards.py"), encoding="utf-8").read(),
             os.path.join(ROOT, "authoring", "content_cards.py"), "exec"))

# -- tutorial ----------------------------------------------------------------------------------------
card("c_tut_entrance", "🚩", "structure", ("Cliff Door", "崖门"),
     ("The guild's door into the cliff. Free to enter.", "公会通往崖壁的门。进入不耗光。"),
     succ=[A("MCTalk", "ids_talk_tut_start")], nc=True)
card("c_tut_crate", "🎁", "treasure", ("Guild Parcel", "公会包裹"),
     ("A parcel left for new lamp-bearers.", "留给新提灯人的包裹。"),
     succ=[act(A("GetItem", "it_torch", 1), "I", "The parcel holds {0}. Light is life down here.",
               "包裹里有{0}。在地下，光就是命。"),
           act(A("AddShard", "shard1", 1), "V", "And a relic shard! (+{1}) Take it home to the Stack.",
               "还有一块遗物碎片！（+{1}）把它带回崖屋吧。")])
card("c_tut_sconce", "💡", "light", ("Guide Lamp", "引路灯"),
     ("A lamp the guild keeps lit for beginners.", "公会为新手常亮的一盏灯。"),
     succ=[act(A("LightChange", 5, 5), "V", "You top up your lantern. Light +{0}",
               "你给提灯添满了油。光亮 +{0}")])
card("c_tut_chest", "🧳", "treasure", ("Miner's Trunk", "矿工的箱子"),
     ("An old trunk. Something glints inside.", "一只旧箱子，里面有东西在闪光。"),
     succ=[act(A("GetItem", "it_potion_heal_s", 1), "I", "Inside: {0}.", "里面有：{0}。")])
card("c_tut_shrine", "🏋️", "event", ("Test of Arms", "臂力试炼"),
     ("A practice weight. Tests Strength.", "练习用的石锁。考验力量。"),
     cond=A("StrCheck", 3),
     succ=[act(A("AtkInc", 1, 1), "V", "Attack +{0}", "攻击 +{0}")],
     fail=[act(A("HealthChange", -2, -2), "V", "You lose {0} HP.", "你失去了 {0} 点生命。")],
     q=("Lift the old guild weight? Strength: {0}% chance.", "举起公会的旧石锁？力量：{0}% 几率。"),
     r=(("Up it goes! Your arms remember how.", "举起来了！你的双臂找回了感觉。"),
        ("It lands on your toe.", "石锁砸在了你的脚趾上。")))
card("c_tut_stairs", "⏬", "structure", ("Old Stair", "旧阶梯"),
     ("The way down into the Deepdelve.", "通往深掘矿道的路。"),
     succ=[A("MCTalk", "ids_talk_tut_stairs"), A("ToNextFloor", "0.8", "1", "2")], close_sfx="Stairs")
card("c_tut_rat", "🐭", "monster", ("Squeaking Crate", "吱吱叫的木箱"),
     ("Something small and cross lives in here.", "里面住着个又小又凶的东西。"),
     flip=[A("EnterBattle", "mg_tut")],
     succ=[A("CoinChange", 3, 3), A("MCTalk", "ids_talk_tut_rat")])

# ---------------------------------------------------------------------------------------------------
# Card groups and decks
# ---------------------------------------------------------------------------------------------------
CARD_GROUPS = CARD_GROUPS_WORLD + [
    ("cg_tut_entrance", [("c_tut_entrance", 1)]),
    ("cg_tut_crate", [("c_tut_crate", 1)]),
    ("cg_tut_sconce", [("c_tut_sconce", 1)]),
    ("cg_tut_chest", [("c_tut_chest", 1)]),
    ("cg_tut_shrine", [("c_tut_shrine", 1)]),
    ("cg_tut_stairs", [("c_tut_stairs", 1)]),
    ("cg_tut_rat", [("c_tut_rat", 1)]),
]

DECKS = DECKS_WORLD + [
    ("d_tut", [("cg_empty_w1", 1)], [], []),
]

# ---------------------------------------------------------------------------------------------------
# Levels (worlds): the seven worlds, the tutorial (row 7) and the three task worlds.
# ---------------------------------------------------------------------------------------------------
LEVELS = LEVELS_WORLD + [
    ("w0_tutorial", "dungeon_galleries", "galleries", 1, "w1_galleries", 1, 5, 0, 0, 0,
     [[("lay_tut_3x3", "d_tut")]]),
] + LEVELS_TASK

# ---------------------------------------------------------------------------------------------------
# Monsters, skills, buffs
# Items and equipment
# (content_bestiary.py, run here in this namespace; bestiary_tables() writes their rows)
# ---------------------------------------------------------------------------------------------------
_BESTIARY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "content_bestiary.py")
with open(_BESTIARY, encoding="utf-8") as _f:
    exec(compile(_f.read(), _BESTIARY, "exec"))

# ---------------------------------------------------------------------------------------------------
# Progression
# ---------------------------------------------------------------------------------------------------
# Shards, artifacts and sets, suits, heroes, checkpoints, home layers, tasks and coin packs.
with open(os.path.join(ROOT, "authoring", "content_progress.py"), encoding="utf-8") as _progress:
    exec(_progress.read())

# The tutorial's steps.
TUTORIAL = [
    ("tut_00_comic", False, "", 0), ("tut_01_enter", True, "w0_tutorial", 0),
    ("tut_02_explore", False, "w0_tutorial", 0), ("tut_03_fight", False, "w0_tutorial", 0),
    ("tut_04_battle_hint", False, "w0_tutorial", 0), ("tut_05_open_item", False, "w0_tutorial", 0),
    ("tut_06_use_item", True, "w0_tutorial", 0), ("tut_07_light", False, "w0_tutorial", 0),
    ("tut_08_stairs", True, "w0_tutorial", 0), ("tut_09_artifacts", False, "", 0),
    ("tut_10_use_shard", True, "", 0), ("tut_11_place", False, "", 0), ("tut_12_select", True, "", 0),
    ("tut_13_cleanup", True, "", 0), ("tut_14_done", True, "", 0),
]
# The texts of the tutorial's panels, pointers and comic.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "content_tutorial.py"), encoding="utf-8") as f:
    exec(f.read())

# ---------------------------------------------------------------------------------------------------
# Floor layouts. '.' random slot, '#' blocked node, '~' no node; letters are fixed groups.
# ---------------------------------------------------------------------------------------------------
LAYOUTS = dict(LAYOUTS_WORLD)
LAYOUTS["lay_tut_3x3"] = (["#S#", "KRL", "CEO"],
                          {"S": ("cg_tut_stairs", False), "K": ("cg_tut_chest", False), "R": ("cg_tut_rat", False),
                           "L": ("cg_tut_shrine", False), "C": ("cg_tut_crate", False),
                           "E": ("cg_tut_entrance", True), "O": ("cg_tut_sconce", False)})

# ---------------------------------------------------------------------------------------------------
# Speech and interface texts the content uses
# ---------------------------------------------------------------------------------------------------
for key, en, chs in [
        ("ids_talk_descend", "Lamp lit. Pack tied. Down we go.", "灯已点亮，包已扎紧。下去吧。"),
        ("ids_talk_task", "Guild job. Do it, then find the beacon.", "公会的差事。办完了就去找信标。"),
        ("ids_talk_sealed", "Sealed. The runes want this floor explored first.", "封住了。符文要我先把这层探索完。"),
        ("ids_talk_waystone", "The waystone hums. I can start from here next time.", "路石嗡嗡作响。下次我可以从这里出发。"),
        ("ids_talk_spirit_sleeps", "It's snoring. Do spirits snore?", "它在打呼噜。精灵也会打呼噜吗？"),
        ("ids_talk_tut_start", "Tap a lit room next to me to go in.", "点击我旁边亮着的房间就能进去。"),
        ("ids_talk_tut_rat", "One round per tap. Keep tapping!", "每点一下打一回合。继续点！"),
        ("ids_talk_tut_stairs", "Stairs! Every floor down pays better.", "阶梯！越往下收获越多。"),
        ("ids_talk_fallen", "Rest easy, old-timer. I'll carry your light on.", "安息吧，老前辈。我会把你的光带下去。"),
        ("ids_talk_hero_rest", "I'll bring it back, I promise.", "我会把它带回来的，我保证。"),
        ("ids_talk_alcove", "Quiet here. I feel my strength coming back.", "这里很安静。我感觉力气在恢复。"),
        ("ids_talk_prospector", "\"Take my key, lamp-bearer. I'm done with doors.\"", "“拿去吧，提灯人。我再也不用开门了。”"),
        ("ids_talk_whisper", "The wall whispers my name. I whisper back. We both feel better.",
         "墙在低声呼唤我的名字。我也低声回应。我们都感觉好多了。"),
        ("ids_talk_bard_again", "You again! Same story, same tip.", "又是你！老故事，老规矩。"),
        ("ids_inventory_full", "Your pack is full — it stays here.", "背包满了——东西留在这里。"),
        ("ids_floor_label", "Floor {0}", "第 {0} 层"),
        ("ids_exchange", "Sell {0} {1} for {2} coins?", "以 {2} 枚金币出售 {0} 个{1}？"),
        ("ids_shop_suit", "Outfit level {0}", "装束等级 {0}"),
        ("ids_btn_try", "Try", "尝试"), ("ids_btn_leave", "Leave", "离开"), ("ids_btn_ok", "OK", "好"),
        ("ids_btn_pass", "Pass by", "绕过"),
        ("ids_upgradehouse_fb_title", "The Stack grows!", "崖屋又长高了！"),
        ("ids_upgradehouse_fb_des", "I just raised a new floor on my cliff-house in Cragmoor Quest.",
         "我刚在《崖沼探险》里给我的崖屋加盖了一层。"),
        ("ids_upgradehouse_twitter_des", "New floor on the Stack! #CragmoorQuest", "崖屋加盖新楼层！#崖沼探险"),
        ("ids_finishlevel_fb_title", "Back from the Deepdelve", "从深掘矿道归来"),
        ("ids_finishlevel_fb_des", "My lamp went out deep in the Deepdelve. Can you go deeper?",
         "我的灯在深掘矿道深处熄灭了。你能走得更深吗？"),
        ("ids_finishlevel_twitter_des", "Back from the Deepdelve with my lamp still lit. #CragmoorQuest",
         "提着未灭的灯从深掘矿道归来。#崖沼探险"),
        ("ids_unlockcharacter_fb_title", "A new lamp-bearer joins!", "新的提灯人加入了！"),
        ("ids_unlockcharacter_fb_des", "I rebuilt a relic set and unlocked a new hero in Cragmoor Quest.",
         "我在《崖沼探险》里修复了一套遗物，解锁了新英雄。"),
        ("ids_twitter_unlock_char_des_1", "Hobb Tallowby lights the way again! #CragmoorQuest",
         "霍布·塔洛比再次点亮前路！#崖沼探险"),
]:
    T(key, en, chs)


# ---------------------------------------------------------------------------------------------------
# Building the rows
# ---------------------------------------------------------------------------------------------------
def build_icons(t):
    for x, icon, *_ in MONSTERS:
        ICONS["events"]["mt_" + x] = icon
    for row in t["InventoryItemList"]:
        ICONS["ui_items"][row["icon"]] = ITEM_EMOJI[row["icon"]]
    for row in t["SkillList"]:
        for name in (row["icon"], row["targetIcon"]):
            if name:
                ICONS["skills"][name] = SKILL_EMOJI[name]
    for row in t["ArtifactList"]:
        ICONS["ui_artifacts"][row["texture"]] = ARTIFACT_EMOJI[row["texture"]]
    for row in t["ShardList"]:
        ICONS["ui_shards"][row["texture"]] = SHARD_EMOJI[row["texture"]]
    for row in t["SuitList"]:
        ICONS["ui_suit"][row["button"]] = SUIT_EMOJI[row["button"]]
    for row in t["LevelBuffList"] + t["BattleBuffList"]:
        ICONS["buff_types"][row["type"]] = BUFF_TYPE_EMOJI[row["type"]]
    for row in t["SuitList"]:
        for name in row["icons"]:
            if name:
                ICONS["ui_suit"][name] = SUIT_PART_EMOJI[name]
    ICONS["ui_floor"] = dict(FLOOR_EMOJI)
    return ICONS


def build_tables():
    t = {}
    t["CardList"] = CARDS
    t["CardGroupList"] = [{"key": k, "cardlist": pairs(v)} for k, v in CARD_GROUPS]
    t["DeckList"] = [{"key": k, "fillingGroups": pairs(f), "entranceCard": pairs(e), "specialCard": pairs(s)}
                     for k, f, e, s in DECKS]
    t["LevelList"] = [{"key": k, "sceneName": sc, "builderName": b, "depth": d, "nextWorld": nw,
                       "MonsterStartLevel": msl, "MonsterLevelup": mlu, "HpLevelup": hl, "AtkLevelup": al,
                       "DefLevelup": dl,
                       "deckNames": [{"decks": [{"key": m, "val": dk} for m, dk in grp]} for grp in groups]}
                      for k, sc, b, d, nw, msl, mlu, hl, al, dl, groups in LEVELS]
    bestiary_tables(t)
    build_progress(t)
    t["TutorialList"] = [{"key": k, "save": s, "tutorialLevel": lv, "levelDepth": d} for k, s, lv, d in TUTORIAL]
    return t


TABLE_ORDER = ["InventoryItemList", "EquipmentList", "ItemGroupList", "CardList", "CardGroupList", "DeckList",
               "LevelList", "RecipeList", "MonsterList", "MonsterGroupList", "MonsterTypeList", "SkillList",
               "LayerList", "ShardList", "ArtifactList", "ArtifactSetList", "LevelBuffList", "BattleBuffList",
               "SuitList", "TutorialList", "IapList", "HeroList", "CheckpointList", "TaskLevelList", "TaskList"]


def node(name, position=(0.0, 0.0), components=(), children=()):
    return {"name": name, "active": True, "position": [float(position[0]), float(position[1])],
            "components": list(components), "children": list(children)}


def build_layouts():
    out = {}
    for name, (rows, fixed) in LAYOUTS.items():
        tiles = []
        for y, line in enumerate(rows):
            for x, ch in enumerate(line):
                if ch == "~":
                    continue
                group, entrance = fixed.get(ch, ("", False))
                comp = {"type": "TileController", "_x": x, "_y": y, "_blocked": ch == "#", "_cardGroup": group,
                        "_entrance": entrance}
                tiles.append(node("tile_%d_%d" % (x, y), (x * 1.0, y * 1.0), [comp]))
        out[name] = node(name, children=tiles)
    return out


def build_rooms():
    rooms = {}
    for name, style in list(ROOMS.items()) + list(BLOCKED_ROOMS.items()):
        parts = [node(p) for p in ROOM_PARTS]
        parts.append(node("decor_" + style))
        rooms[name] = node(name, children=parts)
    return rooms


# ---------------------------------------------------------------------------------------------------
# Checks: every reference resolves, before anything is written
# ---------------------------------------------------------------------------------------------------
def check(t, layouts):
    faults = check_progress(t)

    def keys(table):
        return {r["key"] for r in t[table]}

    for name in TABLE_ORDER:
        seen = set()
        for row in t[name]:
            if not row["key"] or row["key"] in seen:
                faults.append("%s: empty or repeated key %r" % (name, row["key"]))
            seen.add(row["key"])
    cards, groups, decks = keys("CardList"), keys("CardGroupList"), keys("DeckList")
    items, equips, igroups = keys("InventoryItemList"), keys("EquipmentList"), keys("ItemGroupList")
    mgroups, monsters, lbuffs, bbuffs = keys("MonsterGroupList"), keys("MonsterList"), keys("LevelBuffList"), keys("BattleBuffList")
    shards, skills, levels, cps = keys("ShardList"), keys("SkillList"), keys("LevelList"), keys("CheckpointList")
    ref = {"EnterBattle": (0, mgroups), "LootFromGroup": (0, igroups), "GetItemFromGroup": (0, igroups),
           "RemoveItemGroup": (0, igroups), "AddShard": (0, shards), "Equip": (0, equips),
           "AdventureBuff": (0, lbuffs), "CombatBuff": (0, bbuffs), "Transport": (0, cps),
           "HaveItem": (0, items), "GetItem": (0, items | {"random"}), "RemoveItem": (0, items | {"random"})}
    text_rules = {"MCTalk"}
    for c in t["CardList"]:
        for rec in [c["_condition"]] + c["_onFlip"] + c["_onSuccess"] + c["_onFail"]:
            if rec["action"] in ref:
                i, known = ref[rec["action"]]
                if rec["parameters"][i] not in known:
                    faults.append("%s: %s names unknown %s" % (c["key"], rec["action"], rec["parameters"][i]))
            if rec["action"] in text_rules and rec["parameters"][0] not in TEXTS["en"]:
                faults.append("%s: MCTalk text %s missing" % (c["key"], rec["parameters"][0]))
        for side in ("succ", "fail"):
            lst = c["_onSuccess" if side == "succ" else "_onFail"]
            for arr in ("_%sActionDialogs" % side, "_%sActionDialogDescs" % side):
                if len(c[arr]) != len(lst):
                    faults.append("%s: %s not parallel" % (c["key"], arr))
    for it in t["InventoryItemList"]:
        for rec in it["actions"]:
            if rec["action"] in ref:
                i, known = ref[rec["action"]]
                if rec["parameters"][i] not in known:
                    faults.append("%s: %s names unknown %s" % (it["key"], rec["action"], rec["parameters"][i]))
    for g in t["CardGroupList"]:
        for p in g["cardlist"]:
            if p["key"] not in cards:
                faults.append("%s: unknown card %s" % (g["key"], p["key"]))
    for d in t["DeckList"]:
        for arr in ("fillingGroups", "entranceCard", "specialCard"):
            for p in d[arr]:
                if p["key"] not in groups:
                    faults.append("%s: unknown group %s" % (d["key"], p["key"]))
    for lv in t["LevelList"]:
        if lv["nextWorld"] not in levels:
            faults.append("%s: unknown next world" % lv["key"])
        for grp in lv["deckNames"]:
            for p in grp["decks"]:
                if p["val"] not in decks or p["key"] not in layouts:
                    faults.append("%s: unknown deck or layout %s:%s" % (lv["key"], p["key"], p["val"]))
    for g in t["ItemGroupList"]:
        for p in g["itemList"]:
            if p["key"] not in items:
                faults.append("%s: unknown item %s" % (g["key"], p["key"]))
    for g in t["MonsterGroupList"]:
        for p in g["monster"]:
            if p["key"] not in monsters:
                faults.append("%s: unknown monster %s" % (g["key"], p["key"]))
    for m in t["MonsterList"]:
        for rec in m["OnRoundStart"] + m["OnAttack"] + m["OnDead"]:
            if rec["action"] not in skills:
                faults.append("%s: unknown skill %s" % (m["key"], rec["action"]))
    for name, layout in layouts.items():
        for tile in layout["children"]:
            g = tile["components"][0]["_cardGroup"]
            if g and g not in groups:
                faults.append("%s: unknown group %s" % (name, g))
    for tr in t["RecipeList"]:
        for k in tr["products"] + [p["key"] for p in tr["recipe"]]:
            if k not in items:
                faults.append("%s: unknown item %s" % (tr["key"], k))
    for h in t["HeroList"]:
        for k in h["inventory"]:
            if k not in items:
                faults.append("%s: unknown item %s" % (h["key"], k))

    def walk(o):
        if isinstance(o, dict):
            for k, v in o.items():
                if isinstance(v, str) and v.startswith("ids_") and v not in TEXTS["en"]:
                    faults.append("text key %s missing" % v)
                walk(v)
        elif isinstance(o, list):
            for v in o:
                if isinstance(v, str) and v.startswith("ids_") and v not in TEXTS["en"]:
                    faults.append("text key %s missing" % v)
                walk(v)
    walk(t)
    import re
    for key, en in TEXTS["en"].items():
        for lang in LANGS[1:]:
            if key in TEXTS[lang] and sorted(re.findall(r"\{\d\}", en)) != sorted(re.findall(r"\{\d\}", TEXTS[lang][key])):
                faults.append("text %s: en and %s use different placeholders" % (key, lang))
        if key not in TEXTS["chs"]:
            faults.append("text %s: no chs text" % key)
    for c in t["CardList"]:
        if c["_dialogDesc"]:
            has = "{0}" in TEXTS["en"][c["_dialogDesc"]]
            if has != (c["_condition"]["action"] in CHECKS):
                faults.append("%s: the question shows {0} exactly when the condition is an attribute check" % c["key"])
    for s in t["SkillList"]:
        if s["action"] == "CombatBuff" and "{0}" in TEXTS["en"].get(s["text"], "") + TEXTS["en"].get(s["targetText"], ""):
            faults.append("%s: a CombatBuff text would show the buff key" % s["key"])
    return faults


def write_json(path, obj):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    tmp = full + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, indent=2)
        f.write("\n")
    os.replace(tmp, full)


def main():
    tables = build_tables()
    layouts = build_layouts()
    prune_pending(tables, layouts)
    tile_sets = build_tile_sets()
    rooms = build_rooms()
    faults = check(tables, layouts)
    for note in PENDING:
        print("pending:", note, file=sys.stderr)
    if not fill_traditional():
        return 1
    if faults:
        for f in faults:
            print("fault:", f, file=sys.stderr)
        return 1
    for name in TABLE_ORDER:
        write_json("tables/%s.json" % name, tables[name])
    for name, layout in layouts.items():
        write_json("layouts/%s.json" % name, layout)
    write_json("authoring/icons.json", build_icons(tables))
    for b, (builder, textures) in tile_sets.items():
        write_json("tiles/%s_tiles.json" % b, builder)
        write_json("tiles/%s_textures.json" % b, textures)
    write_world_scenes()
    for name, room in rooms.items():
        write_json("rooms/%s.json" % name, room)
    for lang in LANGS:
        # Keys this script does not author (the panels' texts, ...) stay as they are in the file.
        path = os.path.join(ROOT, "texts", "%s.json" % lang)
        texts = {}
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                texts = json.load(f)
        texts.update(TEXTS[lang])
        write_json("texts/%s.json" % lang, dict(sorted(texts.items())))
    print("wrote %d tables, %d layouts, %d rooms, %d text keys" %
          (len(TABLE_ORDER), len(layouts), len(rooms), len(TEXTS["en"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
