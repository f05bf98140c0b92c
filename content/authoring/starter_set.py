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


def act(record, mark=None, en=None, chs=None):
    """A card action with its optional result dialog: mark V (values), I (items) or P (pass by)."""
    return (record, mark, en, chs)


def card(key, icon, kind, title, desc, cond=None, succ=(), fail=(), flip=(), nc=False, cr=False,
         q=None, r=None, close_sfx=""):
    """title/desc/q are (en, chs); r is ((succ en, succ chs), (fail en, fail chs))."""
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
            record, mark, en, chs = entry if isinstance(entry, tuple) else (entry, None, None, None)
            row["_on" + side].append(record)
            if mark:
                row["_%sActionDialogs" % low].append(DIALOG_OF_MARK[mark])
                row["_%sActionDialogDescs" % low].append(T("ids_card_%s_%s%d" % (n, tag, i), en, chs))
            else:
                row["_%sActionDialogs" % low].append("")
                row["_%sActionDialogDescs" % low].append("")
    CARDS.append(row)
    return key


# -- structure ---------------------------------------------------------------------------------------
card("c_entrance", "🪢", "structure", ("Rope Landing", "绳索落脚点"),
     ("Where your rope touches down. Free to enter.", "你的绳索落地之处。进入不耗光。"),
     succ=[A("DoNothing")], nc=True)
card("c_entrance_top", "🏔️", "structure", ("Shaft Mouth", "竖井口"),
     ("The top of the Deepdelve. Free to enter.", "深掘矿道的入口。进入不耗光。"),
     succ=[A("MCTalk", "ids_talk_descend")], nc=True)
card("c_entrance_task", "🧭", "structure", ("Guild Rope", "公会绳索"),
     ("The guild's rope for this job. Free to enter.", "公会为这趟差事垂下的绳索。进入不耗光。"),
     succ=[A("MCTalk", "ids_talk_task")], nc=True)
card("c_stairs_down", "🪜", "structure", ("Stairs Down", "下行阶梯"),
     ("Worn steps to the next floor.", "磨损的台阶，通往下一层。"),
     succ=[A("ToNextFloor", "0.6", "1", "2")], close_sfx="Stairs")
card("c_stairs_lift", "🛗", "structure", ("Ore Lift", "矿石升降机"),
     ("A rickety lift. It may drop you one floor or two, or just drop you.",
      "摇摇欲坠的升降机。可能下降一两层，也可能直接摔下去。"),
     cond=A("Dice", 2, 3),
     succ=[A("ToNextFloor", "0.8", "1", "3")],
     fail=[A("HealthChange", -5, -3), A("ToNextFloor", "0.8", "1", "2")], close_sfx="Stairs")
card("c_stairs_deep", "🕳️", "structure", ("Collapsed Shaft", "塌陷竖井"),
     ("A sheer drop two floors down. Endurance softens the landing.", "直落两层的深坑。耐力能减轻落地的冲击。"),
     cond=A("EndCheck", 6),
     succ=[A("ToNextFloor", "1.0", "2", "3")],
     fail=[A("HealthChange", -8, -5), A("ToNextFloor", "1.0", "2", "3")], close_sfx="Stairs")
card("c_stairs_sealed", "🚪", "structure", ("Sealed Stair", "封印阶梯"),
     ("Runes seal it until nearly every room of the floor is explored.", "符文封住了它，直到本层几乎所有房间都被探索。"),
     cond=A("AllExplored", 3),
     succ=[A("CoinChange", 8, 16), A("ToNextFloor", "0.8", "1", "2")],
     fail=[A("MCTalk", "ids_talk_sealed"),
           act(A("DoNothing"), "P", "The runes stay dark. Explore more of the floor first. Pass it by?",
               "符文依旧黯淡。先多探索这一层吧。暂且绕过？")],
     nc=True, cr=True, close_sfx="Stairs")
card("c_task_exit", "🏁", "structure", ("Guild Beacon", "公会信标"),
     ("Light it to end the job.", "点亮它，结束这趟差事。"),
     succ=[A("FinishQuest")], nc=True)
card("c_gate_sp01", "🌀", "structure", ("Waystone", "路石"),
     ("A humming stone. Touch it to start from the floor below next time.", "嗡嗡作响的石头。触摸后，下次可从下一层出发。"),
     succ=[A("Transport", "SavePoint01"), A("MCTalk", "ids_talk_waystone")], nc=True)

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

# -- monsters ----------------------------------------------------------------------------------------
card("c_mon_w1", "👣", "monster", ("Something Stirs", "有东西在动"),
     ("A creature of the galleries. Tap to fight, one round per tap.", "矿道里的生物。点击战斗，每次点击一回合。"),
     flip=[A("EnterBattle", "mg_w1")], succ=[A("CoinChange", 3, 6)])
card("c_elite_w1", "☠️", "monster", ("The Lair", "巢穴"),
     ("The lair's master. Dangerous, but it guards a relic shard.", "巢穴之主。很危险，但它守着一块遗物碎片。"),
     flip=[A("EnterBattle", "mg_elite_w1")],
     succ=[A("CoinChange", 10, 14),
           act(A("AddShard", "shard1", 1), "V", "A relic shard! (+{1})", "一块遗物碎片！（+{1}）"),
           act(A("LootFromGroup", "ig_gear_t1", 1), "I", "The lair also held {0}.", "巢穴里还有{0}。")])
