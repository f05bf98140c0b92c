# The bestiary and the kit: monsters and their types, monster groups, skills, level and battle buffs,
# items, item groups, equipment with its carriers, and the recipes of the three crafts.
#
# starter_set.py runs this file in its own namespace (T, A, pairs and ICONS come from there) where its
# "Monsters, skills, buffs" and "Items and equipment" sections stand, and calls bestiary_tables(t) while
# it builds the tables. Texts come in the order en, chs, cht, de, fr.

# ---------------------------------------------------------------------------------------------------
# Monsters. One type per monster: mt_<x> carries the icon, species and attributes, mon_<x> the skills.
# Attribute triples are [HP, DEF, ATT]; the world adds its tier and floor steps on top (see LEVELS).
# ---------------------------------------------------------------------------------------------------
MONSTERS = [
    # x, emoji, species, base, incr, deadSfx, OnRoundStart, OnAttack, OnDead
    # -- galleries
    ("tunnel_rat", "🐀", "animal", [12, 0, 3], [6, 0, 2], "DieSmall", [], [A("Bite")], []),
    # The galleries' common monsters take a fresh hero (6 ATT) two blows or more and hit softly: the
    # balance runs showed w1 fights under two rounds and most fresh deaths in battle.
    ("cave_bat", "🦇", "animal", [10, 0, 3], [5, 0, 2], "DieSmall", [A("Lurk")], [A("Bite")], []),
    ("rockmite", "🪲", "animal", [12, 2, 3], [6, 1, 2], "DieSmall", [], [A("Claw")], []),
    ("lamp_raccoon", "🦝", "animal", [11, 1, 3], [6, 0, 2], "DieSmall", [], [A("Claw"), A("Pilfer", "random")], []),
    ("shaft_ogre", "👹", "humanoid", [24, 1, 5], [10, 1, 3], "DieHuman", [], [A("Slam"), A("Corrode", 1)], []),
    # -- salt deeps
    ("brine_crab", "🦀", "animal", [12, 3, 5], [6, 1, 2], "DieBeast", [], [A("Claw")], []),
    ("salt_serpent", "🐍", "animal", [11, 1, 6], [6, 0, 2], "DieBeast", [], [A("Bite"), A("Lacerate", "bb_bleed")], []),
    ("pale_squid", "🦑", "animal", [10, 0, 6], [6, 0, 2], "DieBeast", [A("Lurk")], [A("Sting")], []),
    ("tide_wisp", "🌊", "elemental", [9, 1, 5], [5, 0, 2], "DieSpirit", [], [A("Smite")], [A("Burst", "1.0")]),
    ("brine_mother", "🐙", "animal", [34, 2, 8], [10, 1, 3], "DieBeast", [A("Shatter", "bb_def_down")], [A("Claw")], []),
    # -- glow grove
    ("spore_toad", "🐸", "animal", [15, 1, 7], [6, 0, 2], "DieBeast", [], [A("Bite")], [A("Burst", "1.0")]),
    ("thornback_boar", "🐗", "animal", [17, 2, 7], [6, 1, 2], "DieBeast", [A("Lurk")], [A("Slam")], []),
    ("dusk_moths", "🦋", "animal", [13, 0, 7], [5, 0, 2], "DieSmall", [], [A("Sting"), A("Drain", "0.3", "0")], []),
    ("bramble_wight", "🌵", "elemental", [16, 2, 6], [6, 1, 2], "DieSpirit", [], [A("Claw"), A("Lacerate", "bb_bleed")],
     []),
    ("grove_witch", "🧙", "humanoid", [38, 2, 9], [10, 1, 3], "DieHuman", [A("Wither", "bb_hp_down")],
     [A("Smite"), A("Drain", "0.4", "0")], []),
    # -- foundry
    ("slag_imp", "😈", "demon", [15, 2, 7], [6, 0, 2], "DieFire", [], [A("Scorch")], [A("Burst", "1.0")]),
    ("cinder_golem", "🤖", "elemental", [18, 4, 6], [6, 1, 2], "DieFire", [], [A("Slam"), A("Corrode", 1)], []),
    ("rivet_thug", "👷", "humanoid", [16, 2, 7], [6, 0, 2], "DieHuman", [], [A("Slam"), A("Shatter", "bb_def_down")], []),
    ("foundry_hound", "🐕", "animal", [13, 1, 3], [5, 0, 1], "DieBeast", [], [A("Bite"), A("Bite")], []),
    ("furnace_heart", "🌋", "elemental", [42, 3, 10], [10, 1, 3], "DieFire", [], [A("Scorch"), A("Corrode", 2)],
     [A("Burst", "1.5")]),
    # -- ossuary
    ("skeleton", "💀", "undead", [16, 2, 8], [6, 1, 2], "DieBone", [], [A("Slam")], []),
    ("crypt_leech", "🧛", "undead", [15, 1, 8], [6, 0, 2], "DieBone", [], [A("Bite"), A("Drain", "0.3", "0")], []),
    ("bone_vulture", "🦅", "animal", [13, 1, 9], [6, 0, 2], "DieBeast", [A("Lurk")], [A("Claw")], []),
    ("grave_robber", "🕵️", "humanoid", [15, 2, 7], [6, 0, 2], "DieHuman", [], [A("Smite"), A("Pilfer", "random")], []),
    ("bone_colossus", "🦣", "undead", [46, 3, 11], [10, 1, 3], "DieBone", [A("Weaken", "bb_atk_down")],
     [A("Slam"), A("Corrode", 2)], []),
    # -- ember vault
    ("ember_hound", "🐺", "demon", [16, 2, 4], [6, 0, 1], "DieFire", [], [A("Bite"), A("Bite")], []),
    ("ash_devil", "👿", "demon", [18, 2, 9], [6, 0, 2], "DieFire", [], [A("Claw"), A("Lacerate", "bb_bleed_2")], []),
    ("cinder_salamander", "🦎", "elemental", [16, 2, 9], [6, 1, 2], "DieFire", [], [A("Scorch")], [A("Burst", "1.0")]),
    ("ash_cultist", "🕴️", "humanoid", [17, 2, 8], [6, 0, 2], "DieHuman", [A("Wither", "bb_hp_down")],
     [A("Smite"), A("Drain", "0.3", "0")], []),
    ("ember_wyrm", "🐲", "demon", [52, 4, 12], [10, 1, 3], "DieFire", [A("Lurk")], [A("Scorch"), A("Corrode", 2)], []),
    # -- heartfire abyss
    ("void_eye", "👁️", "demon", [20, 3, 10], [6, 1, 2], "DieSpirit", [A("Shatter", "bb_def_down_2")], [A("Smite")], []),
    ("abyss_drake", "🐉", "demon", [24, 4, 11], [6, 1, 2], "DieFire", [], [A("Bite")], []),
    ("starfall_wisp", "💫", "elemental", [18, 2, 10], [6, 0, 2], "DieSpirit", [], [A("Smite")], [A("Burst", "1.2")]),
    ("hollow_king", "🤴", "undead", [22, 3, 10], [6, 1, 2], "DieBone", [A("Weaken", "bb_atk_down_2")],
     [A("Slam"), A("Drain", "0.3", "0")], []),
    ("heartfire", "☄️", "elemental", [60, 5, 14], [10, 1, 3], "DieFire", [A("Lurk")],
     [A("Scorch"), A("Lacerate", "bb_bleed_2")], [A("Burst", "2.0")]),
    # -- anywhere a chest is not a chest
    ("mimic", "👄", "demon", [18, 2, 6], [8, 1, 2], "DieBeast", [A("Lurk")], [A("Bite"), A("Pilfer", "random")], []),
]

