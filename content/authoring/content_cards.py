"""Cards, card groups, decks, worlds, floor layouts, tile sets and world scenes of Cragmoor Quest.

starter_set.py runs this file in its own namespace (it uses card, act, A, T and ICONS from there), right
where its card sections begin; starter_set's main() then calls prune_pending() and write_world_scenes().

Traditional Chinese is made from the Simplified text by opencc (s2twp, the Taiwan phrasing) into
cards_cht.json beside this file, once per new text, so the script itself needs nothing installed; the
entries there can be corrected by hand and are kept.
"""

CHT_PATH = os.path.join(ROOT, "authoring", "cards_cht.json")
_CHT = {}
if os.path.exists(CHT_PATH):
    with open(CHT_PATH, encoding="utf-8") as _f:
        _CHT = json.load(_f)
_CHT_MISSING = []


def traditional(chs):
    if chs not in _CHT:
        _CHT_MISSING.append(chs)
        return chs
    return _CHT[chs]


def fill_traditional():
    """Converts the Simplified texts cards_cht.json does not know yet; they land in the file for review."""
    if not _CHT_MISSING:
        return True
    import shutil
    import subprocess
    if not shutil.which("opencc"):
        print("fault: %d Traditional Chinese texts are missing from %s and opencc is not installed"
              % (len(_CHT_MISSING), CHT_PATH), file=sys.stderr)
        return False
    todo = sorted(set(_CHT_MISSING))
    out = subprocess.run(["opencc", "-c", "s2twp"], input="\n".join(todo) + "\n", capture_output=True,
                         text=True, check=True).stdout.split("\n")
    for chs, cht in zip(todo, out):
        _CHT[chs] = cht
    with open(CHT_PATH + ".tmp", "w", encoding="utf-8") as f:
        json.dump(dict(sorted(_CHT.items())), f, ensure_ascii=False, indent=1)
        f.write("\n")
    os.replace(CHT_PATH + ".tmp", CHT_PATH)
    print("converted %d new Traditional Chinese texts into %s: run the script again" % (len(todo), CHT_PATH),
          file=sys.stderr)
    return False


def X(en, chs, de, fr):
    """One text in all five languages, in the order T takes them."""
    return (en, chs, traditional(chs), de, fr)


def ax(record, mark, en, chs, de, fr):
    """A card action with its result dialog text in all five languages."""
    return act(record, mark, *X(en, chs, de, fr))


# Texts several cards share.
LOSE_HP = ("You lose {0} HP.", "你失去了 {0} 点生命。", "Du verlierst {0} LP.", "Vous perdez {0} PV.")
ATTACK_UP = ("Attack +{0}", "攻击 +{0}", "Angriff +{0}", "Attaque +{0}")
MAX_HP_UP = ("Max HP +{0}", "生命上限 +{0}", "Max. LP +{0}", "PV max +{0}")
HP_UP = ("HP +{0}", "生命 +{0}", "LP +{0}", "PV +{0}")
SHARD_FOUND = ("A relic shard! (+{1})", "一块遗物碎片！（+{1}）", "Ein Reliktsplitter! (+{1})",
               "Un éclat de relique ! (+{1})")

# The seven worlds, as a creature's card names where it lives.
WORLD_OF = {
    1: ("the galleries", "矿道", "der Stollen", "des galeries"),
    2: ("the salt deeps", "盐渊", "der Salztiefen", "des abysses de sel"),
    3: ("the glow grove", "荧光林", "des Leuchthains", "du bosquet luisant"),
    4: ("the drowned foundry", "沉没铸坊", "der versunkenen Gießerei", "de la fonderie noyée"),
    5: ("the ossuary", "藏骨堂", "des Beinhauses", "de l'ossuaire"),
    6: ("the ember vault", "余烬穹窟", "des Glutgewölbes", "du caveau des braises"),
    7: ("the Heartfire Abyss", "心火深渊", "des Herzfeuer-Abgrunds", "de l'abîme du Cœur-Ardent"),
}
WORLDS = range(1, 8)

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
# -- monsters ----------------------------------------------------------------------------------------
card("c_mimic", "🧰", "monster", ("Iron Strongbox", "铁保险箱"),
     ("A strongbox. Probably.", "一只保险箱。大概吧。"),
     flip=[A("EnterBattle", "mg_mimic")],
     succ=[A("CoinChange", 10, 20),
           act(A("LootFromGroup", "ig_strongbox", 1), "I", "Its belly held {0}.", "它肚子里有{0}。")])

GEAR_TIER = {1: 1, 2: 2, 3: 2, 4: 3, 5: 3, 6: 4, 7: 4}
# A common kill's coins rise faster than the world's number: most of a run's income is kills, and the
# deep worlds must pay for their risk while the first three stay modest.
KILL_COINS = {1: (5, 7), 2: (7, 9), 3: (10, 12), 4: (16, 18), 5: (22, 25), 6: (28, 32), 7: (34, 38)}
for N in WORLDS:
    w_en, w_chs, w_de, w_fr = WORLD_OF[N]
    card("c_mon_w%d" % N, "👣", "monster",
         X("Something Stirs", "有东西在动", "Etwas regt sich", "Quelque chose remue"),
         X("A creature of %s. Tap to fight, one round per tap." % w_en, "%s里的生物。点击战斗，每次点击一回合。" % w_chs,
           "Ein Geschöpf %s. Tippe zum Kämpfen, eine Runde pro Tipp." % w_de,
           "Une créature %s. Un tour de combat par toucher." % w_fr),
         flip=[A("EnterBattle", "mg_w%d" % N)], succ=[A("CoinChange", *KILL_COINS[N])])
    card("c_elite_w%d" % N, "☠️", "monster", X("The Lair", "巢穴", "Der Bau", "L'Antre"),
         X("The lair's master. Dangerous, but it guards a relic shard.", "巢穴之主。很危险，但它守着一块遗物碎片。",
           "Der Herr des Baus. Gefährlich, aber er bewacht einen Reliktsplitter.",
           "Le maître de l'antre. Dangereux, mais il garde un éclat de relique."),
         flip=[A("EnterBattle", "mg_elite_w%d" % N)],
         succ=[A("CoinChange", 20 * N, 30 * N),
               ax(A("AddShard", "shard%d" % N, 1), "V", *SHARD_FOUND),
               ax(A("LootFromGroup", "ig_gear_t%d" % GEAR_TIER[N], 1), "I", "The lair also held {0}.", "巢穴里还有{0}。",
                  "Im Bau lag außerdem: {0}.", "L'antre contenait aussi : {0}.")])
for X_ in ("a", "b", "c"):
    lo, hi = {"a": (2, 4), "b": (4, 6), "c": (6, 9)}[X_]
    card("c_mon_task_" + X_, "🐾", "monster", X("Guild Quarry", "公会猎物", "Beute der Gilde", "Gibier de la guilde"),
         X("A pest the guild wants gone.", "公会想要清除的害兽。", "Ein Schädling, den die Gilde loswerden will.",
           "Un nuisible dont la guilde veut se débarrasser."),
         flip=[A("EnterBattle", "mg_task_" + X_)], succ=[A("CoinChange", lo, hi)])

# -- empty rooms ---------------------------------------------------------------------------------------
card("c_empty_cobweb", "🕸️", "event", ("Cobwebbed Gallery", "蛛网长廊"),
     ("Nothing here but cobwebs.", "这里只有蛛网。"), succ=[A("DoNothing")])
card("c_empty_rubble", "🏚️", "event", ("Collapsed Bunkhouse", "坍塌的工棚"),
     ("Old bunks under fallen rock.", "落石下压着旧床铺。"), succ=[A("DoNothing")])

for key, icon, title, desc, talk in [
        ("c_empty_drip", "💧", X("Dripping Hollow", "滴水洞", "Tropfende Höhlung", "Creux ruisselant"),
         X("Water drips, and drips, and drips.", "水滴个不停，滴个不停。", "Wasser tropft und tropft und tropft.",
           "L'eau goutte, goutte et goutte encore."), None),
        ("c_empty_saltcrust", "🧂", X("Salt-crusted Hall", "盐壳大厅", "Salzverkrustete Halle", "Salle croûtée de sel"),
         X("Every surface wears a crust of salt. Tastes of old sea.", "处处结着盐壳，尝起来像古老的海。",
           "Alles trägt eine Salzkruste. Schmeckt nach altem Meer.",
           "Tout est couvert d'une croûte de sel. Goût de vieille mer."), None),
        ("c_empty_moss", "🌿", X("Mossbank", "苔藓坡", "Moosbank", "Talus moussu"),
         X("A soft bank of moss. Nothing here but quiet.", "柔软的苔藓坡。这里只有寂静。",
           "Ein weiches Moospolster. Hier gibt es nur Stille.", "Un talus de mousse tendre. Rien ici que le silence."),
         None),
        ("c_empty_cogs", "⚙️", X("Dead Gearworks", "停摆的齿轮房", "Totes Räderwerk", "Rouages morts"),
         X("Gears the size of cartwheels, rusted still.", "车轮大小的齿轮，早已锈死。",
           "Zahnräder groß wie Wagenräder, festgerostet.", "Des engrenages grands comme des roues, figés de rouille."),
         None),
        ("c_empty_bones", "🦴", X("Bone Niche", "骨龛", "Knochennische", "Niche d'ossements"),
         X("Bones stacked floor to ceiling.", "骨头从地面一直堆到顶棚。", "Knochen, vom Boden bis zur Decke gestapelt.",
           "Des os empilés du sol au plafond."), "ids_talk_bones"),
        ("c_empty_ash", "🌫️", X("Ash Drift", "灰烬堆", "Ascheverwehung", "Congère de cendres"),
         X("Warm ash, ankle-deep. Something burned here long ago.", "没过脚踝的温热灰烬。很久以前这里烧过什么。",
           "Warme Asche, knöcheltief. Hier hat vor langer Zeit etwas gebrannt.",
           "Une cendre tiède jusqu'aux chevilles. Ici, quelque chose a brûlé jadis."), None),
        ("c_empty_void", "🌌", X("Starless Cell", "无星之室", "Sternlose Zelle", "Cellule sans étoiles"),
         X("A cell of perfect dark. Your lamp feels small.", "纯粹黑暗的小室。你的灯显得很渺小。",
           "Eine Zelle vollkommener Dunkelheit. Deine Lampe wirkt klein.",
           "Une cellule d'obscurité parfaite. Votre lampe semble bien petite."), "ids_talk_void")]:
    card(key, icon, "event", title, desc, succ=[A("MCTalk", talk) if talk else A("DoNothing")])