card("c_mimic", "🧰", "monster", ("Iron Strongbox", "铁保险箱"),
     ("A strongbox. Probably.", "一只保险箱。大概吧。"),
     flip=[A("EnterBattle", "mg_mimic")],
     succ=[A("CoinChange", 10, 20),
           act(A("LootFromGroup", "ig_strongbox", 1), "I", "Its belly held {0}.", "它肚子里有{0}。")])
card("c_mon_task_a", "🐾", "monster", ("Guild Quarry", "公会猎物"),
     ("A pest the guild wants gone.", "公会想要清除的害兽。"),
     flip=[A("EnterBattle", "mg_task_a")], succ=[A("CoinChange", 2, 4)])

# -- empty rooms ---------------------------------------------------------------------------------------
card("c_empty_cobweb", "🕸️", "event", ("Cobwebbed Gallery", "蛛网长廊"),
     ("Nothing here but cobwebs.", "这里只有蛛网。"), succ=[A("DoNothing")])
card("c_empty_rubble", "🏚️", "event", ("Collapsed Bunkhouse", "坍塌的工棚"),
     ("Old bunks under fallen rock.", "落石下压着旧床铺。"), succ=[A("DoNothing")])

# -- light ---------------------------------------------------------------------------------------------
card("c_light_sconce", "🕯️", "light", ("Wall Sconce", "壁灯"),
     ("A sconce with oil left in it.", "还剩些灯油的壁灯。"),
     succ=[act(A("LightChange", 4, 7), "V", "Light +{0}", "光亮 +{0}")])
card("c_light_glowworms", "🐛", "light", ("Glow-worm Nest", "萤虫巢"),
     ("Glow-worms give light, when they don't bite.", "萤虫会发光，前提是它们不咬人。"),
     cond=A("Dice", 2, 3),
     succ=[act(A("LightChange", 6, 9), "V", "The worms light your way. Light +{0}", "萤虫照亮了道路。光亮 +{0}")],
     fail=[act(A("HealthChange", -3, -1), "V", "They bite! You lose {0} HP.", "它们咬人！你失去了 {0} 点生命。")])
card("c_light_lampstand", "🏮", "light", ("Old Lampstand", "旧灯台"),
     ("A lampstand with a good wick. Tests Survival.", "灯芯尚好的灯台。考验生存。"),
     cond=A("SurvivalCheck", 5),
     succ=[act(A("LightChange", 9, 13), "V", "It catches and roars. Light +{0}", "火苗蹿了起来。光亮 +{0}")],
     fail=[act(A("LightChange", 2, 3), "V", "A sulky flicker. Light +{0}", "只有微弱的火光。光亮 +{0}")],
     q=("An old lampstand, wick still good. Coax it alight? Survival: {0}% chance.",
        "旧灯台的灯芯还能用。试着点燃它？生存：{0}% 几率。"),
     r=(("The lampstand blazes up.", "灯台熊熊燃起。"), ("The wick smoulders and sulks.", "灯芯只是闷烧。")))
card("c_light_cairn", "🪔", "light", ("Miner's Cairn", "矿工石堆"),
     ("Miners leave torches under cairns for whoever comes next.", "矿工在石堆下给后来者留了火把。"),
     succ=[act(A("GetItem", "it_torch", 1), "I", "Under the stones: {0}.", "石头下面有：{0}。")])

# -- treasure ------------------------------------------------------------------------------------------
card("c_coins_scatter", "🪙", "treasure", ("Scattered Coins", "散落的硬币"),
     ("Coins someone dropped in a hurry.", "有人匆忙间掉落的硬币。"),
     succ=[act(A("CoinChange", 4, 8), "V", "You pocket {0} coins.", "你捡起了 {0} 枚硬币。")])
card("c_coins_purse", "👛", "treasure", ("Dropped Purse", "掉落的钱袋"),
     ("A purse someone will miss.", "有人会想念的钱袋。"),
     succ=[act(A("CoinChange", 6, 14), "V", "The purse holds {0} coins.", "钱袋里有 {0} 枚硬币。")])
card("c_seam_silver", "⛏️", "treasure", ("Silver Seam", "银矿脉"),
     ("A vein of silver. Tests Strength.", "一条银矿脉。考验力量。"),
     cond=A("StrCheck", 6),
     succ=[act(A("CoinChange", 12, 20), "V", "You pry loose silver worth {0} coins.", "你撬下了价值 {0} 枚硬币的银子。")],
     fail=[act(A("CoinChange", 2, 4), "V", "Only chips, worth {0} coins.", "只有碎屑，值 {0} 枚硬币。"),
           A("HealthChange", -3, -2)],
     q=("A silver seam runs through the rock. Strength: {0}% chance to pry it loose.",
        "一条银矿脉穿过岩石。力量：{0}% 几率撬下它。"),
     r=(("The silver comes away in one bright slab.", "银块整块脱落，闪闪发亮。"),
        ("The pick skips and bites your hand.", "镐头一滑，划伤了你的手。")))
card("c_crate", "📦", "treasure", ("Supply Crate", "补给箱"),
     ("A guild supply crate.", "公会的补给箱。"),
     succ=[act(A("LootFromGroup", "ig_crate", 1), "I", "You find {0}.", "你找到了{0}。")])
card("c_strongbox", "🧰", "treasure", ("Iron Strongbox", "铁保险箱"),
     ("Locked. An iron key would open it.", "锁着的。铁钥匙能打开它。"),
     cond=A("HaveItem", "it_key_iron"),
     succ=[A("RemoveItem", "it_key_iron", 1),
           act(A("LootFromGroup", "ig_strongbox", 2), "I", "Inside: {0}, {1}.", "里面有：{0}、{1}。"),
           act(A("CoinChange", 6, 12), "V", "And {0} coins.", "还有 {0} 枚硬币。")],
     fail=[act(A("DoNothing"), "P", "Locked tight. An iron key would open it. Pass it by?",
               "锁得死死的。铁钥匙能打开它。暂且绕过？")],
     nc=True, cr=True)