# Weights in the world's common group; each world's elite fights alone in mg_elite_wN.
WORLD_MONSTERS = [
    ({"tunnel_rat": 4, "cave_bat": 3, "rockmite": 2, "lamp_raccoon": 1}, "shaft_ogre"),
    ({"brine_crab": 3, "salt_serpent": 3, "pale_squid": 2, "tide_wisp": 2}, "brine_mother"),
    ({"spore_toad": 3, "thornback_boar": 3, "dusk_moths": 2, "bramble_wight": 2}, "grove_witch"),
    ({"slag_imp": 3, "cinder_golem": 2, "rivet_thug": 3, "foundry_hound": 2}, "furnace_heart"),
    ({"skeleton": 3, "crypt_leech": 3, "bone_vulture": 2, "grave_robber": 2}, "bone_colossus"),
    ({"ember_hound": 3, "ash_devil": 3, "cinder_salamander": 2, "ash_cultist": 2}, "ember_wyrm"),
    ({"void_eye": 3, "abyss_drake": 2, "starfall_wisp": 3, "hollow_king": 2}, "heartfire"),
]

MONSTER_GROUPS = []
for n, (common, elite) in enumerate(WORLD_MONSTERS, 1):
    MONSTER_GROUPS.append(("mg_w%d" % n, [("mon_" + x, w) for x, w in common.items()]))
    MONSTER_GROUPS.append(("mg_elite_w%d" % n, [("mon_" + elite, 1)]))
MONSTER_GROUPS += [
    ("mg_mimic", [("mon_mimic", 1)]),
    ("mg_tut", [("mon_tunnel_rat", 1)]),
    ("mg_task_a", [("mon_tunnel_rat", 3), ("mon_cave_bat", 3), ("mon_lamp_raccoon", 2), ("mon_brine_crab", 2),
                   ("mon_salt_serpent", 2)]),
    ("mg_task_b", [("mon_" + x, 2) for x in ("spore_toad", "thornback_boar", "dusk_moths", "bramble_wight",
                                             "slag_imp", "cinder_golem", "rivet_thug", "foundry_hound")]),
    ("mg_task_c", [("mon_" + x, 2) for x in ("skeleton", "crypt_leech", "bone_vulture", "grave_robber",
                                             "ember_hound", "ash_devil", "cinder_salamander", "ash_cultist")]),
]

# ---------------------------------------------------------------------------------------------------
# Skills. "Attack" is the hero's basic attack; a monster deals normal damage only through an
# Attack-kind skill in its OnAttack list.
# ---------------------------------------------------------------------------------------------------
SKILL_EMOJI = {"sk_lurk": "💨", "sk_drain": "🫀", "sk_burst": "💥", "sk_corrode": "🦠", "sk_weaken": "💔",
               "sk_shatter": "💢", "sk_lacerate": "🩸", "sk_wither": "🥀", "sk_pilfer": "🤏"}

HURT = ("hurt", "fx_hit", "", "", 0.35, "Hit")
NO_PART = ("", "", "", "", 0.0, "")


def skill(key, action, user, target):
    anim, effect, icon, text, time, sfx = user
    tanim, teffect, ticon, ttext, ttime, tsfx = target
    return {"key": key, "action": action, "animation": anim, "effect": effect, "icon": icon, "text": text,
            "time": time, "sfx": sfx, "targetAnim": tanim, "targetEffect": teffect, "targetIcon": ticon,
            "targetText": ttext, "targetTime": ttime, "targetSfx": tsfx}


SKILLS = [skill("Attack", "Attack", ("attack", "fx_slash", "", "", 0.45, "Swing"), HURT)]
for k in ("Bite", "Claw", "Slam", "Sting", "Scorch", "Smite"):
    SKILLS.append(skill(k, "Attack", (k.lower(), "fx_" + k.lower(), "", "", 0.45, k), HURT))
SKILLS += [
    skill("Lurk", "Ambush",
          ("ambush", "fx_dash", "sk_lurk",
           T("ids_sk_lurk", "Ambush!", "伏击！", "伏擊！", "Hinterhalt!", "Embuscade !"), 0.4, "Whoosh"), NO_PART),
    skill("Drain", "Leech",
          ("drain", "fx_drain", "sk_drain", T("ids_sk_drain", "+{0}", "+{0}", "+{0}", "+{0}", "+{0}"), 0.6, "Slurp"),
          ("hurt", "fx_drain_t", "", "", 0.3, "")),
    skill("Corrode", "SunderArmor", ("cast", "fx_rust", "", "", 0.4, "Hiss"),
          ("hurt", "fx_rust_t", "sk_corrode",
           T("ids_sk_corrode", "Gear −{0}", "装备耐久 −{0}", "裝備耐久 −{0}", "Ausrüstung −{0}", "Équipement −{0}"),
           0.5, "Clank")),
    skill("Burst", "SelfDestruction",
          ("burst", "fx_boom", "sk_burst",
           T("ids_sk_burst", "Bursts for {0}!", "爆裂造成 {0} 点伤害！", "爆裂造成 {0} 點傷害！", "Platzt: {0} Schaden!",
             "Explose : {0} dégâts !"), 0.7, "Boom"),
          ("hurt", "fx_hit", "", "", 0.4, "")),
    skill("Pilfer", "LostItem", ("steal", "fx_grab", "", "", 0.4, "Swipe"),
          ("robbed", "", "sk_pilfer", T("ids_sk_pilfer", "Snatched!", "被抢走了！", "被搶走了！", "Geklaut!", "Chapardé !"),
           0.5, "LoseItem")),
]
# The curses show their text on the target only, and never {0}: for a CombatBuff that would be the buff key.
for k, texts in [
        ("Weaken", ("Weakened!", "虚弱！", "虛弱！", "Geschwächt!", "Affaibli !")),
        ("Shatter", ("Armour cracked!", "护甲碎裂！", "護甲碎裂！", "Rüstung gesprungen!", "Armure fendue !")),
        ("Lacerate", ("Bleeding!", "流血了！", "流血了！", "Du blutest!", "Ça saigne !")),
        ("Wither", ("Withering!", "枯萎！", "枯萎！", "Du welkst!", "Flétrissure !"))]:
    name = "sk_" + k.lower()
    SKILLS.append(skill(k, "CombatBuff", ("cast", "fx_curse", "", "", 0.5, "Curse"),
                        ("cursed", "fx_curse_t", name, T("ids_" + name, *texts), 0.5, "")))

# ---------------------------------------------------------------------------------------------------
# Level buffs (they act as the hero explores) and battle buffs (they count rounds).
# ---------------------------------------------------------------------------------------------------
BUFF_TYPE_EMOJI = {"Haunted": "👻", "Fatigue": "😩", "Panic": "😱", "GoldDigger": "🤑", "Restore": "💚",
                   "Leech": "🧛", "Bleeding": "🩸", "HpInc": "❤️", "HpDec": "💔", "AtkInc": "💪", "AtkDec": "🤕",
                   "DefInc": "🛡️", "DefDec": "💢"}