T("ids_talk_bones", *X("Someone stacked these neatly. That's worse.", "有人把它们码得整整齐齐。这更吓人。",
                       "Jemand hat die ordentlich gestapelt. Das ist schlimmer.",
                       "Quelqu'un les a soigneusement empilés. C'est pire."))
T("ids_talk_void", *X("No stars down here. Not even the wrong ones.", "这下面没有星星，连不对劲的星星都没有。",
                      "Keine Sterne hier unten. Nicht mal die falschen.", "Pas d'étoiles ici. Même pas les mauvaises."))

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

card("c_light_oilcache", "🛢️", "light", X("Oil Cache", "油料储藏", "Ölversteck", "Réserve d'huile"),
     X("A miner's stash of lamp oil.", "矿工私藏的灯油。", "Das Lampenölversteck eines Bergmanns.",
       "La réserve d'huile à lampe d'un mineur."),
     succ=[ax(A("LightChange", 8, 12), "V", "You top up your lamp. Light +{0}", "你给灯添满了油。光亮 +{0}",
              "Du füllst deine Lampe auf. Licht +{0}", "Vous remplissez votre lampe. Lumière +{0}")])
card("c_light_brazier", "🔥", "light", X("Cold Brazier", "冷火盆", "Kalte Feuerschale", "Brasero froid"),
     X("A brazier that wants a patient hand. Tests Survival.", "需要耐心照料的火盆。考验生存。",
       "Eine Feuerschale für geduldige Hände. Prüft Überleben.", "Un brasero qui demande de la patience. Épreuve de Survie."),
     cond=A("SurvivalCheck", 6),
     succ=[ax(A("LightChange", 10, 14), "V", "The brazier roars and warms you through. Light +{0}",
              "火盆熊熊燃起，暖遍全身。光亮 +{0}", "Die Schale lodert auf und wärmt dich durch. Licht +{0}",
              "Le brasero s'embrase et vous réchauffe. Lumière +{0}"),
           A("AdventureBuff", "lb_restore")],
     fail=[ax(A("LightChange", 4, 6), "V", "Only embers. Light +{0}", "只剩余烬。光亮 +{0}", "Nur Glut. Licht +{0}",
              "Juste des braises. Lumière +{0}")])
card("c_light_geode", "💠", "light", X("Glowing Geode", "发光晶洞", "Leuchtende Geode", "Géode luisante"),
     X("A geode full of light. Tests Blacksmith.", "盛满光芒的晶洞。考验锻造。", "Eine Geode voller Licht. Prüft Schmieden.",
       "Une géode pleine de lumière. Épreuve de Forge."),
     cond=A("BlacksmithCheck", 6),
     succ=[ax(A("LightChange", 10, 16), "V", "The geode cracks open in a flood of light. Light +{0}",
              "晶洞裂开，光芒倾泻而出。光亮 +{0}", "Die Geode springt auf, Licht flutet heraus. Licht +{0}",
              "La géode s'ouvre dans un flot de lumière. Lumière +{0}"),
           ax(A("GetItem", "it_glowstone", 1), "I", "You pocket {0}.", "你收起了{0}。", "Du steckst ein: {0}.",
              "Vous empochez : {0}.")],
     fail=[ax(A("LightChange", 6, 8), "V", "It shatters. You catch a little glow. Light +{0}", "它碎了。你接住了一点微光。光亮 +{0}",
              "Sie zerspringt. Ein wenig Schein bleibt dir. Licht +{0}",
              "Elle vole en éclats. Il vous reste un peu de lueur. Lumière +{0}")])

# -- treasure ------------------------------------------------------------------------------------------
card("c_coins_scatter", "🪙", "treasure", ("Scattered Coins", "散落的硬币"),
     ("Coins someone dropped in a hurry.", "有人匆忙间掉落的硬币。"),
     succ=[act(A("CoinChange", 7, 12), "V", "You pocket {0} coins.", "你捡起了 {0} 枚硬币。")])
card("c_coins_purse", "👛", "treasure", ("Dropped Purse", "掉落的钱袋"),
     ("A purse someone will miss.", "有人会想念的钱袋。"),
     succ=[act(A("CoinChange", 10, 18), "V", "The purse holds {0} coins.", "钱袋里有 {0} 枚硬币。")])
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
           A("AdventureBuff", "lb_panic_spores")])
card("c_herb_nook", "🌾", "treasure", ("Cave Herbs", "洞穴草药"),
     ("Pale herbs round a trickle of clean water.", "一道清泉边长着苍白的草药。"),
     succ=[act(A("GetItem", "it_moss", 1), "I", "You pick {0}.", "你采到了{0}。"),
           ax(A("GetItem", "it_fiber", 1), "I", "And a twist of {0}.", "还有一缕{0}。", "Dazu ein Büschel: {0}.",
              "Et une poignée de {0}.")])
card("c_coins_hoard", "💰", "treasure", X("Miser's Hoard", "守财奴的宝藏", "Geizhalshort", "Magot de l'avare"),
     X("Somebody saved every coin. Now you can.", "有人攒下了每一枚硬币。现在归你了。",
       "Jemand hat jede Münze gespart. Jetzt bist du dran.", "Quelqu'un a économisé chaque pièce. À votre tour."),
     succ=[ax(A("CoinChange", 35, 60), "V", "A miser's lifetime: {0} coins.", "守财奴一辈子的积蓄：{0} 枚硬币。",
              "Ein Geizhalsleben lang gespart: {0} Münzen.", "Toute une vie d'avarice : {0} pièces.")])
card("c_coins_coffer", "👑", "treasure",
     X("Drowned King's Coffer", "溺亡国王的宝匣", "Schatulle des Ertrunkenen Königs", "Coffre du Roi noyé"),
     X("A king's coffer, still damp from the flood.", "国王的宝匣，还带着洪水的潮气。",
       "Die Schatulle eines Königs, noch feucht von der Flut.", "Le coffre d'un roi, encore humide de la crue."),
     succ=[ax(A("CoinChange", 55, 80), "V", "Royal coins, {0} of them. Still damp.", "王室金币，{0} 枚，还湿漉漉的。",
              "Königliche Münzen, {0} Stück. Noch feucht.", "Des pièces royales, {0} en tout. Encore humides.")])
card("c_crate_deep", "🗃️", "treasure", X("Sealed Cask", "密封木桶", "Versiegeltes Fass", "Tonneau scellé"),
     X("A cask sealed against the damp.", "为防潮而密封的木桶。", "Ein gegen die Nässe versiegeltes Fass.",
       "Un tonneau scellé contre l'humidité."),
     succ=[ax(A("LootFromGroup", "ig_crate_deep", 1), "I", "You pry it open: {0}.", "你撬开了它：{0}。",
              "Du stemmst es auf: {0}.", "Vous le forcez : {0}.")])
for key, icon, title, desc, found in [
        ("c_gear_t2", "🛡️", X("Guard Post", "岗哨", "Wachposten", "Poste de garde"),
         X("An old guard post, kit still racked.", "旧岗哨，装备还挂在架上。", "Ein alter Wachposten, die Ausrüstung hängt noch.",
           "Un vieux poste de garde, l'équipement encore au râtelier."),
         ("The guard left {0}.", "守卫留下了{0}。", "Die Wache ließ zurück: {0}.", "Le garde a laissé : {0}.")),
        ("c_gear_t3", "⚔️", X("Armoury Niche", "军械壁龛", "Waffennische", "Niche d'armurerie"),
         X("A niche of good steel, oiled against the rust.", "一处藏着好钢的壁龛，上了油防锈。",
           "Eine Nische voll guten Stahls, gegen Rost geölt.", "Une niche d'acier fin, huilé contre la rouille."),
         ("In the niche: {0}.", "壁龛里有：{0}。", "In der Nische: {0}.", "Dans la niche : {0}.")),
        ("c_gear_t4", "🏆", X("Champion's Cache", "勇士的藏匿处", "Versteck eines Recken", "Cache du champion"),
         X("A champion's cache. They won't need it now.", "勇士的藏匿处。他们再也用不上了。",
           "Das Versteck eines Recken. Er braucht es nicht mehr.", "La cache d'un champion. Il n'en aura plus besoin."),
         ("A champion's pride: {0}.", "勇士的骄傲：{0}。", "Der Stolz eines Recken: {0}.", "La fierté d'un champion : {0}."))]:
    card(key, icon, "treasure", title, desc,
         succ=[ax(A("LootFromGroup", "ig_gear_" + key[-2:], 1), "I", *found)])