card("c_lockbox", "🔒", "treasure", ("Rusty Lockbox", "生锈的锁盒"),
     ("A lockbox with a cheap lock. Tests Agility.", "锁很廉价的锁盒。考验敏捷。"),
     cond=A("AgileCheck", 6),
     succ=[act(A("GetItemFromGroup", "ig_strongbox", 1), "I", "It clicks open: {0}.", "咔哒一声打开了：{0}。")],
     fail=[A("AdventureBuff", "lb_fatigue")],
     q=("A rusty lockbox. Pick it? Agility: {0}% chance.", "一只生锈的锁盒。撬开它？敏捷：{0}% 几率。"),
     r=(("The lock gives with a sigh.", "锁叹了口气，开了。"),
        ("An hour of fiddling and nothing. You feel weary.", "折腾了一个钟头也没打开。你累坏了。")))
card("c_supply_pack", "🎒", "treasure", ("Abandoned Pack", "被遗弃的背包"),
     ("Someone left in a hurry.", "有人匆匆离开了。"),
     succ=[act(A("GetItemFromGroup", "ig_supplies", 2), "I", "The pack holds {0} and {1}.", "背包里有{0}和{1}。")])
card("c_fallen_miner", "🪦", "treasure", ("Fallen Miner", "倒下的矿工"),
     ("An old miner who never came back up.", "一位再没回到地面的老矿工。"),
     succ=[act(A("GetItem", "random", 1), "I", "The miner's last pack holds {0}.", "矿工最后的背包里有{0}。"),
           A("MCTalk", "ids_talk_fallen")])
card("c_gear_t1", "🗡️", "treasure", ("Weapon Rack", "兵器架"),
     ("The guards' old rack.", "守卫们的旧兵器架。"),
     succ=[act(A("LootFromGroup", "ig_gear_t1", 1), "I", "On the rack: {0}.", "架子上有：{0}。")])
card("c_hero_rest", "🛏️", "treasure", ("Hero's Rest", "英雄长眠处"),
     ("A fallen lamp-bearer's cot, sword at its side.", "一位提灯前辈的床铺，剑就放在一旁。"),
     succ=[A("Equip", "eq_short_sword"), A("MCTalk", "ids_talk_hero_rest")],
     q=("A lamp-bearer sleeps forever here, a short sword by the cot. Take up the blade?",
        "一位提灯人在此长眠，床边放着一把短剑。拿起它吗？"))
card("c_glowcap_ring", "🍄", "treasure", ("Glowcap Ring", "荧光菇圈"),
     ("A ring of glowcaps. Tests Survival.", "一圈荧光菇。考验生存。"),
     cond=A("SurvivalCheck", 4),
     succ=[act(A("GetItem", "it_glowcap", 2), "I", "You gather {0} and {1}.", "你采到了{0}和{1}。")],
     fail=[act(A("GetItem", "it_glowcap", 1), "I", "You snatch {0}, and a lungful of spores.", "你抓到了{0}，还吸了一大口孢子。"),
           A("AdventureBuff", "lb_panic")])
card("c_herb_nook", "🌾", "treasure", ("Cave Herbs", "洞穴草药"),
     ("Pale herbs round a trickle of clean water.", "一道清泉边长着苍白的草药。"),
     succ=[act(A("GetItem", "it_glowcap", 1), "I", "You pick {0}.", "你采到了{0}。"),
           act(A("GetItem", "it_spring_water", 1), "I", "You fill a flask: {0}.", "你灌了一瓶：{0}。")])
card("c_niche_w1", "🏺", "treasure", ("Relic Niche", "遗物壁龛"),
     ("A niche where the guild hid its relics.", "公会藏匿遗物的壁龛。"),
     succ=[act(A("AddShard", "shard1", 1), "V", "A relic shard! (+{1})", "一块遗物碎片！（+{1}）")])

# -- traps ---------------------------------------------------------------------------------------------
card("c_trap_darts", "🎯", "trap", ("Dart Wall", "飞镖墙"),
     ("Holes in the wall. Tests Agility.", "墙上有孔洞。考验敏捷。"),
     cond=A("AgileCheck", 5), succ=[A("DoNothing")],
     fail=[act(A("HealthChange", -6, -3), "V", "Darts hit you for {0}.", "飞镖命中，你失去了 {0} 点生命。")],
     q=("Click. Darts! Agility: {0}% chance to dodge.", "咔哒。飞镖！敏捷：{0}% 几率躲开。"),
     r=(("You hit the floor and the darts whistle past.", "你扑倒在地，飞镖呼啸而过。"),
        ("Too slow.", "太慢了。")))
card("c_trap_rockfall", "🪨", "trap", ("Rockfall", "落石"),
     ("A groaning ceiling. Tests Endurance.", "顶棚在呻吟。考验耐力。"),
     cond=A("EndCheck", 5), succ=[A("DoNothing")],
     fail=[act(A("HealthChange", -7, -4), "V", "Rocks hit you for {0}.", "落石砸中你，失去 {0} 点生命。"),
           act(A("DefChange", -1, -1), "V", "Your armour dents: Defence −{0}.", "你的护甲凹了：防御 −{0}。")],
     q=("The ceiling groans. Brace! Endurance: {0}% chance.", "顶棚在呻吟。稳住！耐力：{0}% 几率。"),
     r=(("You shrug the rocks off your shoulders.", "你把落石从肩上抖落。"),
        ("The ceiling wins.", "顶棚赢了。")))