LEVEL_BUFFS = [
    # key, stack, type, priority, sfx, effect, actions, name
    ("Haunted", 3, "Haunted", 1, "Haunt", "fx_haunt", [A("HpChange", "-0.05", "-1")],
     ("Haunted", "闹鬼", "鬧鬼", "Heimgesucht", "Hanté")),
    ("lb_fatigue", 4, "Fatigue", 1, "Sigh", "fx_tired", [A("HpChange", "-0.04", "0")],
     ("Weary", "疲惫", "疲憊", "Erschöpft", "Épuisé")),
    ("lb_fatigue_gas", 5, "Fatigue", 2, "Cough", "fx_gas", [A("HpChange", "-0.06", "-1")],
     ("Choking", "窒息", "窒息", "Atemnot", "Suffocation")),
    ("lb_panic", 2, "Panic", 1, "Gasp", "fx_panic", [A("LoseItem", "random", 1)],
     ("Jittery", "慌乱", "慌亂", "Zittrig", "Nerveux")),
    ("lb_panic_spores", 3, "Panic", 2, "Gasp", "fx_spores", [A("LoseItem", "random", 1), A("HpChange", "-0.02", "0")],
     ("Spore-Mad", "孢子狂乱", "孢子狂亂", "Sporenwahn", "Folie des spores")),
    ("lb_moths", 3, "Panic", 1, "Flutter", "fx_panic", [A("LoseItem", "it_torch", 1)],
     ("Tallow Moths", "食脂飞蛾", "食脂飛蛾", "Talgmotten", "Mites à suif")),
    # ChangeCoin draws from [a, b): 1–3 coins a room.
    ("lb_golddigger", 5, "GoldDigger", 1, "Coins", "fx_gold", [A("ChangeCoin", 1, 4)],
     ("Gold Fever", "淘金热", "淘金熱", "Goldfieber", "Fièvre de l'or")),
    ("lb_golddigger_2", 8, "GoldDigger", 2, "Coins", "fx_gold", [A("ChangeCoin", 3, 8)],
     ("Gold Frenzy", "淘金狂潮", "淘金狂潮", "Goldrausch", "Frénésie de l'or")),
    ("lb_restore", 5, "Restore", 1, "Chime", "fx_heal", [A("HpChange", "0.05", "1")],
     ("Second Wind", "重振", "重振", "Zweiter Atem", "Second souffle")),
    ("lb_restore_2", 6, "Restore", 2, "Chime", "fx_heal", [A("HpChange", "0.08", "2")],
     ("Glowcap Calm", "荧光菇安宁", "熒光菇安寧", "Leuchtpilz-Ruhe", "Calme des luminettes")),
]

BATTLE_BUFFS = [
    # key, type, priority, stack, actions, counterbuff, name
    ("bb_leech", "Leech", 1, 3, [A("LeechBuff", "0.3", "0")], ["Bleeding"],
     ("Leeching", "吸血", "吸血", "Lebensraub", "Vampirisme")),
    ("bb_bleed", "Bleeding", 1, 3, [A("BleedBuff", "0.5", "1")], ["Leech"],
     ("Bleeding", "流血", "流血", "Blutung", "Saignement")),
    ("bb_bleed_2", "Bleeding", 2, 4, [A("BleedBuff", "0.75", "2")], ["Leech"],
     ("Gushing", "血流如注", "血流如注", "Sturzblutung", "Hémorragie")),
    ("bb_hp_up", "HpInc", 1, 4, [A("HpBuff", "0.25", "0")], ["HpDec"],
     ("Vigour", "活力", "活力", "Vitalität", "Vigueur")),
    ("bb_hp_down", "HpDec", 1, 3, [A("HpBuff", "-0.2", "0")], ["HpInc"],
     ("Withered", "枯萎", "枯萎", "Verdorrt", "Flétri")),
    ("bb_atk_up", "AtkInc", 1, 3, [A("AtkBuff", "0.3", "1")], ["AtkDec"],
     ("Might", "力量", "力量", "Kraft", "Puissance")),
    ("bb_atk_up_2", "AtkInc", 2, 4, [A("AtkBuff", "0.5", "2")], ["AtkDec"],
     ("Battle Fury", "战斗狂怒", "戰鬥狂怒", "Kampfwut", "Furie guerrière")),
    ("bb_atk_down", "AtkDec", 1, 3, [A("AtkBuff", "-0.25", "0")], ["AtkInc"],
     ("Weakened", "虚弱", "虛弱", "Geschwächt", "Affaibli")),
    ("bb_atk_down_2", "AtkDec", 2, 3, [A("AtkBuff", "-0.4", "-1")], ["AtkInc"],
     ("Crippled", "伤残", "傷殘", "Gelähmt", "Estropié")),
    ("bb_def_up", "DefInc", 1, 4, [A("DefBuff", "0", "2")], ["DefDec"],
     ("Ironskin", "铁肤", "鐵膚", "Eisenhaut", "Peau de fer")),
    ("bb_def_down", "DefDec", 1, 3, [A("DefBuff", "-0.5", "0")], ["DefInc"],
     ("Exposed", "破绽", "破綻", "Ungeschützt", "Exposé")),
    ("bb_def_down_2", "DefDec", 2, 4, [A("DefBuff", "-1", "0")], ["DefInc"],
     ("Defenceless", "毫无防备", "毫無防備", "Wehrlos", "Sans défense")),
]

# ---------------------------------------------------------------------------------------------------
# Items. The icon of an item is its key; an equipment carrier shows its equipment's icon.
# ---------------------------------------------------------------------------------------------------
ITEMS = []
ITEM_EMOJI = {}


def item(key, emoji, stack, actions, name, desc, removable=True, target=False):
    x = key[3:]
    ITEM_EMOJI[key] = emoji
    ITEMS.append({"key": key, "stack": stack, "name": T("ids_item_%s_n" % x, *name),
                  "desc": T("ids_item_%s_d" % x, *desc), "icon": key, "removable": removable,
                  "requireTarget": target, "actions": actions})


def heals(lo, hi):
    return ("Heals %d–%d HP." % (lo, hi), "恢复 %d–%d 点生命。" % (lo, hi), "恢復 %d–%d 點生命。" % (lo, hi),
            "Heilt %d–%d LP." % (lo, hi), "Soigne %d–%d PV." % (lo, hi))


def light(lo, hi):
    amount = "%d" % lo if lo == hi else "%d–%d" % (lo, hi)
    return ("Light +%s." % amount, "光亮 +%s。" % amount, "光亮 +%s。" % amount, "Licht +%s." % amount,
            "Lumière +%s." % amount)


def thrown(dmg):
    return ("Throw at a monster: %d damage." % dmg, "投向怪物：造成 %d 点伤害。" % dmg, "投向怪物：造成 %d 點傷害。" % dmg,
            "Auf ein Monster werfen: %d Schaden." % dmg, "À lancer sur un monstre : %d dégâts." % dmg)


# -- food and draughts
item("it_bread", "🍞", 3, [A("HealthChange", 4, 6)],
     ("Miner's Loaf", "矿工面包", "礦工麵包", "Bergmannsbrot", "Miche du mineur"), heals(4, 6))
item("it_potion_heal_s", "🧪", 3, [A("HealthChange", 8, 10)],
     ("Small Healing Draught", "小瓶治疗药水", "小瓶治療藥水", "Kleiner Heiltrank", "Petit breuvage de soin"),
     heals(8, 10))
item("it_potion_heal_m", "🍷", 3, [A("HealthChange", 14, 18)],
     ("Healing Draught", "治疗药水", "治療藥水", "Heiltrank", "Breuvage de soin"), heals(14, 18))
item("it_potion_heal_l", "🍶", 3, [A("HealthChange", 22, 28), A("RemoveAdventureBuff", "Fatigue")],
     ("Great Draught", "大瓶治疗药水", "大瓶治療藥水", "Großer Heiltrank", "Grand breuvage"),
     ("Heals 22–28 HP and cures weariness.", "恢复 22–28 点生命并消除疲惫。", "恢復 22–28 點生命並消除疲憊。",
      "Heilt 22–28 LP und vertreibt die Erschöpfung.", "Soigne 22–28 PV et chasse l'épuisement."))
item("it_trail_ration", "🥪", 3, [A("HealthChange", 6, 8), A("RemoveAdventureBuff", "Fatigue")],
     ("Trail Ration", "行军干粮", "行軍乾糧", "Wegzehrung", "Ration de route"),
     ("Heals 6–8 HP and cures weariness.", "恢复 6–8 点生命并消除疲惫。", "恢復 6–8 點生命並消除疲憊。",
      "Heilt 6–8 LP und vertreibt die Erschöpfung.", "Soigne 6–8 PV et chasse l'épuisement."))