card("c_effigy", "🤺", "treasure", X("Knight's Effigy", "骑士雕像", "Ritterstandbild", "Gisant du chevalier"),
     X("A stone knight in real chain. Tests Blacksmith.", "穿着真锁甲的石骑士。考验锻造。",
       "Ein Steinritter in echtem Kettenhemd. Prüft Schmieden.",
       "Un chevalier de pierre en vraie cotte de mailles. Épreuve de Forge."),
     cond=A("BlacksmithCheck", 5),
     succ=[A("Equip", "eq_chain")],
     fail=[ax(A("HealthChange", -4, -2), "V", *LOSE_HP)],
     q=X("A stone knight wears a real chain shirt. Work the rivets loose? Blacksmith: {0}% chance.",
         "石骑士身上穿着真正的锁子甲。把铆钉撬松？锻造：{0}% 几率。",
         "Ein Steinritter trägt ein echtes Kettenhemd. Die Nieten lösen? Schmieden: {0} % Chance.",
         "Un chevalier de pierre porte une vraie cotte de mailles. Défaire les rivets ? Forge : {0} % de chances."),
     r=(X("The chain slides off into your arms. It fits.", "锁子甲滑落到你怀里。正合身。",
          "Das Kettenhemd gleitet dir in die Arme. Es passt.", "La cotte glisse dans vos bras. Elle vous va."),
        X("A rivet snaps and takes a bit of thumb with it.", "一颗铆钉崩断，顺带削掉了你一点拇指。",
          "Eine Niete springt ab und nimmt ein Stück Daumen mit.", "Un rivet saute et emporte un bout de votre pouce.")))
card("c_crystal_cluster", "💎", "treasure", X("Crystal Cluster", "水晶簇", "Kristallgruppe", "Amas de cristaux"),
     X("Quartz to chip free. Tests Blacksmith.", "可以敲下来的石英。考验锻造。", "Quarz zum Herausschlagen. Prüft Schmieden.",
       "Du quartz à détacher. Épreuve de Forge."),
     cond=A("BlacksmithCheck", 4),
     succ=[ax(A("GetItem", "it_crystal", 2), "I", "Clean breaks: {0} and {1}.", "干净利落：{0}和{1}。",
              "Saubere Brüche: {0} und {1}.", "Des cassures nettes : {0} et {1}.")],
     fail=[ax(A("GetItem", "it_crystal", 1), "I", "Most of it shatters. You save {0}.", "大部分都碎了。你保住了{0}。",
              "Das meiste zersplittert. Du rettest {0}.", "Presque tout éclate. Vous sauvez {0}.")])
card("c_salt_pan", "🥣", "treasure", X("Salt Pan", "盐盘", "Salzpfanne", "Cuvette de sel"),
     X("A pan of brine dried to salt.", "卤水晒干成盐的浅盘。", "Eine Pfanne voll Sole, zu Salz getrocknet.",
       "Une cuvette de saumure séchée en sel."),
     succ=[ax(A("GetItem", "it_salt", 2), "I", "You scrape up {0} and {1}.", "你刮下了{0}和{1}。",
              "Du kratzt {0} und {1} zusammen.", "Vous raclez {0} et {1}."),
           ax(A("GetItem", "it_spring_water", 1), "I", "And from the spring beside it: {0}.", "旁边的泉里还有：{0}。",
              "Und aus der Quelle daneben: {0}.", "Et de la source voisine : {0}.")])
card("c_slag_heap", "🔩", "treasure", X("Slag Heap", "矿渣堆", "Schlackehalde", "Tas de scories"),
     X("Foundry waste worth digging through. Tests Strength.", "值得翻找的铸坊废料。考验力量。",
       "Gießereiabfall, in dem sich Wühlen lohnt. Prüft Stärke.", "Des déchets de fonderie où fouiller. Épreuve de Force."),
     cond=A("StrCheck", 5),
     succ=[ax(A("GetItem", "it_scrap_iron", 2), "I", "You heave out {0} and {1}.", "你搬出了{0}和{1}。",
              "Du wuchtest {0} und {1} heraus.", "Vous dégagez {0} et {1}."),
           ax(A("GetItem", "it_blackpowder", 1), "I", "Underneath, still dry: {0}.", "底下还有没受潮的：{0}。",
              "Darunter, noch trocken: {0}.", "Dessous, encore sec : {0}.")],
     fail=[ax(A("GetItem", "it_scrap_iron", 1), "I", "Too heavy. You keep {0}.", "太重了。你只拿到{0}。",
              "Zu schwer. Du behältst {0}.", "Trop lourd. Vous gardez {0}.")])
card("c_ember_vent", "♨️", "treasure", X("Ember Vent", "余烬喷口", "Glutschlot", "Évent de braises"),
     X("Hot salt crusts round a vent. Tests Endurance.", "喷口周围结着滚烫的盐壳。考验耐力。",
       "Heiße Salzkrusten um einen Schlot. Prüft Ausdauer.", "Du sel brûlant autour d'un évent. Épreuve d'Endurance."),
     cond=A("EndCheck", 6),
     succ=[ax(A("GetItem", "it_ember_salt", 2), "I", "You brave the heat for {0} and {1}.", "你顶着热浪取到了{0}和{1}。",
              "Du trotzt der Hitze: {0} und {1}.", "Vous bravez la chaleur : {0} et {1}.")],
     fail=[ax(A("GetItem", "it_ember_salt", 1), "I", "You grab {0} and run.", "你抓起{0}就跑。",
              "Du schnappst dir {0} und rennst.", "Vous attrapez {0} et filez."),
           ax(A("HealthChange", -6, -3), "V", "The vent burns you for {0}.", "喷口烫伤了你，失去 {0} 点生命。",
              "Der Schlot verbrennt dich: {0} LP.", "L'évent vous brûle : {0} PV.")])
card("c_ossuary_urn", "⚱️", "treasure", X("Ossuary Urn", "骨灰瓮", "Beinhausurne", "Urne de l'ossuaire"),
     X("An urn of old bones. Sometimes more.", "装着旧骨的瓮。有时还有别的。", "Eine Urne voll alter Knochen. Manchmal mehr.",
       "Une urne d'os anciens. Parfois plus."),
     cond=A("Dice", 1, 3),
     succ=[ax(A("GetItem", "it_key_bone", 1), "I", "Among the bones: {0}.", "骨头中间有：{0}。",
              "Zwischen den Knochen: {0}.", "Parmi les os : {0}.")],
     fail=[ax(A("GetItem", "it_bone_dust", 2), "I", "Only dust: {0} and {1}.", "只有尘土：{0}和{1}。",
              "Nur Staub: {0} und {1}.", "Rien que de la poussière : {0} et {1}.")])
card("c_bone_door", "⛩️", "treasure", X("Crypt Door", "墓穴之门", "Gruftpforte", "Porte de la crypte"),
     X("A door of knitted bone. A bone key opens it.", "骨头编成的门。骨钥匙能打开它。",
       "Eine Tür aus verflochtenen Knochen. Ein Knochenschlüssel öffnet sie.",
       "Une porte d'os entrelacés. Une clé d'os l'ouvre."),
     cond=A("HaveItem", "it_key_bone"),
     succ=[A("RemoveItem", "it_key_bone", 1),
           ax(A("LootFromGroup", "ig_hoard", 2), "I", "The crypt's hoard: {0}, {1}.", "墓穴的宝藏：{0}、{1}。",
              "Der Hort der Gruft: {0}, {1}.", "Le trésor de la crypte : {0}, {1}.")],
     fail=[ax(A("DoNothing"), "P", "A door of knitted bone wants a bone key. Pass it by?", "骨头编成的门要一把骨钥匙。暂且绕过？",
              "Eine Tür aus verflochtenen Knochen will einen Knochenschlüssel. Vorbeigehen?",
              "Une porte d'os entrelacés réclame une clé d'os. Passer son chemin ?")],
     nc=True, cr=True)
for N in WORLDS:
    card("c_niche_w%d" % N, "🏺", "treasure", X("Relic Niche", "遗物壁龛", "Reliktnische", "Niche aux reliques"),
         X("A niche where the guild hid its relics.", "公会藏匿遗物的壁龛。",
           "Eine Nische, in der die Gilde ihre Relikte versteckte.", "Une niche où la guilde cachait ses reliques."),
         # The first world's niche holds two: with the lair's one, a fresh player's first hero comes within
         # a few runs rather than eight.
         succ=[ax(A("AddShard", "shard%d" % N, 2 if N == 1 else 1), "V", *SHARD_FOUND)])

# -- traps ---------------------------------------------------------------------------------------------
card("c_trap_darts", "🎯", "trap", ("Dart Wall", "飞镖墙"),
     ("Holes in the wall. Tests Agility.", "墙上有孔洞。考验敏捷。"),
     cond=A("AgileCheck", 5), succ=[A("DoNothing")],
     fail=[act(A("HealthChange", -7, -4), "V", "Darts hit you for {0}.", "飞镖命中，你失去了 {0} 点生命。")],
     q=("Click. Darts! Agility: {0}% chance to dodge.", "咔哒。飞镖！敏捷：{0}% 几率躲开。"),
     r=(("You hit the floor and the darts whistle past.", "你扑倒在地，飞镖呼啸而过。"),
        ("Too slow.", "太慢了。")))