card("c_trap_damp", "☁️", "trap", ("Choke Damp", "窒息瘴气"),
     ("Bad air pools here. Tests Endurance.", "浊气积聚于此。考验耐力。"),
     cond=A("EndCheck", 6), succ=[A("DoNothing")], fail=[A("AdventureBuff", "lb_fatigue_gas")])
card("c_trap_snare", "🪤", "trap", ("Snare Wire", "绊索"),
     ("A wire at ankle height. Tests Agility.", "齐脚踝高的绊索。考验敏捷。"),
     cond=A("AgileCheck", 5), succ=[A("DoNothing")], fail=[A("AdventureBuff", "lb_panic")])
card("c_trap_cutpurse", "👻", "trap", ("Cutpurse Ghost", "扒手幽灵"),
     ("A ghost with light fingers.", "手脚不干净的幽灵。"),
     succ=[act(A("RemoveItem", "random", 1), "I", "A cold hand in your pocket. {0} is gone!",
               "一只冰冷的手伸进你的口袋。{0}不见了！")])
card("c_trap_draught", "💨", "trap", ("Black Draught", "黑风"),
     ("A cold wind that snuffs flames.", "能吹灭火焰的冷风。"),
     succ=[act(A("LightChange", -5, -3), "V", "The wind gutters your lamp. Light −{0}", "冷风吹得灯火摇曳。光亮 −{0}")])
card("c_trap_hex", "🔯", "trap", ("Hex Sigil", "咒印"),
     ("A sigil under the dust. Tests Luck.", "尘土下的咒印。考验幸运。"),
     cond=A("LuckCheck", 5), succ=[A("DoNothing")], fail=[A("CombatBuff", "bb_atk_down")],
     q=("A hex sigil glows under the dust. Luck: {0}% chance to slip past.", "尘土下咒印发光。幸运：{0}% 几率溜过去。"),
     r=(("You tiptoe round it.", "你踮着脚绕了过去。"),
        ("The sigil flares. Your arms feel like wet rope.", "咒印一闪，你的手臂软得像湿绳子。")))
card("c_trap_rust", "🦠", "trap", ("Rust Mist", "锈雾"),
     ("A mist that eats iron. Tests Blacksmith.", "会腐蚀铁器的雾。考验锻造。"),
     cond=A("BlacksmithCheck", 5), succ=[A("DoNothing")],
     fail=[A("RemoveItemGroup", "ig_rustables"), A("CombatBuff", "bb_def_down")])
card("c_trap_glass", "🔪", "trap", ("Razor Glass", "碎玻璃"),
     ("Broken glass underfoot. Tests Agility.", "脚下是碎玻璃。考验敏捷。"),
     cond=A("AgileCheck", 6), succ=[A("DoNothing")], fail=[A("CombatBuff", "bb_bleed")])

# -- shrines and events --------------------------------------------------------------------------------
card("c_shrine_anvil", "⚒️", "event", ("Anvil of Oaths", "誓约铁砧"),
     ("An anvil that answers a true strike. Tests Strength.", "回应真诚一击的铁砧。考验力量。"),
     cond=A("StrCheck", 6),
     succ=[act(A("AtkInc", 1, 1), "V", "Attack +{0}", "攻击 +{0}")],
     fail=[act(A("HealthChange", -4, -2), "V", "You lose {0} HP.", "你失去了 {0} 点生命。")],
     q=("An anvil rings with old oaths. Strike it true and it answers. Strength: {0}% chance.",
        "铁砧回荡着古老的誓言。真诚地敲击，它就会回应。力量：{0}% 几率。"),
     r=(("The anvil sings. Your arm feels heavier, and stronger.", "铁砧在歌唱。你的手臂更沉，也更有力了。"),
        ("The hammer bounces straight into your shoulder.", "锤子弹回来砸在你肩上。")))
card("c_shrine_spring", "🧊", "event", ("Cold Spring", "寒泉"),
     ("A spring so cold it smokes. Tests Endurance.", "冷得冒烟的泉水。考验耐力。"),
     cond=A("EndCheck", 6),
     succ=[act(A("HpInc", 3, 5), "V", "Max HP +{0}", "生命上限 +{0}")],
     fail=[A("AdventureBuff", "lb_fatigue")],
     q=("A spring so cold it smokes. Drink deep? Endurance: {0}% chance.", "冷得冒烟的泉水。痛饮一番？耐力：{0}% 几率。"),
     r=(("Ice runs through you, then iron.", "寒意流遍全身，随后化作钢铁。"),
        ("Your teeth chatter for an hour.", "你的牙齿打颤了一个钟头。")))
card("c_shrine_chasm", "🧗", "event", ("Tightrope Chasm", "走索深渊"),
     ("A frayed rope over a chasm. Tests Agility.", "深渊上一根磨损的绳子。考验敏捷。"),
     cond=A("AgileCheck", 6),
     succ=[act(A("CoinChange", 8, 14), "V", "You dance across and pocket {0} coins.", "你轻巧地走过去，捡到 {0} 枚硬币。")],
     fail=[act(A("HealthChange", -6, -4), "V", "You fall, and lose {0} HP.", "你摔了下去，失去 {0} 点生命。")],
     q=("A frayed rope spans the chasm; a purse glints beyond. Cross? Agility: {0}% chance.",
        "磨损的绳索横跨深渊，对面有个钱袋在闪光。过去吗？敏捷：{0}% 几率。"),
     r=(("Light as a moth, you cross.", "你像飞蛾一样轻盈地走了过去。"),
        ("The rope has other plans.", "绳子另有打算。")))