item("it_hearty_stew", "🍲", 2, [A("HpInc", 2, 2), A("HealthChange", 8, 10)],
     ("Hearty Stew", "丰盛炖菜", "豐盛燉菜", "Deftiger Eintopf", "Ragoût copieux"),
     ("Max HP +2, then heals 8–10 HP.", "生命上限 +2，再恢复 8–10 点生命。", "生命上限 +2，再恢復 8–10 點生命。",
      "Max. LP +2, dann heilt er 8–10 LP.", "PV max +2, puis soigne 8–10 PV."))
item("it_dried_fish", "🐟", 3, [A("HealthChange", 5, 8)],
     ("Salted Cod", "咸鳕鱼", "鹹鱈魚", "Salzdorsch", "Morue salée"), heals(5, 8))
item("it_cave_apple", "🍎", 5, [A("HealthChange", 3, 5)],
     ("Cave Apple", "洞穴苹果", "洞穴蘋果", "Höhlenapfel", "Pomme des cavernes"), heals(3, 5))
item("it_honey_cake", "🍯", 2, [A("HealthChange", 5, 7), A("AdventureBuff", "lb_restore")],
     ("Honey Cake", "蜂蜜蛋糕", "蜂蜜蛋糕", "Honigkuchen", "Gâteau au miel"),
     ("Heals 5–7 HP, then Second Wind: you heal as you explore.", "恢复 5–7 点生命，并获得“重振”：探索时回复生命。",
      "恢復 5–7 點生命，並獲得「重振」：探索時回復生命。", "Heilt 5–7 LP, dazu Zweiter Atem: Beim Erkunden heilst du.",
      "Soigne 5–7 PV, puis Second souffle : vous guérissez en explorant."))
item("it_tonic_might", "🧃", 3, [A("CombatBuff", "bb_atk_up")],
     ("Might Tonic", "力量补剂", "力量補劑", "Krafttonikum", "Tonique de puissance"),
     ("Might: Attack up for 3 rounds.", "力量：3 回合内攻击提升。", "力量：3 回合內攻擊提升。",
      "Kraft: Angriff 3 Runden lang erhöht.", "Puissance : Attaque accrue pendant 3 tours."))
item("it_tonic_might_2", "🍺", 2, [A("CombatBuff", "bb_atk_up_2")],
     ("Fury Stout", "狂怒黑啤", "狂怒黑啤", "Zornbräu", "Bière de fureur"),
     ("Battle Fury: Attack up by half for 4 rounds.", "战斗狂怒：4 回合内攻击提升一半。", "戰鬥狂怒：4 回合內攻擊提升一半。",
      "Kampfwut: Angriff 4 Runden lang um die Hälfte erhöht.", "Furie guerrière : Attaque accrue de moitié pendant 4 tours."))
item("it_ironskin", "🫙", 3, [A("CombatBuff", "bb_def_up")],
     ("Ironskin Jar", "铁肤膏", "鐵膚膏", "Eisenhaut-Tiegel", "Pot de peau de fer"),
     ("Defence +2 for 4 rounds.", "4 回合内防御 +2。", "4 回合內防禦 +2。", "Verteidigung +2 für 4 Runden.",
      "Défense +2 pendant 4 tours."))
item("it_vital_elixir", "🧴", 2, [A("CombatBuff", "bb_hp_up"), A("HealthChange", 4, 6)],
     ("Vital Elixir", "活力药剂", "活力藥劑", "Lebenselixier", "Élixir de vitalité"),
     ("Vigour: a quarter more HP for 4 rounds, and heals 4–6 HP.", "活力：4 回合内生命多四分之一，并恢复 4–6 点生命。",
      "活力：4 回合內生命多四分之一，並恢復 4–6 點生命。", "Vitalität: 4 Runden lang ein Viertel mehr LP, dazu heilt es 4–6 LP.",
      "Vigueur : un quart de PV en plus pendant 4 tours, et soigne 4–6 PV."))
item("it_leech_oil", "🫗", 2, [A("CombatBuff", "bb_leech")],
     ("Leechroot Oil", "水蛭根油", "水蛭根油", "Egelwurzöl", "Huile de sangsuette"),
     ("Leeching: for 3 rounds, 30% of the damage you deal heals you.", "吸血：3 回合内，你造成伤害的 30% 化为生命。",
      "吸血：3 回合內，你造成傷害的 30% 化為生命。", "Lebensraub: 3 Runden lang heilen dich 30 % deines Schadens.",
      "Vampirisme : pendant 3 tours, 30 % des dégâts infligés vous soignent."))
item("it_calming_tea", "🍵", 3, [A("RemoveAdventureBuff", "Panic"), A("RemoveCombatBuff", "AtkDec")],
     ("Calming Tea", "安神茶", "安神茶", "Beruhigungstee", "Tisane apaisante"),
     ("Cures the jitters and weakness.", "消除慌乱和虚弱。", "消除慌亂和虛弱。", "Heilt Zittern und Schwäche.",
      "Calme la nervosité et guérit la faiblesse."))
item("it_bandage", "🩹", 5, [A("RemoveCombatBuff", "Bleeding"), A("HealthChange", 2, 3)],
     ("Bandage", "绷带", "繃帶", "Verband", "Bandage"),
     ("Stops bleeding and heals 2–3 HP.", "止血并恢复 2–3 点生命。", "止血並恢復 2–3 點生命。",
      "Stillt Blutungen und heilt 2–3 LP.", "Arrête les saignements et soigne 2–3 PV."))
item("it_spirit_salt", "✨", 3,
     [A("RemoveAdventureBuff", "Haunted"), A("RemoveCombatBuff", "HpDec"), A("RemoveCombatBuff", "DefDec")],
     ("Ghostbane Salt", "驱鬼盐", "驅鬼鹽", "Geisterbann-Salz", "Sel chasse-spectre"),
     ("Lifts the haunting and the withering, and mends a cracked guard.", "驱散闹鬼与枯萎，修补破绽。", "驅散鬧鬼與枯萎，修補破綻。",
      "Vertreibt Spuk und Verdorren und flickt eine angeschlagene Deckung.",
      "Chasse la hantise et le flétrissement, et répare une garde fêlée."))
item("it_lucky_charm", "🍀", 2, [A("AdventureBuff", "lb_golddigger")],
     ("Four-leaf Charm", "四叶草护符", "四葉草護符", "Kleeblatt-Anhänger", "Trèfle à quatre feuilles"),
     ("Gold Fever: extra coins from the next rooms.", "淘金热：接下来的房间额外获得金币。", "淘金熱：接下來的房間額外獲得金幣。",
      "Goldfieber: zusätzliche Münzen aus den nächsten Räumen.",
      "Fièvre de l'or : des pièces en plus dans les salles suivantes."))
# -- light
item("it_torch", "🔥", 5, [A("LightChange", 8, 8)], ("Torch", "火把", "火把", "Fackel", "Torche"), light(8, 8))
item("it_torch_pitch", "🪔", 5, [A("LightChange", 12, 12)],
     ("Pitch Torch", "松脂火把", "松脂火把", "Pechfackel", "Torche de poix"), light(12, 12))
item("it_lantern_flask", "🏮", 3, [A("LightChange", 18, 18)],
     ("Lantern Flask", "提灯油壶", "提燈油壺", "Laternenflasche", "Flasque de lanterne"), light(18, 18))
item("it_oil_flask", "🛢️", 3, [A("LightChange", 10, 12)],
     ("Lamp Oil", "灯油", "燈油", "Lampenöl", "Huile de lampe"), light(10, 12))
item("it_oil_flask_big", "🏺", 2, [A("LightChange", 16, 20)],
     ("Great Oil Jug", "大油罐", "大油罐", "Großer Ölkrug", "Grande jarre d'huile"), light(16, 20))