card("c_trap_rockfall", "🪨", "trap", ("Rockfall", "落石"),
     ("A groaning ceiling. Tests Endurance.", "顶棚在呻吟。考验耐力。"),
     cond=A("EndCheck", 5), succ=[A("DoNothing")],
     fail=[act(A("HealthChange", -8, -5), "V", "Rocks hit you for {0}.", "落石砸中你，失去 {0} 点生命。"),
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

card("c_trap_brine", "⛲", "trap", X("Brine Geyser", "卤水间歇泉", "Solegeysir", "Geyser de saumure"),
     X("The floor hisses. Pure chance.", "地面嘶嘶作响。全凭运气。", "Der Boden zischt. Reiner Zufall.",
       "Le sol siffle. Pur hasard."),
     cond=A("Dice", 1, 2), succ=[A("DoNothing")],
     fail=[ax(A("HealthChange", -6, -3), "V", "Scalding brine hits you for {0}.", "滚烫的卤水喷中你，失去 {0} 点生命。",
              "Kochende Sole trifft dich: {0} LP.", "La saumure brûlante vous frappe : {0} PV.")])
card("c_trap_collapse", "💥", "trap", X("Giving Floor", "塌陷地板", "Nachgebender Boden", "Sol qui cède"),
     X("Cracked flooring. Tests Endurance.", "开裂的地板。考验耐力。", "Rissige Dielen. Prüft Ausdauer.",
       "Un sol fissuré. Épreuve d'Endurance."),
     cond=A("EndCheck", 7), succ=[A("DoNothing")],
     # No question: a card that can take the floor away goes on as stairs do, without a Leave.
     fail=[A("HealthChange", -6, -4), A("ToNextFloor", "1.0", "1", "2")],
     r=(X("You cling to a beam until the floor stops falling.", "你抱住一根横梁，直到地板不再塌落。",
          "Du klammerst dich an einen Balken, bis der Boden still ist.",
          "Vous vous agrippez à une poutre jusqu'à ce que tout cesse de tomber."),
        X("Down you go, floor and all.", "你连人带地板一起掉了下去。", "Du stürzt ab, samt Boden.",
          "Vous tombez, plancher compris.")))
card("c_trap_coinpit", "⚠️", "trap", X("Crumbling Ledge", "崩塌的岩架", "Bröckelnder Sims", "Corniche friable"),
     X("A ledge that crumbles underfoot. Tests Agility.", "脚下会崩塌的岩架。考验敏捷。",
       "Ein Sims, der unter den Füßen bröckelt. Prüft Geschick.",
       "Une corniche qui s'effrite sous les pieds. Épreuve d'Agilité."),
     cond=A("AgileCheck", 6), succ=[A("DoNothing")],
     fail=[ax(A("CoinChange", -9, -4), "V", "Your purse slips: {0} coins rattle into the dark.", "钱袋一滑，{0} 枚硬币叮当落入黑暗。",
              "Dein Beutel rutscht: {0} Münzen klimpern ins Dunkel.",
              "Votre bourse glisse : {0} pièces tintent dans le noir.")])
card("c_trap_grate", "🌡️", "trap", X("Ember Grate", "余烬格栅", "Glutrost", "Grille ardente"),
     X("A grate over live coals. Tests Endurance.", "架在炭火上的格栅。考验耐力。", "Ein Rost über glühenden Kohlen. Prüft Ausdauer.",
       "Une grille au-dessus des braises. Épreuve d'Endurance."),
     cond=A("EndCheck", 8), succ=[A("DoNothing")],
     fail=[ax(A("HealthChange", -12, -8), "V", "The grate sears you for {0}.", "格栅烫得你失去 {0} 点生命。",
              "Der Rost versengt dich: {0} LP.", "La grille vous brûle : {0} PV.")])
card("c_trap_spores", "🍂", "trap", X("Spore Cloud", "孢子云", "Sporenwolke", "Nuage de spores"),
     X("A puffball ready to burst. Tests Survival.", "随时会炸开的马勃菌。考验生存。", "Ein Bovist kurz vorm Platzen. Prüft Überleben.",
       "Une vesse-de-loup prête à éclater. Épreuve de Survie."),
     cond=A("SurvivalCheck", 5), succ=[A("DoNothing")], fail=[A("AdventureBuff", "lb_panic_spores")])
card("c_trap_moths", "🪰", "trap", X("Tallow Moths", "食脂蛾", "Talgmotten", "Mites à suif"),
     X("Moths that eat candles. And torches. Tests Survival.", "吃蜡烛的飞蛾。也吃火把。考验生存。",
       "Motten, die Kerzen fressen. Und Fackeln. Prüft Überleben.",
       "Des mites qui mangent les bougies. Et les torches. Épreuve de Survie."),
     cond=A("SurvivalCheck", 6), succ=[A("DoNothing")], fail=[A("AdventureBuff", "lb_moths")])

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
           act(A("AddShard", "shard8", 1), "V", "The pilgrim presses a strange shard into your hand (+{1}).",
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
           A("RemoveCombatBuff", "Bleeding"), A("RemoveCombatBuff", "HpDec"),
           act(A("HealthChange", 4, 6), "V", "You feel clean inside and out. HP +{0}", "你里里外外都清爽了。生命 +{0}")])
card("c_ev_whisper", "🗣️", "event", ("Whispering Wall", "低语之墙"),
     ("The wall whispers. It never gives anything but company.", "墙在低语。除了陪伴，它什么也不给。"),
     cond=A("False"), fail=[A("MCTalk", "ids_talk_whisper"), A("LightChange", 1, 1)])
card("c_ev_hearth", "🫖", "event", ("Miner's Hearth", "矿工的炉灶"),
     ("A hearth still warm. Chases off ghosts and cold.", "炉灶尚温，能驱散鬼魂和寒冷。"),
     succ=[act(A("HealthChange", 5, 8), "V", "A hot cup of tea. HP +{0}", "一杯热茶下肚。生命 +{0}"),
           A("RemoveAdventureBuff", "Haunted"), A("LightChange", 3, 4)])

card("c_ev_coldforge", "🔨", "event", X("Cold Forge", "冷熔炉", "Kalte Esse", "Forge froide"),
     X("A forge, cold but sound. Tests Blacksmith.", "冷却但完好的熔炉。考验锻造。", "Eine Esse, kalt, aber heil. Prüft Schmieden.",
       "Une forge froide mais solide. Épreuve de Forge."),
     cond=A("BlacksmithCheck", 5),
     succ=[ax(A("DefInc", 1, 1), "V", "Defence +{0}", "防御 +{0}", "Verteidigung +{0}", "Défense +{0}"),
           A("CombatBuff", "bb_def_up")],
     fail=[A("DoNothing")],
     q=X("A forge, cold but sound. Re-rivet your gear? Blacksmith: {0}% chance.", "熔炉冷了，但还能用。重新铆紧你的装备？锻造：{0}% 几率。",
         "Eine Esse, kalt, aber heil. Deine Ausrüstung neu vernieten? Schmieden: {0} % Chance.",
         "Une forge froide mais solide. Riveter à nouveau votre équipement ? Forge : {0} % de chances."),
     r=(X("Every rivet sits tight. You feel armoured.", "每颗铆钉都紧紧的。你感觉全副武装。",
          "Jede Niete sitzt fest. Du fühlst dich gepanzert.", "Chaque rivet tient bon. Vous vous sentez cuirassé."),
        X("The rivets won't take. Cold iron, cold luck.", "铆钉就是铆不上。铁是冷的，运气也是。",
          "Die Nieten halten nicht. Kaltes Eisen, kaltes Glück.", "Les rivets ne prennent pas. Fer froid, chance froide.")))
card("c_ev_blood_altar", "🩸", "event", X("Blood Altar", "血祭坛", "Blutaltar", "Autel de sang"),
     X("An altar that trades blood for strength.", "以血换力的祭坛。", "Ein Altar, der Blut gegen Stärke tauscht.",
       "Un autel qui échange du sang contre de la force."),
     succ=[ax(A("HpInc", -5, -5), "V", "Max HP −{0}", "生命上限 −{0}", "Max. LP −{0}", "PV max −{0}"),
           ax(A("AtkInc", 2, 2), "V", *ATTACK_UP)],
     q=X("The altar drinks blood and pays in strength. Offer some?", "祭坛饮血，以力量回报。献上一些？",
         "Der Altar trinkt Blut und zahlt mit Kraft. Etwas opfern?", "L'autel boit le sang et paie en force. En offrir un peu ?"))
card("c_ev_mirror", "🪞", "event", X("Silver Mirror", "银镜", "Silberspiegel", "Miroir d'argent"),
     X("A mirror that sometimes likes you. Tests Luck.", "有时会喜欢你的镜子。考验幸运。",
       "Ein Spiegel, der dich manchmal mag. Prüft Glück.", "Un miroir qui vous aime, parfois. Épreuve de Chance."),
     cond=A("LuckCheck", 6), succ=[A("CombatBuff", "bb_atk_up")], fail=[A("CombatBuff", "bb_hp_down")],
     q=X("Your reflection winks first. Meet its eye? Luck: {0}% chance.", "你的倒影先眨了眨眼。与它对视？幸运：{0}% 几率。",
         "Dein Spiegelbild zwinkert zuerst. Seinem Blick standhalten? Glück: {0} % Chance.",
         "Votre reflet cligne de l'œil le premier. Soutenir son regard ? Chance : {0} % de chances."),
     r=(X("Your reflection salutes. You feel mighty.", "倒影向你致敬。你感到力量倍增。",
          "Dein Spiegelbild salutiert. Du fühlst dich stark.", "Votre reflet vous salue. Vous vous sentez puissant."),
        X("Your reflection sneers, and you feel thinner.", "倒影冷笑一声，你感觉自己单薄了。",
          "Dein Spiegelbild grinst höhnisch, und du fühlst dich schwächer.",
          "Votre reflet ricane, et vous vous sentez amoindri.")))
card("c_ev_salt_idol", "🏛️", "event", X("Salt Idol", "盐像", "Salzgötze", "Idole de sel"),
     X("An idol with coin eyes. Tests Luck.", "有着硬币眼睛的神像。考验幸运。", "Ein Götze mit Münzaugen. Prüft Glück.",
       "Une idole aux yeux de pièces. Épreuve de Chance."),
     cond=A("LuckCheck", 7),
     succ=[ax(A("CoinChange", 15, 30), "V", "Its eyes were worth {0} coins.", "它的眼睛值 {0} 枚硬币。",
              "Seine Augen waren {0} Münzen wert.", "Ses yeux valaient {0} pièces.")],
     fail=[A("AdventureBuff", "lb_panic")],
     q=X("A salt idol with coins for eyes. Prise them out? Luck: {0}% chance.", "盐像的眼睛是两枚硬币。把它们抠出来？幸运：{0}% 几率。",
         "Ein Salzgötze mit Münzen als Augen. Heraushebeln? Glück: {0} % Chance.",
         "Une idole de sel aux yeux de pièces. Les déloger ? Chance : {0} % de chances."),
     r=(X("The idol doesn't seem to mind.", "神像似乎并不介意。", "Der Götze scheint nichts dagegen zu haben.",
          "L'idole ne semble pas s'en offusquer."),
        X("The idol's stare follows you. Your hands shake.", "神像的目光一路跟着你。你的手在发抖。",
          "Der Blick des Götzen folgt dir. Deine Hände zittern.", "Le regard de l'idole vous suit. Vos mains tremblent.")))
card("c_ev_rope_chasm", "🌉", "event", X("Broken Bridge", "断桥", "Eingestürzte Brücke", "Pont effondré"),
     X("A broken bridge over a deep drop. A rope would help.", "深渊上的断桥。有根绳子就好了。",
       "Eine kaputte Brücke über einem tiefen Abgrund. Ein Seil würde helfen.",
       "Un pont brisé au-dessus du vide. Une corde aiderait."),
     cond=A("HaveItem", "it_rope"),
     succ=[A("RemoveItem", "it_rope", 1), A("ToNextFloor", "1.0", "2", "3")],
     fail=[ax(A("DoNothing"), "P", "A sheer drop. With a rope you could climb two floors down. Pass by?",
              "陡峭的深渊。有绳子就能往下爬两层。暂且绕过？",
              "Ein senkrechter Abgrund. Mit einem Seil kämst du zwei Stockwerke hinab. Vorbeigehen?",
              "Un à-pic. Avec une corde, vous descendriez de deux étages. Passer son chemin ?")],
     nc=True, cr=True)
card("c_ev_feast", "🍽️", "event", X("Fungus Feast", "菌菇宴", "Pilzfestmahl", "Festin fongique"),
     X("A banquet of mushrooms. Know which ones? Tests Survival.", "一桌蘑菇大餐。认得哪些能吃吗？考验生存。",
       "Ein Festmahl aus Pilzen. Kennst du die guten? Prüft Überleben.",
       "Un banquet de champignons. Lesquels sont bons ? Épreuve de Survie."),
     cond=A("SurvivalCheck", 6),
     succ=[ax(A("HealthChange", 8, 12), "V", *HP_UP), A("AdventureBuff", "lb_restore_2")],
     fail=[A("AdventureBuff", "lb_panic_spores")],
     q=X("A feast of glowing mushrooms, laid out for nobody. Eat? Survival: {0}% chance.",
         "一桌发光的蘑菇宴，不知为谁而设。吃吗？生存：{0}% 几率。",
         "Ein Festmahl leuchtender Pilze, für niemanden gedeckt. Essen? Überleben: {0} % Chance.",
         "Un festin de champignons luisants, servi pour personne. Manger ? Survie : {0} % de chances."),
     r=(X("Delicious, and only the good ones.", "美味极了，而且全是能吃的。", "Köstlich, und nur die guten.",
          "Délicieux, et que des bons."),
        X("One of them was not the good kind.", "其中有一个不是能吃的那种。", "Einer davon war keiner von den guten.",
          "L'un d'eux n'était pas des bons.")))
card("c_ev_ember_forge", "🏭", "event", X("Ember Forge", "余烬熔炉", "Glutschmiede", "Forge des braises"),
     X("A forge still fed by the deep fire. Tests Blacksmith.", "仍由地火供热的熔炉。考验锻造。",
       "Eine Schmiede, noch vom tiefen Feuer genährt. Prüft Schmieden.",
       "Une forge encore nourrie par le feu profond. Épreuve de Forge."),
     cond=A("BlacksmithCheck", 7),
     succ=[ax(A("AtkInc", 2, 2), "V", *ATTACK_UP)],
     fail=[ax(A("HealthChange", -9, -6), "V", *LOSE_HP)],
     q=X("The forge still burns. Reforge your blade in it? Blacksmith: {0}% chance.", "熔炉仍在燃烧。在里面重铸你的刀刃？锻造：{0}% 几率。",
         "Die Esse brennt noch. Deine Klinge darin neu schmieden? Schmieden: {0} % Chance.",
         "La forge brûle encore. Y reforger votre lame ? Forge : {0} % de chances."),
     r=(X("The blade comes out singing.", "刀刃出炉时嗡嗡作响。", "Die Klinge kommt singend heraus.",
          "La lame en ressort en chantant."),
        X("The forge bites back.", "熔炉反咬了你一口。", "Die Esse beißt zurück.", "La forge mord en retour.")))
card("c_ev_star_altar", "🌠", "event", X("Star Altar", "星辰祭坛", "Sternenaltar", "Autel des étoiles"),
     X("An altar to stars no one has seen. Tests Luck.", "供奉无人见过的星辰的祭坛。考验幸运。",
       "Ein Altar für Sterne, die niemand je sah. Prüft Glück.", "Un autel aux étoiles que nul n'a vues. Épreuve de Chance."),
     cond=A("LuckCheck", 8),
     succ=[ax(A("HpInc", 6, 8), "V", *MAX_HP_UP), A("HealthChange", 10, 10)],
     fail=[A("CombatBuff", "bb_def_down_2")],
     q=X("Faint stars burn on the altar stone. Wish on one? Luck: {0}% chance.", "祭坛石上燃着微弱的星光。对一颗许愿？幸运：{0}% 几率。",
         "Schwache Sterne glimmen auf dem Altarstein. Dir etwas wünschen? Glück: {0} % Chance.",
         "De faibles étoiles brûlent sur la pierre. Faire un vœu ? Chance : {0} % de chances."),
     r=(X("A star falls into your chest and stays.", "一颗星落进你的胸膛，留了下来。", "Ein Stern fällt dir in die Brust und bleibt.",
          "Une étoile tombe dans votre poitrine et y reste."),
        X("The stars go out. You feel watched, and bare.", "星光熄灭。你感到被注视着，毫无防备。",
          "Die Sterne erlöschen. Du fühlst dich beobachtet und schutzlos.",
          "Les étoiles s'éteignent. Vous vous sentez épié, et sans défense.")))
card("c_ev_war_drum", "🥁", "event", X("War Drum", "战鼓", "Kriegstrommel", "Tambour de guerre"),
     X("A drum taller than you. Tests Strength.", "比你还高的战鼓。考验力量。", "Eine Trommel, größer als du. Prüft Stärke.",
       "Un tambour plus grand que vous. Épreuve de Force."),
     cond=A("StrCheck", 8), succ=[A("CombatBuff", "bb_atk_up_2")], fail=[A("CombatBuff", "bb_atk_down_2")],
     q=X("A war drum taller than you. Beat it? Strength: {0}% chance.", "一面比你还高的战鼓。敲响它？力量：{0}% 几率。",
         "Eine Kriegstrommel, größer als du. Schlagen? Stärke: {0} % Chance.",
         "Un tambour de guerre plus grand que vous. Le frapper ? Force : {0} % de chances."),
     r=(X("BOOM. Your blood answers the drum.", "咚！你的热血回应着鼓声。", "BUMM. Dein Blut antwortet der Trommel.",
          "BOUM. Votre sang répond au tambour."),
        X("A feeble thud. Your arms go limp with shame.", "只有一声闷响。你的手臂羞愧得发软。",
          "Ein klägliches Plopp. Deine Arme erschlaffen vor Scham.", "Un bruit mou. Vos bras flanchent de honte.")))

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
card("c_anvil_smith", "🛠️", "structure", X("Tinker's Anvil", "修补匠铁砧", "Kesselflickeramboss", "Enclume du rétameur"),
     X("Forge charges and blades from scrap. Free to enter.", "用废料锻造炸药和刀刃。进入不耗光。",
       "Schmiede Sprengladungen und Klingen aus Schrott. Betreten kostet nichts.",
       "Forgez charges et lames avec de la ferraille. Entrée gratuite."),
     succ=[A("CraftOpened", "blacksmith")], nc=True)
card("c_reliquary", "📿", "event", X("Magpie's Reliquary", "喜鹊圣物匣", "Elsterreliquiar", "Reliquaire de la pie"),
     X("A reliquary with a magpie's seal. Tests Luck.", "盖着喜鹊印的圣物匣。考验幸运。",
       "Ein Reliquiar mit Elstersiegel. Prüft Glück.", "Un reliquaire au sceau de pie. Épreuve de Chance."),
     cond=A("LuckCheck", 8),
     succ=[ax(A("AddShard", "shard8", 1), "V", *SHARD_FOUND), A("CoinChange", 5, 10)],
     fail=[ax(A("CoinChange", 3, 6), "V", "You shake out {0} coins.", "你抖出了 {0} 枚硬币。",
              "Du schüttelst {0} Münzen heraus.", "Vous en secouez {0} pièces.")],
     q=X("A reliquary with a magpie's seal. Guess the lock? Luck: {0}% chance.", "盖着喜鹊印的圣物匣。猜猜锁的密码？幸运：{0}% 几率。",
         "Ein Reliquiar mit Elstersiegel. Das Schloss erraten? Glück: {0} % Chance.",
         "Un reliquaire au sceau de pie. Deviner la serrure ? Chance : {0} % de chances."),
     r=(X("Click. The magpie kept something shiny.", "咔哒。喜鹊藏了件闪亮的东西。",
          "Klick. Die Elster hat etwas Glänzendes aufbewahrt.", "Clic. La pie avait gardé quelque chose de brillant."),
        X("Wrong guess. A few coins fall from the seal.", "猜错了。印章里掉出几枚硬币。",
          "Falsch geraten. Ein paar Münzen fallen aus dem Siegel.", "Raté. Quelques pièces tombent du sceau.")))
for NN in range(1, 9):
    card("c_gate_sp%02d" % NN, "🌀", "structure", X("Waystone", "路石", "Wegstein", "Pierre de passage"),
         X("A humming stone. Touch it to start from this floor next time.", "嗡嗡作响的石头。触摸后，下次可从这一层出发。",
           "Ein summender Stein. Berühr ihn, um nächstes Mal hier zu beginnen.",
           "Une pierre qui bourdonne. Touchez-la pour repartir d'ici la prochaine fois."),
         succ=[A("Transport", "SavePoint%02d" % NN), A("MCTalk", "ids_talk_waystone")], nc=True)


# ---------------------------------------------------------------------------------------------------
# Card groups per world: a card's weight in cg_<kind>_w1 ... cg_<kind>_w7 ("-": not in that world)
# ---------------------------------------------------------------------------------------------------
WORLD_WEIGHTS = {
    "empty": {
        "c_empty_cobweb": "5,-,-,-,2,-,-", "c_empty_rubble": "4,1,-,2,-,-,-", "c_empty_drip": "-,5,2,-,-,-,-",
        "c_empty_saltcrust": "-,4,-,-,-,-,-", "c_empty_moss": "-,-,5,-,-,-,-", "c_empty_cogs": "-,-,-,5,-,1,-",
        "c_empty_bones": "-,-,-,-,5,-,-", "c_empty_ash": "-,-,-,-,-,5,2", "c_empty_void": "-,-,-,-,-,-,5"},
    "light": {
        "c_light_sconce": "5,4,3,2,2,1,1", "c_light_glowworms": "3,2,3,1,1,-,-", "c_light_lampstand": "2,2,2,2,2,2,2",
        "c_light_cairn": "2,2,2,2,2,2,2", "c_light_oilcache": "-,1,1,2,2,3,3", "c_light_brazier": "-,-,-,2,2,3,3",
        "c_light_geode": "-,-,-,-,-,1,3"},
    "loot": {
        "c_coins_scatter": "5,4,3,-,-,-,-", "c_coins_purse": "-,3,3,4,3,-,-", "c_coins_hoard": "-,-,-,2,3,4,3",
        "c_coins_coffer": "-,-,-,-,-,2,3", "c_seam_silver": "2,2,1,-,-,-,-", "c_crate": "4,3,2,-,-,-,-",
        "c_crate_deep": "-,1,2,4,4,4,4", "c_strongbox": "1,2,2,2,2,2,2", "c_lockbox": "1,1,1,1,1,-,-",
        "c_supply_pack": "2,2,2,2,2,2,2", "c_fallen_miner": "2,1,1,1,1,1,1", "c_gear_t1": "2,1,-,-,-,-,-",
        "c_gear_t2": "-,1,2,1,-,-,-", "c_gear_t3": "-,-,-,1,2,1,-", "c_gear_t4": "-,-,-,-,-,1,2",
        "c_hero_rest": "1,1,-,-,-,-,-", "c_effigy": "-,-,-,1,1,-,-", "c_crystal_cluster": "1,1,1,2,1,1,1",
        "c_glowcap_ring": "1,1,3,1,-,-,-", "c_salt_pan": "-,3,1,-,-,-,-", "c_slag_heap": "-,-,-,3,1,1,-",
        "c_ember_vent": "-,-,-,1,-,3,2", "c_ossuary_urn": "-,-,-,-,3,1,-", "c_herb_nook": "1,1,2,1,1,-,-",
        "c_bone_door": "-,-,-,-,2,-,-", "c_mimic": "-,1,1,1,1,1,1"},
    "trap": {
        "c_trap_darts": "3,2,2,2,2,2,2", "c_trap_rockfall": "3,2,2,2,1,1,1", "c_trap_damp": "1,2,2,2,2,1,1",
        "c_trap_snare": "2,2,1,1,1,1,1", "c_trap_cutpurse": "1,1,1,1,2,1,1", "c_trap_draught": "2,2,2,2,2,2,2",
        "c_trap_brine": "-,3,-,-,-,-,-", "c_trap_rust": "-,1,1,3,1,1,1", "c_trap_hex": "-,-,1,1,2,2,2",
        "c_trap_glass": "-,-,1,1,1,2,2", "c_trap_spores": "-,-,3,-,-,-,-", "c_trap_collapse": "-,-,1,1,1,1,1",
        "c_trap_coinpit": "1,1,1,1,1,1,1", "c_trap_grate": "-,-,-,-,-,3,2", "c_trap_moths": "1,1,1,-,-,-,-"},
    "event": {
        "c_shrine_anvil": "2,2,2,2,2,2,2", "c_shrine_spring": "2,2,2,2,2,2,2", "c_shrine_chasm": "2,2,2,2,2,2,2",
        "c_shrine_well": "1,1,1,1,1,1,1", "c_shrine_warden": "-,1,1,1,2,2,2", "c_ev_retort": "1,1,2,1,1,1,1",
        "c_ev_coldforge": "1,1,1,2,1,1,1", "c_ev_campsite": "3,2,2,2,2,2,2", "c_ev_alcove": "2,2,2,2,2,2,2",
        "c_ev_dice_goblin": "1,1,1,1,1,1,1", "c_ev_pilgrim": "1,1,1,1,1,1,1", "c_ev_blood_altar": "-,-,1,1,2,2,2",
        "c_ev_mirror": "-,1,1,1,1,1,1", "c_ev_leech_pool": "-,2,1,-,-,-,-", "c_ev_salt_idol": "-,2,-,-,-,-,-",
        "c_ev_rope_chasm": "-,1,1,1,-,-,-", "c_ev_feast": "-,-,3,-,-,-,-", "c_ev_ember_forge": "-,-,-,2,-,2,1",
        "c_ev_star_altar": "-,-,-,-,-,-,3", "c_ev_prospector": "2,1,-,-,-,-,-", "c_ev_font": "1,1,1,1,1,1,1",
        "c_ev_whisper": "1,1,1,1,1,1,1", "c_ev_war_drum": "-,-,-,1,1,2,2", "c_ev_hearth": "1,1,1,1,1,1,1"},
}

CARD_GROUPS_WORLD = [
    ("cg_entrance", [("c_entrance", 1)]),
    ("cg_entrance_top", [("c_entrance_top", 1)]),
    ("cg_entrance_task", [("c_entrance_task", 1)]),
    ("cg_stairs", [("c_stairs_down", 8), ("c_stairs_lift", 2), ("c_stairs_deep", 1)]),
    ("cg_stairs_task", [("c_stairs_down", 1)]),
    ("cg_task_exit", [("c_task_exit", 1)]),
    ("cg_rare", [("c_bench_alchemy", 2), ("c_anvil_smith", 2), ("c_camp_trapper", 2), ("c_peddler", 2),
                 ("c_hermit", 2), ("c_ad_spirit", 2), ("c_bard", 1), ("c_stairs_sealed", 1), ("c_reliquary", 1)]),
    ("cg_targets_a", [("c_glowcap_ring", 4), ("c_salt_pan", 4), ("c_light_sconce", 4), ("c_crate", 4)]),
    ("cg_targets_b", [("c_slag_heap", 4), ("c_crystal_cluster", 4), ("c_shrine_well", 4), ("c_shrine_anvil", 2),
                      ("c_shrine_spring", 2), ("c_shrine_chasm", 2), ("c_shrine_warden", 2)]),
    ("cg_targets_c", [("c_ember_vent", 4), ("c_ossuary_urn", 4), ("c_ev_blood_altar", 4), ("c_ev_campsite", 4)]),
]
CARD_GROUPS_WORLD += [("cg_gate_sp%02d" % NN, [("c_gate_sp%02d" % NN, 1)]) for NN in range(1, 9)]
CARD_GROUPS_WORLD += [("cg_mon_task_" + X_, [("c_mon_task_" + X_, 1)]) for X_ in "abc"]
for N in WORLDS:
    CARD_GROUPS_WORLD += [("cg_mon_w%d" % N, [("c_mon_w%d" % N, 1)]), ("cg_elite_w%d" % N, [("c_elite_w%d" % N, 1)]),
                          ("cg_niche_w%d" % N, [("c_niche_w%d" % N, 1)])]
    for kind, weights in WORLD_WEIGHTS.items():
        entries = []
        for key, spec in weights.items():
            w = spec.split(",")[N - 1]
            if w != "-":
                entries.append((key, int(w)))
        CARD_GROUPS_WORLD.append(("cg_%s_w%d" % (kind, N), entries))

# ---------------------------------------------------------------------------------------------------
# Decks: what fills each floor's random slots, and what every floor must hold
# ---------------------------------------------------------------------------------------------------


def fill(N, monsters=28, traps=10):
    return [("cg_mon_w%d" % N, monsters), ("cg_empty_w%d" % N, 18), ("cg_loot_w%d" % N, 14), ("cg_light_w%d" % N, 12),
            ("cg_trap_w%d" % N, traps), ("cg_event_w%d" % N, 14), ("cg_rare", 4)]


def fill_task(X_):
    return [("cg_mon_task_" + X_, 26), ("cg_targets_" + X_, 40), ("cg_empty_w1", 10), ("cg_light_w1", 12),
            ("cg_event_w1", 6), ("cg_trap_w1", 6)]


# The waystone each world's gate floors hold (w6 and w7 have two).
GATES = {"d_w2_gate": 1, "d_w3_gate": 2, "d_w4_gate": 3, "d_w5_gate": 4, "d_w6_gate": 5, "d_w6_gate2": 6,
         "d_w7_gate": 7, "d_w7_gate2": 8}
# The worlds' floors hold their entrance and stairs in the layout (see "Floor layouts"), so their decks
# draw only the floor's specials. A new player's first floor after the tutorial draws fewer monsters and
# traps; a lair, which holds the run's biggest fight, draws more traps and fewer monsters beside it.
DECKS_WORLD = [("d_w1_start", fill(1, 20, 6), [], [])]
for N in WORLDS:
    DECKS_WORLD += [("d_w%d" % N, fill(N), [], []),
                    ("d_w%d_niche" % N, fill(N), [], [("cg_niche_w%d" % N, 1)]),
                    ("d_w%d_shaft" % N, fill(N), [], []),
                    ("d_w%d_lair" % N, fill(N, 20, 24), [], [])]
for deck, NN in GATES.items():
    DECKS_WORLD.append((deck, fill(int(deck[3])), [], [("cg_gate_sp%02d" % NN, 1)]))
for X_ in "abc":
    DECKS_WORLD += [("d_task_" + X_, fill_task(X_), [("cg_entrance_task", 1)], [("cg_stairs_task", 1)]),
                    ("d_task_%s_end" % X_, fill_task(X_), [("cg_entrance_task", 1)], [("cg_task_exit", 1)])]

# ---------------------------------------------------------------------------------------------------
# Floor layouts. '.' random slot, '#' blocked node, '~' no node; letters are fixed groups.
# ---------------------------------------------------------------------------------------------------
LAYOUTS_WORLD = {
    "lay_gallery_5x6": ([".....", ".....", ".....", ".....", ".....", "....."], {}),
    "lay_pillars_5x6": ([".....", ".#.#.", ".....", ".....", ".#.#.", "....."], {}),
    "lay_cross_6x6": (["#....#", "......", "......", "......", "......", "#....#"], {}),
    # The snake turns through two rooms, so one room that stays shut (a locked box, a sealed stair) never
    # closes the rest of the floor.
    "lay_snake_5x7": ([".....", "###..", ".....", "..###", ".....", "###..", "....."], {}),
    "lay_ring_6x7": (["......", "......", "..##..", "..##..", "..##..", "......", "......"], {}),
    "lay_diamond_6x7": (["~~..~~", "~....~", "......", "......", "......", "~....~", "~~..~~"], {}),
    "lay_shaft_5x8": (["..S..", ".....", ".#.#.", ".....", ".....", ".#.#.", ".....", "..E.."],
                      {"S": ("cg_stairs", False), "E": ("cg_entrance", True)}),
}
for N in WORLDS:
    LAYOUTS_WORLD["lay_lair_w%d" % N] = (["#.B.#", ".....", ".#.#.", ".....", ".....", "....."],
                                         {"B": ("cg_elite_w%d" % N, False)})

# The worlds' floors are crossed: the entrance on one edge, the stairs on the far side, so a floor is not
# left from its first rooms as when both fell on random slots. Each shape has two crossings, mostly
# mirrored: shape -> [((entrance row, col), (stairs row, col)), ...]. The stairs keep at least two ways in
# (a room that stays shut must not close them off), and a lair's stairs stay out of its elite's guard. The
# task worlds keep the plain shapes.
FAR_STAIRS = {
    "lay_gallery_5x6": [((5, 1), (1, 3)), ((5, 3), (1, 1))],
    "lay_pillars_5x6": [((5, 1), (1, 2)), ((5, 3), (1, 2))],
    "lay_cross_6x6": [((5, 2), (1, 3)), ((5, 3), (1, 2))],
    "lay_ring_6x7": [((6, 1), (1, 4)), ((6, 4), (1, 1))],
    "lay_diamond_6x7": [((6, 2), (1, 3)), ((6, 3), (1, 2))],
}
FAR_STAIRS.update({"lay_lair_w%d" % N: [((5, 1), (2, 4)), ((5, 3), (2, 0))] for N in WORLDS})


def crossed(name, entrance_group):
    """The crossed layouts of a shape, as (number, rows, fixed groups)."""
    rows, fixed = LAYOUTS_WORLD[name]
    out = []
    for i, ((er, ec), (sr, sc)) in enumerate(FAR_STAIRS[name], 1):
        grid = [list(r) for r in rows]
        assert grid[er][ec] == "." and grid[sr][sc] == ".", name
        grid[er][ec], grid[sr][sc] = "E", "S"
        out.append((i, ["".join(r) for r in grid], dict(fixed, E=(entrance_group, True), S=("cg_stairs", False))))
    return out


for _shape in list(FAR_STAIRS):
    for _i, _rows, _fixed in crossed(_shape, "cg_entrance"):
        LAYOUTS_WORLD["%s_%d" % (_shape, _i)] = (_rows, _fixed)
for _i, _rows, _fixed in crossed("lay_gallery_5x6", "cg_entrance_top"):
    LAYOUTS_WORLD["lay_gallery_5x6_t%d" % _i] = (_rows, _fixed)
for N in WORLDS:
    # Only the crossed lairs are played.
    del LAYOUTS_WORLD["lay_lair_w%d" % N]

# ---------------------------------------------------------------------------------------------------
# Levels (worlds). Row 0 is the start world; the seventh names itself as the next world, so it repeats
# without end, ten floors at a time. The tutorial row (row 7) is written with the tutorial's content.
# ---------------------------------------------------------------------------------------------------


def world_floors(N):
    """A world's floors in order: each floor is drawn from one (layout, deck) pair of its list. Every shape
    comes in its two crossings (see FAR_STAIRS); the first floor's entrance is the one that speaks."""
    def crossings(lay, deck):
        if lay not in FAR_STAIRS:
            return [(lay, deck)]
        top = "t" if deck == "d_w1_start" else ""
        return [("%s_%s%d" % (lay, top, i), deck) for i in range(1, len(FAR_STAIRS[lay]) + 1)]
    return [[c for lay, deck in floor for c in crossings(lay, deck)] for floor in shapes_of(N)]


def shapes_of(N):
    gate = [("lay_gallery_5x6", "d_w%d_gate" % N), ("lay_ring_6x7", "d_w%d_gate" % N)]
    if N == 1:
        gate = [("lay_gallery_5x6", "d_w1_start")]
    # The snake's corridors are one room wide: any room that stays shut on the way closes the floor, so it
    # is left to the task worlds, whose floors are short.
    plain = [("lay_pillars_5x6", "d_w%d" % N), ("lay_ring_6x7", "d_w%d" % N), ("lay_gallery_5x6", "d_w%d" % N)]
    if N == 1:
        plain = [("lay_gallery_5x6", "d_w1"), ("lay_pillars_5x6", "d_w1"), ("lay_ring_6x7", "d_w1")]
    niche = [("lay_cross_6x6", "d_w%d_niche" % N), ("lay_diamond_6x7", "d_w%d_niche" % N)]
    if N == 1:
        niche = [("lay_pillars_5x6", "d_w1_niche"), ("lay_cross_6x6", "d_w1_niche")]
    shaft = [("lay_shaft_5x8", "d_w%d_shaft" % N), ("lay_diamond_6x7", "d_w%d" % N)]
    lair = [("lay_lair_w%d" % N, "d_w%d_lair" % N)]
    floors = [gate, plain, niche, shaft, lair]
    if N >= 6:
        floors += [[("lay_gallery_5x6", "d_w%d_gate2" % N), ("lay_ring_6x7", "d_w%d_gate2" % N)], plain, niche, shaft,
                   lair]
    return floors


WORLD_KEYS = {1: "w1_galleries", 2: "w2_saltdeeps", 3: "w3_glowgrove", 4: "w4_foundry", 5: "w5_ossuary",
              6: "w6_embervault", 7: "w7_heartfire"}
BUILDERS = {N: WORLD_KEYS[N].split("_")[1] for N in WORLDS}
# key, scene, builder, depth, next world, MonsterStartLevel, MonsterLevelup, HpLevelup, AtkLevelup, DefLevelup
LEVELS_WORLD = []
for N in WORLDS:
    b = BUILDERS[N]
    steps = (2, 4, 0) if N == 1 else (1, 3, 6)
    LEVELS_WORLD.append((WORLD_KEYS[N], "dungeon_" + b, b, 10 if N >= 6 else 5, WORLD_KEYS[min(N + 1, 7)],
                         {1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6, 7: 8}[N], 5) + steps + (world_floors(N),))
LEVELS_TASK = [
    ("tw_a", "dungeon_galleries", "galleries", 3, "tw_a", 1, 5, 1, 3, 6,
     [[("lay_gallery_5x6", "d_task_a"), ("lay_pillars_5x6", "d_task_a")]] * 2 + [[("lay_cross_6x6", "d_task_a_end")]]),
    ("tw_b", "dungeon_glowgrove", "glowgrove", 4, "tw_b", 1, 5, 1, 3, 6,
     [[("lay_ring_6x7", "d_task_b"), ("lay_snake_5x7", "d_task_b")]] * 3 + [[("lay_cross_6x6", "d_task_b_end")]]),
    ("tw_c", "dungeon_ossuary", "ossuary", 5, "tw_c", 1, 5, 1, 3, 6,
     [[("lay_pillars_5x6", "d_task_c"), ("lay_diamond_6x7", "d_task_c")]] * 4 + [[("lay_cross_6x6", "d_task_c_end")]]),
]

# ---------------------------------------------------------------------------------------------------
# Tile sets: each world's flat-colour materials (with a ±6 % noise); every set dresses the same rooms.
# ---------------------------------------------------------------------------------------------------
TILE_SETS = {
    # builder: walls, front doors, floors, ceilings, verticals
    "galleries": (["#5B4636", "#6B5442", "#4A3A2E"], ["#8B5A2B", "#7A4E24"], ["#3E342B", "#4B4034"],
                  ["#2E2620", "#3A3028"], ["#9C6B3C", "#86592F"]),
    "saltdeeps": (["#8FA9B5", "#A7C0C9", "#6E8C99"], ["#D9E4E8", "#B8CCD3"], ["#3F5F6E", "#4E7282"],
                  ["#26424F", "#2F5060"], ["#E6EEF0", "#C8D8DD"]),
    "glowgrove": (["#2F4A2E", "#3B5C38", "#27402A"], ["#7DBB5A", "#5E9C44"], ["#2A3326", "#34402E"],
                  ["#1C2A22", "#22332A"], ["#B4E36B", "#8FCF4F"]),
    "foundry": (["#5A5A60", "#6C6A70", "#4A4A50"], ["#B5651D", "#A0522D"], ["#3A3430", "#463E38"],
                ["#2B2B30", "#35353B"], ["#C97A2B", "#E0913A"]),
    "ossuary": (["#CFC6B0", "#BDB39B", "#A89E86"], ["#6D5D4B", "#5A4C3D"], ["#5E5648", "#6B6252"],
                ["#3E382F", "#48413A"], ["#E8E0CC", "#D6CCB4"]),
    "embervault": (["#5C1F1A", "#6E2A20", "#4A1814"], ["#E25822", "#C94A1B"], ["#2A1A16", "#351F1A"],
                   ["#1E1210", "#28170F"], ["#FF8C1A", "#E86F0C"]),
    "heartfire": (["#2A1E4A", "#35275C", "#201639"], ["#F2C14E", "#E0A93A"], ["#17122B", "#1F1838"],
                  ["#0E0A1C", "#140F26"], ["#8E7CFF", "#6F5CE6"]),
}
TILE_FIELDS = ["_walls", "_frontdoors", "_floors", "_ceilings", "_verticals"]
TEXTURE_STEM = {"_walls": "wall", "_frontdoors": "door", "_floors": "floor", "_ceilings": "ceiling",
                "_verticals": "post"}
ROOMS = {"room_arch": "arch", "room_beam": "beam", "room_cave": "cave"}
BLOCKED_ROOMS = {"wall_solid": "solid", "wall_cracked": "cracked"}
ROOM_PARTS = ["back", "front", "floor", "ceil", "hornEdgeLeft", "hornEdgeRight", "verticalLeft",
              "verticalRight", "leftSide", "rightSide"]


def build_tile_sets():
    """builder -> (its TileBuilder template, its texture colours)."""
    out = {}
    for b, colours in TILE_SETS.items():
        comp = {"type": "TileBuilder"}
        textures = {}
        for field, cols in zip(TILE_FIELDS, colours):
            names = []
            for i, colour in enumerate(cols, 1):
                tex = "%s_%s_%d" % (b, TEXTURE_STEM[field], i)
                names.append(tex)
                textures[tex] = colour
            comp[field] = names
        comp["tiles"] = list(ROOMS)
        comp["blockedTiles"] = list(BLOCKED_ROOMS)
        out[b] = (node("builder", components=[comp]), {"noise": 0.06, "textures": textures})
    return out


def world_scene(builder):
    """The dungeon scene of a world: its level root and floor view, and the music it plays."""
    return {"objects": [
        {"name": "Level", "components": [{"type": "LevelAssetFinder", "_cardMapRoot": {"ref": "Level/CardMap"}},
                                         {"type": "WorldMusic", "musicName": "Music_%s.ogg" % builder}],
         "children": [{"name": "CardMap"}]},
        {"name": "Floor", "components": [{"type": "FloorView"},
                                         {"type": "GravityStabler", "_rollAction": 2.5, "_pitchAction": 2.5}]}]}


def write_world_scenes():
    for b in TILE_SETS:
        path = os.path.join(ROOT, "scenes", "dungeon_%s.json" % b)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(scene_text(world_scene(b)))
        os.replace(path + ".tmp", path)


def scene_text(scene):
    """Scenes are read by people too: one object per line block, as the hand-written ones are."""
    return json.dumps(scene, ensure_ascii=False, indent=1) + "\n"


# ---------------------------------------------------------------------------------------------------
# Rows that wait for another part of the content: a card naming a monster group, item, item group,
# equipment, buff or shard that is not in the tables yet stays out, with the groups it would sit in;
# deck entries and layout cells of groups left empty go too. Printed, so nothing hides for long.
# ---------------------------------------------------------------------------------------------------
PENDING_REFS = {"EnterBattle": "MonsterGroupList", "LootFromGroup": "ItemGroupList",
                "GetItemFromGroup": "ItemGroupList", "RemoveItemGroup": "ItemGroupList", "AddShard": "ShardList",
                "Equip": "EquipmentList", "AdventureBuff": "LevelBuffList", "CombatBuff": "BattleBuffList",
                "HaveItem": "InventoryItemList", "GetItem": "InventoryItemList", "RemoveItem": "InventoryItemList",
                "RemoveCombatBuff": "battle buff types", "RemoveAdventureBuff": "level buff types"}


def prune_pending(t, layouts):
    keys = {name: {r["key"] for r in t[name]} for name in set(PENDING_REFS.values()) if name in t}
    keys["InventoryItemList"].add("random")
    keys["battle buff types"] = {r["type"] for r in t["BattleBuffList"]}
    keys["level buff types"] = {r["type"] for r in t["LevelBuffList"]}
    waiting = {}
    for c in t["CardList"]:
        for rec in [c["_condition"]] + c["_onFlip"] + c["_onSuccess"] + c["_onFail"]:
            table = PENDING_REFS.get(rec["action"])
            if table and rec["parameters"][0] not in keys[table]:
                waiting.setdefault(c["key"], []).append(rec["parameters"][0])
    if not waiting:
        return
    t["CardList"][:] = [c for c in t["CardList"] if c["key"] not in waiting]
    for g in t["CardGroupList"]:
        g["cardlist"] = [p for p in g["cardlist"] if p["key"] not in waiting]
    empty = {g["key"] for g in t["CardGroupList"] if not g["cardlist"]}
    t["CardGroupList"][:] = [g for g in t["CardGroupList"] if g["key"] not in empty]
    for d in t["DeckList"]:
        for arr in ("fillingGroups", "entranceCard", "specialCard"):
            d[arr] = [p for p in d[arr] if p["key"] not in empty]
    for layout in layouts.values():
        for tile in layout["children"]:
            comp = tile["components"][0]
            if comp["_cardGroup"] in empty:
                comp["_cardGroup"] = ""
    for k in waiting:
        ICONS["events"].pop(k, None)
    print("waiting for other content: %d cards (%s)" %
          (len(waiting), ", ".join("%s: %s" % (k, "/".join(sorted(set(v)))) for k, v in sorted(waiting.items()))),
          file=sys.stderr)