card("c_shrine_well", "🪣", "event", ("Wishing Well", "许愿井"),
     ("Toss a coin and make a wish. Tests Luck.", "投一枚硬币，许个愿。考验幸运。"),
     cond=A("LuckCheck", 6),
     succ=[A("AdventureBuff", "lb_golddigger")],
     fail=[act(A("CoinChange", -5, -2), "V", "The well keeps {0} coins. Greedy well.", "井吞了你 {0} 枚硬币。贪心的井。")],
     q=("Toss a coin and make a wish. Luck: {0}% chance.", "投一枚硬币许个愿。幸运：{0}% 几率。"),
     r=(("Gold glimmers at the edge of your sight.", "金光在你的视线边缘闪烁。"),
        ("Plop.", "扑通。")))
card("c_shrine_warden", "🗿", "event", ("Warden Statue", "守卫石像"),
     ("A statue whose shield can be borrowed. Tests Agility.", "石像的盾牌可以借用。考验敏捷。"),
     cond=A("AgileCheck", 7),
     succ=[act(A("DefInc", 1, 2), "V", "Defence +{0}", "防御 +{0}")],
     fail=[A("CombatBuff", "bb_def_down")],
     q=("The warden's stone shield is loose. Slip it free before the arm comes down? Agility: {0}% chance.",
        "守卫石像的石盾松了。在石臂落下前把它取下？敏捷：{0}% 几率。"),
     r=(("You take the warden's blessing, and a chip of its shield.", "你得到了守卫的祝福，还有一片盾牌碎片。"),
        ("The stone arm clips you. Your guard is shaken.", "石臂擦中了你，你的防守乱了。")))
card("c_ev_retort", "⚗️", "event", ("Bubbling Retort", "冒泡的曲颈瓶"),
     ("A brew left to finish. Tests Alchemy.", "一锅还没熬完的药剂。考验炼金。"),
     cond=A("AlchemyCheck", 4),
     succ=[act(A("GetItemFromGroup", "ig_brews", 1), "I", "You bottle {0}.", "你装了一瓶{0}。")],
     fail=[act(A("HealthChange", -4, -2), "V", "It boils over: {0} HP of scalds.", "药剂沸溢，烫掉你 {0} 点生命。")],
     q=("A retort still bubbles over a candle stub. Finish the brew? Alchemy: {0}% chance.",
        "曲颈瓶还在烛头上冒泡。把药剂熬完？炼金：{0}% 几率。"),
     r=(("The brew clears and smells of summer.", "药剂澄清了，散发着夏天的气息。"),
        ("Pop. Hot glass everywhere.", "砰。滚烫的玻璃碎了一地。")))
card("c_ev_campsite", "⛺", "event", ("Old Campsite", "旧营地"),
     ("A cold camp. Tests Survival.", "冷掉的营地。考验生存。"),
     cond=A("SurvivalCheck", 4),
     succ=[act(A("HealthChange", 6, 10), "V", "A warm fire and a nap. HP +{0}", "生火小睡一会儿。生命 +{0}"),
           A("LightChange", 2, 3)],
     fail=[act(A("HealthChange", 2, 4), "V", "A cold rest. HP +{0}", "冷冰冰地歇了一下。生命 +{0}")])
card("c_ev_alcove", "🛐", "event", ("Restful Alcove", "安宁壁龛"),
     ("A quiet corner that mends you over the next rooms.", "一个安静的角落，会在接下来的房间里治愈你。"),
     succ=[A("AdventureBuff", "lb_restore"), A("MCTalk", "ids_talk_alcove")])
card("c_ev_dice_goblin", "🎲", "event", ("Dice Goblin", "骰子地精"),
     ("A goblin who gambles. Pure chance.", "爱赌的地精。全凭运气。"),
     cond=A("Dice", 1, 2),
     succ=[act(A("CoinChange", 10, 15), "V", "You win {0} coins!", "你赢了 {0} 枚硬币！")],
     fail=[act(A("CoinChange", -10, -6), "V", "The goblin cackles off with {0} of your coins.", "地精怪笑着卷走了你 {0} 枚硬币。")],
     q=("A goblin rattles two knucklebones. \"Evens you win, odds I do.\" Play?",
        "地精摇着两块骨骰：“双数你赢，单数我赢。”玩吗？"),
     r=(("Evens!", "双数！"), ("Odds. Of course.", "单数。果然。")))
card("c_ev_pilgrim", "🧎", "event", ("Hungry Pilgrim", "饥饿的朝圣者"),
     ("A starving pilgrim. Bread would help.", "饿坏了的朝圣者。给块面包会有帮助。"),
     cond=A("HaveItem", "it_bread"),
     succ=[act(A("RemoveItem", "it_bread", 1), "I", "You share your {0}.", "你分出了{0}。"),
           act(A("AddShard", "shard1", 1), "V", "The pilgrim presses a strange shard into your hand (+{1}).",
               "朝圣者把一块奇异的碎片塞进你手里（+{1}）。")],
     fail=[act(A("DoNothing"), "P", "A starving pilgrim eyes your pack. Bring bread? Pass by?",
               "饥饿的朝圣者盯着你的背包。带块面包来？暂且绕过？")],
     nc=True, cr=True)