item("it_glowstone", "💡", 5, [A("LightChange", 5, 5)],
     ("Glowstone", "荧光石", "熒光石", "Glühstein", "Pierre luisante"), light(5, 5))
# -- thrown: the tapped monster takes the damage
item("it_bomb", "💣", 3, [A("AttackTarget", 12)],
     ("Blasting Charge", "爆破药包", "爆破藥包", "Sprengladung", "Charge explosive"), thrown(12), target=True)
item("it_bomb_big", "🧨", 3, [A("AttackTarget", 20)],
     ("Big Charge", "大号炸药", "大號炸藥", "Große Ladung", "Grosse charge"), thrown(20), target=True)
item("it_bomb_great", "🎇", 2, [A("AttackTarget", 32)],
     ("Great Charge", "巨型炸药", "巨型炸藥", "Gewaltige Ladung", "Charge colossale"), thrown(32), target=True)
item("it_firepot", "🫕", 3, [A("AttackTarget", 9)],
     ("Firepot", "火罐", "火罐", "Feuertopf", "Pot de feu"), thrown(9), target=True)
item("it_firepot_2", "🌶️", 3, [A("AttackTarget", 15)],
     ("Searing Firepot", "灼热火罐", "灼熱火罐", "Sengender Feuertopf", "Pot de feu ardent"), thrown(15), target=True)
item("it_firepot_3", "☄️", 3, [A("AttackTarget", 24)],
     ("Infernal Firepot", "炼狱火罐", "煉獄火罐", "Höllenfeuertopf", "Pot de feu infernal"), thrown(24), target=True)
item("it_throwing_pick", "📍", 5, [A("AttackTarget", 6)],
     ("Throwing Spike", "投掷尖钉", "投擲尖釘", "Wurfdorn", "Pointe de lancer"), thrown(6), target=True)
# -- keys and tools: cards ask for them, they do nothing in the hand
item("it_key_iron", "🗝️", 5, [],
     ("Iron Key", "铁钥匙", "鐵鑰匙", "Eisenschlüssel", "Clé de fer"),
     ("Opens an iron strongbox.", "能打开铁保险箱。", "能打開鐵保險箱。", "Öffnet eine eiserne Geldkassette.",
      "Ouvre un coffre-fort en fer."))
item("it_key_bone", "🔑", 3, [],
     ("Bone Key", "骨钥匙", "骨鑰匙", "Knochenschlüssel", "Clé d'os"),
     ("Opens a door of knitted bone. It will not leave your pack.", "能打开骨门。它赖在你的背包里不走。",
      "能打開骨門。它賴在你的背包裡不走。", "Öffnet eine Tür aus Knochengeflecht. Er lässt sich nicht aus dem Gepäck werfen.",
      "Ouvre une porte d'os tressés. Elle refuse de quitter votre sac."), removable=False)
item("it_rope", "🪢", 2, [],
     ("Climbing Rope", "攀爬绳", "攀爬繩", "Kletterseil", "Corde d'escalade"),
     ("With a rope, a sheer drop is just a shortcut.", "有了绳子，悬崖不过是条近路。", "有了繩子，懸崖不過是條近路。",
      "Mit einem Seil ist jeder Abgrund nur eine Abkürzung.", "Avec une corde, un à-pic n'est qu'un raccourci."))
item("it_map_scrap", "🗺️", 1, [A("ToNextFloor", "0.5", 1, 2)],
     ("Surveyor's Chalk Map", "勘测粉笔地图", "勘測粉筆地圖", "Kreidekarte des Markscheiders", "Carte à la craie du géomètre"),
     ("Takes you straight down one floor.", "直接带你下到下一层。", "直接帶你下到下一層。",
      "Bringt dich direkt ein Stockwerk tiefer.", "Vous fait descendre directement d'un étage."))
item("it_gold_pouch", "💰", 3, [A("CoinChange", 15, 22)],
     ("Gold Pouch", "金币袋", "金幣袋", "Goldsäckchen", "Bourse d'or"),
     ("Open for 15–22 coins.", "打开获得 15–22 枚金币。", "打開獲得 15–22 枚金幣。", "Öffnen für 15–22 Münzen.",
      "À ouvrir pour 15–22 pièces."))

# -- reagents: no use of their own, the crafts take them
CRAFT_NAMES = {0: ("Alchemy", "炼金", "煉金", "Alchemie", "alchimie"), 1: ("Smithing", "锻造", "鍛造", "Schmieden", "forge"),
               2: ("Survival", "生存", "生存", "Überleben", "survie")}


def reagent(key, emoji, name, what, crafts):
    en, chs, cht, de, fr = what
    lists = [[CRAFT_NAMES[c][i] for c in crafts] for i in range(5)]
    desc = ("%s %s reagent." % (en, " and ".join(lists[0])),
            "%s%s材料。" % (chs, "、".join(lists[1])),
            "%s%s材料。" % (cht, "、".join(lists[2])),
            "%s Zutat für %s." % (de, " und ".join(lists[3])),
            "%s Réactif %s." % (fr, " et ".join(("d'" if w[0] in "aeiou" else "de ") + w for w in lists[4])))
    item(key, emoji, 9, [], name, desc)


reagent("it_glowcap", "🍄", ("Glowcap", "荧光菇", "熒光菇", "Leuchtpilz", "Luminette"),
        ("A glowing mushroom.", "发光的蘑菇。", "發光的蘑菇。", "Ein leuchtender Pilz.", "Un champignon lumineux."), [0])
reagent("it_salt", "🧂", ("Deep Salt", "深层盐", "深層鹽", "Tiefensalz", "Sel des profondeurs"),
        ("Grey salt from the flooded caverns.", "来自水淹洞穴的灰盐。", "來自水淹洞穴的灰鹽。", "Graues Salz aus den gefluteten Höhlen.",
         "Du sel gris des cavernes noyées."), [0])
reagent("it_ember_salt", "🔸", ("Ember Salt", "余烬盐", "餘燼鹽", "Glutsalz", "Sel de braise"),
        ("Still warm to the touch.", "摸上去还是温的。", "摸上去還是溫的。", "Noch warm, wenn man es anfasst.",
         "Encore tiède au toucher."), [0])
reagent("it_scrap_iron", "🔩", ("Scrap Iron", "废铁", "廢鐵", "Alteisen", "Ferraille"),
        ("Rusty bits. Rust mist loves it.", "生锈的铁片。锈雾最爱它。", "生鏽的鐵片。鏽霧最愛它。", "Rostige Brocken. Rostnebel liebt sie.",
         "Des bouts rouillés. La brume de rouille en raffole."), [1])
reagent("it_crystal", "💎", ("Quartz Crystal", "石英晶体", "石英晶體", "Quarzkristall", "Cristal de quartz"),
        ("Clear as lamp glass.", "像灯罩玻璃一样透亮。", "像燈罩玻璃一樣透亮。", "Klar wie Lampenglas.",
         "Clair comme un verre de lampe."), [1, 2])
reagent("it_tallow", "🧈", ("Tallow", "兽脂", "獸脂", "Talg", "Suif"),
        ("Candle fat.", "蜡烛油脂。", "蠟燭油脂。", "Kerzenfett.", "De la graisse à bougie."), [2])
reagent("it_stick", "🪵", ("Pine Haft", "松木柄", "松木柄", "Kiefernstiel", "Manche de pin"),
        ("A resinous stick.", "带松脂的木棍。", "帶松脂的木棍。", "Ein harziger Stock.", "Un bâton résineux."), [1, 2])
reagent("it_blackpowder", "⚫", ("Blackpowder", "黑火药", "黑火藥", "Schwarzpulver", "Poudre noire"),
        ("Keep it away from your lamp.", "离你的灯远一点。", "離你的燈遠一點。", "Halt es von deiner Lampe fern.",
         "À garder loin de votre lampe."), [0, 1])
reagent("it_resin", "🟠", ("Amber Resin", "琥珀树脂", "琥珀樹脂", "Bernsteinharz", "Résine ambrée"),
        ("Sticky and sweet-smelling.", "黏糊糊的，闻着很香。", "黏糊糊的，聞著很香。", "Klebrig und duftend.",
         "Collante et parfumée."), [0])
reagent("it_bone_dust", "🦴", ("Bone Dust", "骨粉", "骨粉", "Knochenstaub", "Poudre d'os"),
        ("Best not to ask whose.", "最好别问是谁的。", "最好別問是誰的。", "Frag lieber nicht, von wem.",
         "Mieux vaut ne pas demander à qui."), [0])
reagent("it_fiber", "🧶", ("Cave Fiber", "洞穴纤维", "洞穴纖維", "Höhlenfaser", "Fibre des cavernes"),
        ("Tough threads from the root walls.", "根墙里抽出的结实纤维。", "根牆裡抽出的結實纖維。", "Zähe Fäden aus den Wurzelwänden.",
         "Des fils solides tirés des murs de racines."), [2])
reagent("it_moss", "🌱", ("Lamp Moss", "灯苔", "燈苔", "Lampenmoos", "Mousse à lampe"),
        ("It glows faintly when squeezed.", "捏一下会微微发光。", "捏一下會微微發光。", "Leuchtet schwach, wenn man es drückt.",
         "Luit faiblement quand on la presse."), [0, 2])
reagent("it_spring_water", "💧", ("Spring Water", "泉水", "泉水", "Quellwasser", "Eau de source"),
        ("Clean water.", "干净的水。", "乾淨的水。", "Klares Wasser.", "De l'eau claire."), [0])


# ---------------------------------------------------------------------------------------------------
# Equipment. Each row eq_<x> has its carrier it_<x> (same texts, stack 1, Equip), which loot and
# recipes hand out. Shield and OffHand share slot 1.
# ---------------------------------------------------------------------------------------------------
PART_NAMES = [("Main hand", "主手", "主手", "Haupthand", "Main principale"),
              ("Off hand", "副手", "副手", "Nebenhand", "Main secondaire"),
              ("Shield", "盾牌", "盾牌", "Schild", "Bouclier"),
              ("Armour", "护甲", "護甲", "Rüstung", "Armure"),
              ("Trinket", "饰品", "飾品", "Talisman", "Babiole")]
EFFECT_NAMES = [("Max HP", "生命上限", "生命上限", "Max. LP", "PV max"),
                ("Defence", "防御", "防禦", "Verteidigung", "Défense"),
                ("Attack", "攻击", "攻擊", "Angriff", "Attaque")]

EQUIPMENT = [
    # key, emoji, part (EquipType), durability, effects [HP,DEF,ATT], name
    ("eq_pick", "⛏️", 0, 20, [0, 0, 2], ("Miner's Pick", "矿镐", "礦鎬", "Bergmannshacke", "Pic de mineur")),
    ("eq_hatchet", "🪓", 0, 25, [0, 0, 3], ("Hatchet", "短柄斧", "短柄斧", "Beil", "Hachette")),
    ("eq_short_sword", "🗡️", 0, 30, [0, 0, 4], ("Short Sword", "短剑", "短劍", "Kurzschwert", "Épée courte")),
    ("eq_bone_club", "🏏", 0, 30, [4, 0, 5], ("Bone Club", "骨棒", "骨棒", "Knochenkeule", "Massue d'os")),
    ("eq_steel_sword", "⚔️", 0, 35, [0, 0, 6], ("Steel Sword", "钢剑", "鋼劍", "Stahlschwert", "Épée d'acier")),
    ("eq_war_hammer", "🔨", 0, 25, [0, 0, 7], ("War Hammer", "战锤", "戰錘", "Kriegshammer", "Marteau de guerre")),
    ("eq_deep_trident", "🔱", 0, 40, [0, 0, 9],
     ("Deepsteel Trident", "深钢三叉戟", "深鋼三叉戟", "Tiefstahl-Dreizack", "Trident d'acier profond")),
    ("eq_ember_brand", "🪄", 0, 45, [0, 1, 11], ("Ember Brand", "余烬之刃", "餘燼之刃", "Glutklinge", "Lame de braise")),
    ("eq_dagger", "🔪", 1, 25, [0, 1, 1], ("Parrying Dagger", "格挡匕首", "格擋匕首", "Parierdolch", "Dague de parade")),
    ("eq_lamp_hook", "🪝", 1, 20, [0, 0, 2], ("Lamp Hook", "提灯钩", "提燈鉤", "Lampenhaken", "Crochet à lanterne")),
    ("eq_sling", "🪃", 1, 25, [0, 0, 3], ("Cliff Sling", "崖边投石索", "崖邊投石索", "Klippenschleuder", "Fronde des falaises")),
    ("eq_potlid", "🍳", 2, 20, [0, 1, 0],
     ("Pot-lid Buckler", "锅盖小盾", "鍋蓋小盾", "Topfdeckelschild", "Rondache en couvercle")),
    ("eq_buckler", "🛡️", 2, 30, [0, 2, 0], ("Iron Buckler", "铁圆盾", "鐵圓盾", "Eiserner Faustschild", "Rondache de fer")),
    ("eq_salt_shield", "🧊", 2, 35, [0, 3, 0],
     ("Salt-crust Shield", "盐壳盾", "鹽殼盾", "Salzkrustenschild", "Bouclier de croûte de sel")),
    ("eq_tower_shield", "🧱", 2, 40, [5, 4, 0], ("Tower Shield", "塔盾", "塔盾", "Turmschild", "Pavois")),
    ("eq_bone_aegis", "💀", 2, 45, [8, 5, 0],
     ("Ossuary Aegis", "骸骨堂神盾", "骸骨堂神盾", "Ägis des Beinhauses", "Égide de l'ossuaire")),
    ("eq_leather", "🦺", 3, 30, [5, 1, 0], ("Leather Vest", "皮背心", "皮背心", "Lederweste", "Gilet de cuir")),
    ("eq_sporecloak", "🧥", 3, 30, [8, 1, 0], ("Sporecloak", "孢子斗篷", "孢子斗篷", "Sporenmantel", "Cape de spores")),
    ("eq_chain", "⛓️", 3, 40, [8, 2, 0], ("Chain Shirt", "锁子衫", "鎖子衫", "Kettenhemd", "Chemise de mailles")),
    ("eq_foundry_plate", "🥋", 3, 50, [12, 3, 0],
     ("Foundry Plate", "熔炉板甲", "熔爐板甲", "Gießerpanzer", "Armure de fonderie")),
    ("eq_ember_mail", "🦾", 3, 60, [18, 5, 1], ("Ember Mail", "余烬铠甲", "餘燼鎧甲", "Glutpanzer", "Cotte de braise")),
    ("eq_ward_eye", "🧿", 4, 25, [6, 0, 0], ("Ward Eye", "护符之眼", "護符之眼", "Schutzauge", "Œil protecteur")),
    ("eq_iron_ring", "💍", 4, 30, [0, 1, 1], ("Iron Ring", "铁戒指", "鐵戒指", "Eisenring", "Anneau de fer")),
    ("eq_tooth_charm", "🦷", 4, 30, [4, 1, 0], ("Tooth Charm", "兽牙护符", "獸牙護符", "Zahnamulett", "Amulette de croc")),
    ("eq_compass", "🧭", 4, 30, [3, 0, 1], ("Brass Compass", "黄铜罗盘", "黃銅羅盤", "Messingkompass", "Boussole de laiton")),
    ("eq_ember_heart", "❤️‍🔥", 4, 40, [10, 0, 2], ("Ember Heart", "余烬之心", "餘燼之心", "Glutherz", "Cœur de braise")),
    ("eq_drowned_crown", "👑", 4, 50, [8, 2, 2],
     ("Drowned Crown", "溺亡王冠", "溺亡王冠", "Ertrunkene Krone", "Couronne noyée")),
]