card("c_ev_leech_pool", "🪱", "event", ("Leech Pool", "水蛭池"),
     ("Leeches that lend their thirst to your blade. Tests Endurance.", "水蛭会把它们的饥渴借给你的刀刃。考验耐力。"),
     cond=A("EndCheck", 7),
     succ=[A("CombatBuff", "bb_leech")],
     fail=[act(A("HealthChange", -5, -3), "V", "They drink {0} HP and let go.", "它们吸走你 {0} 点生命才松口。")],
     q=("A pool of fat leeches. Let them bite, and borrow their thirst? Endurance: {0}% chance.",
        "一池肥硕的水蛭。让它们咬一口，借来它们的饥渴？耐力：{0}% 几率。"),
     r=(("Your next blows will drink for you.", "你接下来的攻击会替你吸血。"),
        ("They drink too deep.", "它们吸得太狠了。")))
card("c_ev_prospector", "🧓", "event", ("Prospector's Ghost", "勘探者的幽魂"),
     ("A friendly ghost with a key it no longer needs.", "友善的幽魂，有把用不着的钥匙。"),
     succ=[A("MCTalk", "ids_talk_prospector"),
           act(A("GetItem", "it_key_iron", 1), "I", "The ghost gives you {0}.", "幽魂给了你{0}。")])
card("c_ev_font", "💦", "event", ("Blessed Font", "圣泉"),
     ("Holy water that washes off weariness, panic and wounds.", "能洗去疲惫、惊慌和伤口的圣水。"),
     succ=[A("RemoveAdventureBuff", "Fatigue"), A("RemoveAdventureBuff", "Panic"),
           A("RemoveCombatBuff", "Bleeding"), A("RemoveCombatBuff", "AtkDec"),
           act(A("HealthChange", 4, 6), "V", "You feel clean inside and out. HP +{0}", "你里里外外都清爽了。生命 +{0}")])
card("c_ev_whisper", "🗣️", "event", ("Whispering Wall", "低语之墙"),
     ("The wall whispers. It never gives anything but company.", "墙在低语。除了陪伴，它什么也不给。"),
     cond=A("False"), fail=[A("MCTalk", "ids_talk_whisper"), A("LightChange", 1, 1)])
card("c_ev_hearth", "🫖", "event", ("Miner's Hearth", "矿工的炉灶"),
     ("A hearth still warm. Chases off ghosts and cold.", "炉灶尚温，能驱散鬼魂和寒冷。"),
     succ=[act(A("HealthChange", 5, 8), "V", "A hot cup of tea. HP +{0}", "一杯热茶下肚。生命 +{0}"),
           A("RemoveAdventureBuff", "Haunted"), A("LightChange", 3, 4)])

# -- stations and services -----------------------------------------------------------------------------
card("c_bench_alchemy", "🔬", "structure", ("Alchemist's Bench", "炼金台"),
     ("Brew potions from reagents. Free to enter.", "用材料调制药水。进入不耗光。"),
     succ=[A("CraftOpened", "alchemy")], nc=True)
card("c_camp_trapper", "🏕️", "structure", ("Trapper's Lean-to", "猎人窝棚"),
     ("Make torches and gear from scraps. Free to enter.", "用零碎材料制作火把和用品。进入不耗光。"),
     succ=[A("CraftOpened", "survival")], nc=True)
card("c_peddler", "🦔", "event", ("Mole Peddler", "鼹鼠货郎"),
     ("A mole who sells one thing for twelve coins.", "卖一样东西要十二枚硬币的鼹鼠。"),
     succ=[act(A("CoinChange", -12, -12), "V", "You pay {0} coins.", "你付了 {0} 枚硬币。"),
           act(A("GetItemFromGroup", "ig_peddler", 1), "I", "The mole hands over {0}.", "鼹鼠递给你{0}。")],
     q=("A mole in spectacles opens its coat: \"Twelve coins, pick of the pack.\" Pay?",
        "戴眼镜的鼹鼠敞开外套：“十二枚硬币，随便挑。”付钱吗？"))
card("c_hermit", "🧝", "event", ("Moss Hermit", "苔藓隐士"),
     ("A hermit who heals for ten coins.", "收十枚硬币就给人治伤的隐士。"),
     succ=[A("CoinChange", -10, -10),
           act(A("HealthChange", 12, 16), "V", "The poultice stings, then soothes. HP +{0}", "药膏先是刺痛，随后清凉。生命 +{0}")],
     q=("A moss-bearded hermit offers a poultice for ten coins. Accept?", "长着苔藓胡子的隐士要十枚硬币换一贴药膏。接受吗？"))
card("c_ad_spirit", "🧞", "event", ("Lantern Spirit", "灯灵"),
     ("A spirit that shows visions and refills lamps.", "会展示幻象、为提灯添油的精灵。"),
     cond=A("CheckAd"),
     succ=[A("PlayAd"),
           act(A("LightChange", 10, 10), "V", "Light +{0}", "光亮 +{0}"),
           A("HealthChange", 10, 10)],
     fail=[A("MCTalk", "ids_talk_spirit_sleeps"),
           act(A("DoNothing"), "P", "The spirit dozes on. Come back later, or pass it by?", "灯灵还在打盹。稍后再来，还是暂且绕过？")],
     q=("A lantern spirit flickers in the dark. Commune with it?", "灯灵在黑暗中闪烁。与它交流吗？"),
     r=(("The spirit shows you a vision, and refills your lamp.", "灯灵向你展示了幻象，并为你的提灯添满了油。"),
        ("The spirit is asleep. Try again later.", "灯灵睡着了。稍后再试。")),
     nc=True, cr=True)