def equipment_desc(part, effects):
    """'Main hand: Defence +1, Attack +11.' in each language, from the part and the effects."""
    out = []
    for i, (sep, colon, end) in enumerate([(", ", ": ", "."), ("，", "：", "。"), ("，", "：", "。"), (", ", ": ", "."),
                                           (", ", " : ", ".")]):
        bits = ["%s +%d" % (EFFECT_NAMES[a][i], v) for a, v in enumerate(effects) if v]
        out.append(PART_NAMES[part][i] + colon + sep.join(bits) + end)
    return tuple(out)


for key, emoji, part, dur, eff, name in EQUIPMENT:
    x = key[3:]
    ITEM_EMOJI[key] = emoji
    ITEMS.append({"key": "it_" + x, "stack": 1, "name": T("ids_eq_%s_n" % x, *name),
                  "desc": T("ids_eq_%s_d" % x, *equipment_desc(part, eff)), "icon": key, "removable": True,
                  "requireTarget": False, "actions": [A("Equip", key)]})

# The reliquary's row came last, after the carriers.
item("it_reliquary", "📿", 1, [A("AddShard", "shard8", 1)],
     ("Sealed Reliquary", "密封圣物匣", "密封聖物匣", "Versiegeltes Reliquiar", "Reliquaire scellé"),
     ("Open it to free the relic shard inside.", "打开它，取出里面的遗物碎片。", "打開它，取出裡面的遺物碎片。",
      "Öffne es, um die Reliquienscherbe darin zu befreien.", "Ouvrez-le pour libérer l'éclat de relique."),
     removable=False)

# ---------------------------------------------------------------------------------------------------
# Item groups (key, weight). RemoveItemGroup takes one of each listed item that is held.
# ---------------------------------------------------------------------------------------------------
ITEM_GROUPS = [
    ("ig_crate", [("it_bread", 3), ("it_potion_heal_s", 2), ("it_torch", 3), ("it_tallow", 2), ("it_stick", 2),
                  ("it_scrap_iron", 2), ("it_key_iron", 1), ("it_throwing_pick", 1), ("it_glowstone", 1),
                  ("it_glowcap", 1)]),
    ("ig_crate_deep", [("it_potion_heal_m", 3), ("it_trail_ration", 2), ("it_torch_pitch", 3), ("it_oil_flask", 2),
                       ("it_bomb", 2), ("it_bandage", 2), ("it_key_iron", 1), ("it_blackpowder", 2), ("it_resin", 2),
                       ("it_map_scrap", 1)]),
    ("ig_strongbox", [("it_potion_heal_m", 2), ("it_gold_pouch", 3), ("it_tonic_might", 2), ("it_ironskin", 2),
                      ("it_bomb", 2), ("it_lucky_charm", 1), ("it_vital_elixir", 1), ("it_lantern_flask", 1),
                      ("it_potion_heal_l", 1)]),
    ("ig_supplies", [("it_torch", 3), ("it_bread", 3), ("it_bandage", 2), ("it_glowstone", 2), ("it_trail_ration", 1),
                     ("it_cave_apple", 2), ("it_dried_fish", 2), ("it_fiber", 1)]),
    ("ig_brews", [("it_potion_heal_m", 3), ("it_tonic_might", 2), ("it_ironskin", 2), ("it_leech_oil", 1),
                  ("it_calming_tea", 2), ("it_spirit_salt", 1)]),
    ("ig_peddler", [("it_potion_heal_m", 3), ("it_oil_flask", 3), ("it_bomb", 2), ("it_key_iron", 2),
                    ("it_tonic_might", 2), ("it_calming_tea", 2), ("it_bandage", 2), ("it_rope", 1)]),
    ("ig_hoard", [("it_gold_pouch", 3), ("it_lantern_flask", 2), ("it_vital_elixir", 2), ("it_tonic_might_2", 1),
                  ("it_bomb_big", 2), ("it_potion_heal_l", 2), ("it_reliquary", 1)]),
    ("ig_rustables", [("it_scrap_iron", 1), ("it_throwing_pick", 1), ("it_key_iron", 1)]),
    ("ig_gear_t1", [("it_pick", 3), ("it_hatchet", 2), ("it_dagger", 2), ("it_potlid", 3), ("it_leather", 2),
                    ("it_ward_eye", 1)]),
    ("ig_gear_t2", [("it_short_sword", 3), ("it_lamp_hook", 2), ("it_buckler", 3), ("it_chain", 2),
                    ("it_iron_ring", 2), ("it_sporecloak", 2), ("it_compass", 1)]),
    ("ig_gear_t3", [("it_steel_sword", 3), ("it_war_hammer", 2), ("it_bone_club", 2), ("it_salt_shield", 2),
                    ("it_foundry_plate", 2), ("it_tooth_charm", 2), ("it_sling", 2)]),
    ("ig_gear_t4", [("it_deep_trident", 3), ("it_ember_brand", 2), ("it_tower_shield", 2), ("it_bone_aegis", 2),
                    ("it_ember_mail", 2), ("it_ember_heart", 1), ("it_drowned_crown", 1)]),
]

# ---------------------------------------------------------------------------------------------------
# Recipes of the three crafts (type: 0 alchemy, 1 blacksmith, 2 survival). products has one entry per
# level; upgradeCosts and their texts one per step. r_firepot rises with r_blasting (alsoUpgrade).
# ---------------------------------------------------------------------------------------------------
RECIPES = [
    # key, type, require, reagents, products, costs, upgrade texts, alsoUpgrade
    ("r_healing", 0, 1, [("it_glowcap", 1), ("it_spring_water", 1)],
     ["it_potion_heal_s", "it_potion_heal_m", "it_potion_heal_l"], [90, 240],
     [("Brew a full Healing Draught instead of a small one.", "改为调制完整的治疗药水，而不是小瓶。",
       "改為調製完整的治療藥水，而不是小瓶。", "Braue einen ganzen Heiltrank statt eines kleinen.",
       "Préparer un vrai breuvage de soin au lieu d'un petit."),
      ("Brew a Great Draught that also cures weariness.", "调制能消除疲惫的大瓶治疗药水。", "調製能消除疲憊的大瓶治療藥水。",
       "Braue einen Großen Heiltrank, der auch die Erschöpfung vertreibt.",
       "Préparer un grand breuvage qui chasse aussi l'épuisement.")], []),
    ("r_might", 0, 3, [("it_ember_salt", 1), ("it_glowcap", 1)], ["it_tonic_might", "it_tonic_might_2"], [200],
     [("Brew Fury Stout: a fiercer rage that lasts a round longer.", "酿造狂怒黑啤：怒火更猛，还多烧一回合。",
       "釀造狂怒黑啤：怒火更猛，還多燒一回合。", "Braue Zornbräu: heftigere Wut, die eine Runde länger hält.",
       "Brasser de la bière de fureur : une rage plus vive qui dure un tour de plus.")], []),
    ("r_ironskin", 0, 2, [("it_salt", 2), ("it_resin", 1)], ["it_ironskin", "it_vital_elixir"], [180],
     [("Mix a Vital Elixir that toughens you and heals.", "调制活力药剂：强身又疗伤。", "調製活力藥劑：強身又療傷。",
       "Misch ein Lebenselixier, das abhärtet und heilt.", "Préparer un élixir de vitalité qui endurcit et soigne.")], []),
    ("r_tea", 0, 1, [("it_moss", 1), ("it_spring_water", 1)], ["it_calming_tea"], [], [], []),
    ("r_spirit_salt", 0, 3, [("it_salt", 1), ("it_bone_dust", 1)], ["it_spirit_salt"], [], [], []),
    ("r_leech_oil", 0, 4, [("it_moss", 1), ("it_bone_dust", 1)], ["it_leech_oil"], [], [], []),
    ("r_firepot", 0, 2, [("it_blackpowder", 1), ("it_resin", 1)], ["it_firepot", "it_firepot_2", "it_firepot_3"],
     [], [], []),
    ("r_blasting", 1, 2, [("it_blackpowder", 1), ("it_scrap_iron", 1)], ["it_bomb", "it_bomb_big", "it_bomb_great"],
     [150, 380],
     [("Pack Big Charges, and your firepots sear.", "装填大号炸药，火罐也升级为灼热火罐。", "裝填大號炸藥，火罐也升級為灼熱火罐。",
       "Schnür Große Ladungen, und deine Feuertöpfe werden sengend.",
       "Confectionner de grosses charges, et vos pots de feu deviennent ardents."),
      ("Pack Great Charges, and your firepots turn infernal.", "装填巨型炸药，火罐也升级为炼狱火罐。",
       "裝填巨型炸藥，火罐也升級為煉獄火罐。", "Schnür Gewaltige Ladungen, und deine Feuertöpfe werden höllisch.",
       "Confectionner des charges colossales, et vos pots de feu deviennent infernaux.")], ["r_firepot"]),
    ("r_blade", 1, 2, [("it_scrap_iron", 2), ("it_crystal", 1)],
     ["it_short_sword", "it_steel_sword", "it_deep_trident"], [160, 420],
     [("Forge a Steel Sword instead of a short one.", "改为锻造钢剑，而不是短剑。", "改為鍛造鋼劍，而不是短劍。",
       "Schmiede ein Stahlschwert statt eines Kurzschwerts.", "Forger une épée d'acier au lieu d'une épée courte."),
      ("Forge a Deepsteel Trident.", "锻造深钢三叉戟。", "鍛造深鋼三叉戟。", "Schmiede einen Tiefstahl-Dreizack.",
       "Forger un trident d'acier profond.")], []),
    ("r_shield", 1, 3, [("it_scrap_iron", 3)], ["it_buckler", "it_salt_shield", "it_tower_shield"], [200, 500],
     [("Hammer out a Salt-crust Shield.", "打造盐壳盾。", "打造鹽殼盾。", "Schmiede einen Salzkrustenschild.",
       "Façonner un bouclier de croûte de sel."),
      ("Hammer out a Tower Shield.", "打造塔盾。", "打造塔盾。", "Schmiede einen Turmschild.", "Façonner un pavois.")], []),
    ("r_key", 1, 1, [("it_scrap_iron", 1)], ["it_key_iron"], [], [], []),
    ("r_spike", 1, 1, [("it_scrap_iron", 1), ("it_stick", 1)], ["it_throwing_pick"], [], [], []),
    ("r_torch", 2, 1, [("it_tallow", 1), ("it_stick", 1)], ["it_torch", "it_torch_pitch", "it_lantern_flask"],
     [70, 200],
     [("Make Pitch Torches that burn half again as long.", "制作燃烧时间多一半的松脂火把。", "製作燃燒時間多一半的松脂火把。",
       "Mach Pechfackeln, die anderthalbmal so lange brennen.",
       "Fabriquer des torches de poix qui brûlent moitié plus longtemps."),
      ("Fill Lantern Flasks that burn for eighteen rooms.", "灌装可照亮十八个房间的提灯油壶。", "灌裝可照亮十八個房間的提燈油壺。",
       "Füll Laternenflaschen, die achtzehn Räume lang brennen.",
       "Remplir des flasques de lanterne qui éclairent dix-huit salles.")], []),
    ("r_ration", 2, 1, [("it_cave_apple", 1), ("it_dried_fish", 1)], ["it_trail_ration", "it_hearty_stew"], [120],
     [("Cook a Hearty Stew that raises your max HP.", "烹制能提升生命上限的丰盛炖菜。", "烹製能提升生命上限的豐盛燉菜。",
       "Koch einen Deftigen Eintopf, der deine Max. LP erhöht.", "Cuisiner un ragoût copieux qui augmente vos PV max.")],
     []),
    ("r_oil", 2, 2, [("it_tallow", 2)], ["it_oil_flask", "it_oil_flask_big"], [150],
     [("Render a Great Oil Jug: more light from the same tallow.", "熬制大油罐：同样的兽脂，更多的光亮。",
       "熬製大油罐：同樣的獸脂，更多的光亮。", "Siede einen Großen Ölkrug: mehr Licht aus demselben Talg.",
       "Faire fondre une grande jarre d'huile : plus de lumière pour le même suif.")], []),
    ("r_bandage", 2, 1, [("it_fiber", 2)], ["it_bandage"], [], [], []),
    ("r_rope", 2, 2, [("it_fiber", 3)], ["it_rope"], [], [], []),
    ("r_glowstone", 2, 2, [("it_crystal", 1), ("it_moss", 1)], ["it_glowstone"], [], [], []),
]


# ---------------------------------------------------------------------------------------------------
# The rows of the bestiary's tables
# ---------------------------------------------------------------------------------------------------
def bestiary_tables(t):
    t["MonsterTypeList"] = [{"key": "mt_" + x, "icon": "mt_" + x, "species": sp, "deadSfx": dead,
                             "baseAttributes": base, "incrAttributes": incr}
                            for x, _, sp, base, incr, dead, *_ in MONSTERS]
    t["MonsterList"] = [{"key": "mon_" + x, "monsterType": "mt_" + x, "OnRoundStart": rs, "OnAttack": at,
                         "OnDead": dd} for x, _, _, _, _, _, rs, at, dd in MONSTERS]
    t["MonsterGroupList"] = [{"key": k, "monster": pairs(v)} for k, v in MONSTER_GROUPS]
    t["SkillList"] = SKILLS
    t["LevelBuffList"] = []
    for k, st, ty, pr, sfx, fx, acts, name in LEVEL_BUFFS:
        text = "ids_lb_" + (k[3:] if k.startswith("lb_") else k.lower())
        t["LevelBuffList"].append({"key": k, "buffname": T(text, *name), "stack": st, "type": ty, "priority": pr,
                                   "sfx": sfx, "effect": fx, "actions": acts})
    t["BattleBuffList"] = [{"key": k, "buffname": T("ids_bb_" + k[3:], *name), "stack": st, "type": ty,
                            "priority": pr, "sfx": "BuffUp" if ty.endswith("Inc") or ty == "Leech" else "BuffDown",
                            "effect": "fx_buff_up" if ty.endswith("Inc") or ty == "Leech" else "fx_buff_down",
                            "actions": acts, "counterbuff": counter}
                           for k, ty, pr, st, acts, counter, name in BATTLE_BUFFS]
    t["InventoryItemList"] = ITEMS
    t["ItemGroupList"] = [{"key": k, "itemList": pairs(v)} for k, v in ITEM_GROUPS]
    t["EquipmentList"] = [{"key": k, "icon": k, "name": "ids_eq_%s_n" % k[3:], "part": p, "durability": d,
                           "effects": e} for k, _, p, d, e, _ in EQUIPMENT]
    t["RecipeList"] = []
    for k, ty, req, reag, prods, costs, descs, also in RECIPES:
        keys = [T("ids_rcp_%s_u%d" % (k[2:], i), *texts) for i, texts in enumerate(descs)]
        t["RecipeList"].append({"key": k, "products": prods, "recipe": pairs(reag), "type": ty, "require": req,
                                "upgradeCosts": costs, "upgradeDesc": keys, "alsoUpgrade": also})