card("c_bard", "🪕", "event", ("Wandering Bard", "流浪诗人"),
     ("A bard collecting tales.", "收集故事的诗人。"),
     cond=A("CheckRateApp"),
     succ=[A("MCTalk", "ids_talk_bard_again"),
           act(A("CoinChange", 3, 6), "V", "The bard tips you {0} coins for the story.", "诗人为你的故事打赏了 {0} 枚硬币。")],
     fail=[A("RateApp"),
           act(A("CoinChange", 15, 15), "V", "The bard tips you {0} coins for the kindness.", "诗人为你的好意打赏了 {0} 枚硬币。")],
     q=("A bard wants a song about your deeds. Tell the world about Cragmoor Quest?",
        "诗人想为你的事迹作首歌。向世界介绍《崖沼探险》吗？"),
     r=(("\"I know that one already! Here, for your trouble.\"", "“这个故事我听过了！这个给你，辛苦了。”"),
        ("The bard scribbles furiously.", "诗人奋笔疾书。")))

# ---------------------------------------------------------------------------------------------------
# Card groups and decks
# ---------------------------------------------------------------------------------------------------
CARD_GROUPS = [
    ("cg_entrance", [("c_entrance", 1)]),
    ("cg_entrance_top", [("c_entrance_top", 1)]),
    ("cg_entrance_task", [("c_entrance_task", 1)]),
    ("cg_stairs", [("c_stairs_down", 8), ("c_stairs_lift", 2), ("c_stairs_deep", 1)]),
    ("cg_stairs_task", [("c_stairs_down", 1)]),
    ("cg_task_exit", [("c_task_exit", 1)]),
    ("cg_gate_sp01", [("c_gate_sp01", 1)]),
    ("cg_niche_w1", [("c_niche_w1", 1)]),
    ("cg_tut_entrance", [("c_tut_entrance", 1)]),
    ("cg_tut_crate", [("c_tut_crate", 1)]),
    ("cg_tut_sconce", [("c_tut_sconce", 1)]),
    ("cg_tut_chest", [("c_tut_chest", 1)]),
    ("cg_tut_shrine", [("c_tut_shrine", 1)]),
    ("cg_tut_stairs", [("c_tut_stairs", 1)]),
    ("cg_tut_rat", [("c_tut_rat", 1)]),
    ("cg_mon_w1", [("c_mon_w1", 1)]),
    ("cg_elite_w1", [("c_elite_w1", 1)]),
    ("cg_mon_task_a", [("c_mon_task_a", 1)]),
    ("cg_empty_w1", [("c_empty_cobweb", 5), ("c_empty_rubble", 4)]),
    ("cg_light_w1", [("c_light_sconce", 5), ("c_light_glowworms", 3), ("c_light_lampstand", 2),
                     ("c_light_cairn", 2)]),
    ("cg_loot_w1", [("c_coins_scatter", 5), ("c_coins_purse", 2), ("c_seam_silver", 2), ("c_crate", 4), ("c_strongbox", 1),
                    ("c_lockbox", 1), ("c_supply_pack", 2), ("c_fallen_miner", 2), ("c_gear_t1", 2),
                    ("c_hero_rest", 1), ("c_glowcap_ring", 1), ("c_herb_nook", 1), ("c_mimic", 1)]),
    ("cg_trap_w1", [("c_trap_darts", 3), ("c_trap_rockfall", 3), ("c_trap_damp", 1), ("c_trap_snare", 2),
                    ("c_trap_cutpurse", 1), ("c_trap_draught", 2), ("c_trap_hex", 1), ("c_trap_rust", 1),
                    ("c_trap_glass", 1)]),
    ("cg_event_w1", [("c_shrine_anvil", 2), ("c_shrine_spring", 2), ("c_shrine_chasm", 2),
                     ("c_shrine_well", 1), ("c_shrine_warden", 1), ("c_ev_retort", 1), ("c_ev_campsite", 3),
                     ("c_ev_alcove", 2), ("c_ev_dice_goblin", 1), ("c_ev_pilgrim", 1), ("c_ev_leech_pool", 1), ("c_ev_prospector", 2),
                     ("c_ev_font", 1), ("c_ev_whisper", 1), ("c_ev_hearth", 1)]),
    ("cg_rare", [("c_bench_alchemy", 2), ("c_camp_trapper", 2), ("c_peddler", 2), ("c_hermit", 2),
                 ("c_ad_spirit", 2), ("c_bard", 1), ("c_stairs_sealed", 1)]),
    ("cg_targets_a", [("c_glowcap_ring", 4), ("c_herb_nook", 4), ("c_light_sconce", 4), ("c_crate", 4)]),
]

F_1 = [("cg_mon_w1", 28), ("cg_empty_w1", 18), ("cg_loot_w1", 14), ("cg_light_w1", 12), ("cg_trap_w1", 10),
       ("cg_event_w1", 14), ("cg_rare", 4)]
# The first floor of each round of the world is a breather: fewer monsters and traps, more finds.
F_1START = [("cg_mon_w1", 22), ("cg_empty_w1", 18), ("cg_loot_w1", 17), ("cg_light_w1", 12), ("cg_trap_w1", 7),
            ("cg_event_w1", 16), ("cg_rare", 4)]
FT_A = [("cg_mon_task_a", 26), ("cg_targets_a", 40), ("cg_empty_w1", 10), ("cg_light_w1", 12),
        ("cg_event_w1", 6), ("cg_trap_w1", 6)]

DECKS = [
    ("d_w1_start", F_1START, [("cg_entrance_top", 1)], [("cg_stairs", 1)]),
    ("d_w1", F_1, [("cg_entrance", 1)], [("cg_stairs", 1)]),
    ("d_w1_niche", F_1, [("cg_entrance", 1)], [("cg_stairs", 1), ("cg_niche_w1", 1)]),
    ("d_w1_shaft", F_1, [], [("cg_niche_w1", 1)]),
    ("d_w1_lair", F_1, [], [("cg_stairs", 1), ("cg_gate_sp01", 1)]),
    ("d_tut", [("cg_empty_w1", 1)], [], []),
    ("d_task_a", FT_A, [("cg_entrance_task", 1)], [("cg_stairs_task", 1)]),
    ("d_task_a_end", FT_A, [("cg_entrance_task", 1)], [("cg_task_exit", 1)]),
]

# ---------------------------------------------------------------------------------------------------
# Levels (worlds). Row 0 is the start world; it names itself as the next world, so its three floors
# repeat below each other and the monster tier rises by one every time round (MonsterLevelup 3).
# ---------------------------------------------------------------------------------------------------
LEVELS = [
    ("w1_galleries", "dungeon_galleries", "galleries", 3, "w1_galleries", 1, 5, 2, 4, 6,
     [[("lay_gallery_5x6", "d_w1_start"), ("lay_cross_6x6", "d_w1_start")],
      [("lay_pillars_5x6", "d_w1_niche"), ("lay_snake_5x7", "d_w1_niche"), ("lay_shaft_5x7", "d_w1_shaft")],
      [("lay_lair_w1", "d_w1_lair")]]),
    ("w0_tutorial", "dungeon_galleries", "galleries", 1, "w1_galleries", 1, 5, 0, 0, 0,
     [[("lay_tut_3x3", "d_tut")]]),
    ("tw_a", "dungeon_galleries", "galleries", 3, "tw_a", 1, 3, 2, 4, 6,
     [[("lay_gallery_5x6", "d_task_a"), ("lay_pillars_5x6", "d_task_a")],
      [("lay_snake_5x7", "d_task_a"), ("lay_diamond_6x7", "d_task_a")],
      [("lay_cross_6x6", "d_task_a_end")]]),
]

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
LAYOUTS = {
    "lay_gallery_5x6": ([".....", ".....", ".....", ".....", ".....", "....."], {}),
    "lay_pillars_5x6": ([".....", ".#.#.", ".....", ".....", ".#.#.", "....."], {}),
    "lay_cross_6x6": (["#....#", "......", "......", "......", "......", "#....#"], {}),
    "lay_snake_5x7": ([".....", "####.", ".....", ".####", ".....", "####.", "....."], {}),
    "lay_diamond_6x7": (["~~..~~", "~....~", "......", "......", "......", "~....~", "~~..~~"], {}),
    "lay_shaft_5x7": (["..S..", ".....", ".#.#.", ".....", ".#.#.", ".....", "..E.."],
                      {"S": ("cg_stairs", False), "E": ("cg_entrance", True)}),
    "lay_lair_w1": (["#.B.#", ".....", ".#.#.", ".....", ".....", "..E.."],
                    {"B": ("cg_elite_w1", False), "E": ("cg_entrance", True)}),
    "lay_tut_3x3": (["#S#", "KRL", "CEO"],
                    {"S": ("cg_tut_stairs", False), "K": ("cg_tut_chest", False), "R": ("cg_tut_rat", False),
                     "L": ("cg_tut_shrine", False), "C": ("cg_tut_crate", False), "E": ("cg_tut_entrance", True),
                     "O": ("cg_tut_sconce", False)}),
}

# ---------------------------------------------------------------------------------------------------
# Tile set of the galleries: generated flat-colour textures, and the room templates.
# ---------------------------------------------------------------------------------------------------
TILE_COLOURS = {
    "_walls": ["#5B4636", "#6B5442", "#4A3A2E"],
    "_frontdoors": ["#8B5A2B", "#7A4E24"],
    "_floors": ["#3E342B", "#4B4034"],
    "_ceilings": ["#2E2620", "#3A3028"],
    "_verticals": ["#9C6B3C", "#86592F"],
}
TEXTURE_STEM = {"_walls": "wall", "_frontdoors": "door", "_floors": "floor", "_ceilings": "ceiling",
                "_verticals": "post"}
ROOMS = {"room_arch": "arch", "room_beam": "beam", "room_cave": "cave"}
BLOCKED_ROOMS = {"wall_solid": "solid", "wall_cracked": "cracked"}
ROOM_PARTS = ["back", "front", "floor", "ceil", "hornEdgeLeft", "hornEdgeRight", "verticalLeft",
              "verticalRight", "leftSide", "rightSide"]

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


def build_tiles():
    comp = {"type": "TileBuilder"}
    textures = {}
    for field, colours in TILE_COLOURS.items():
        names = []
        for i, colour in enumerate(colours, 1):
            tex = "galleries_%s_%d" % (TEXTURE_STEM[field], i)
            names.append(tex)
            textures[tex] = colour
        comp[field] = names
    comp["tiles"] = list(ROOMS)
    comp["blockedTiles"] = list(BLOCKED_ROOMS)
    builder = node("builder", components=[comp])
    return builder, {"noise": 0.06, "textures": textures}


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
    builder, textures = build_tiles()
    rooms = build_rooms()
    faults = check(tables, layouts)
    for note in PENDING:
        print("pending:", note, file=sys.stderr)
    if faults:
        for f in faults:
            print("fault:", f, file=sys.stderr)
        return 1
    for name in TABLE_ORDER:
        write_json("tables/%s.json" % name, tables[name])
    for name, layout in layouts.items():
        write_json("layouts/%s.json" % name, layout)
    write_json("authoring/icons.json", build_icons(tables))
    write_json("tiles/galleries_tiles.json", builder)
    write_json("tiles/galleries_textures.json", textures)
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
