# Progression content: shards, artifacts and their sets, suits, heroes, checkpoints, home layers, task
# levels and tasks, coin packs. starter_set.py runs this file in its own namespace (it uses T and A and
# the item, card, monster and world rows written before it), and its build and check call
# build_progress() and check_progress().
#
# Every text is (en, chs, cht, de, fr). A row that names something another table does not have yet
# (an item, a card, a monster, a task world) is held back, and the script says so, until that row lands.

PENDING = []

# ---------------------------------------------------------------------------------------------------
# Shards. Row order is fixed: the task board reads "shard" + (row + 1), and the tutorial's shard id is
# also the id of the set it fills, so row s is the shard of set s.
# ---------------------------------------------------------------------------------------------------
SHARDS = [
    ("shard1", "🟨", 5, ("Tallow Shard", "兽脂碎片", "獸脂碎片", "Talgsplitter", "Éclat de suif")),
    ("shard2", "🟦", 8, ("Brine Shard", "盐水碎片", "鹽水碎片", "Solesplitter", "Éclat de saumure")),
    ("shard3", "🟩", 12, ("Spore Shard", "孢子碎片", "孢子碎片", "Sporensplitter", "Éclat de spores")),
    ("shard4", "🟫", 16, ("Slag Shard", "熔渣碎片", "熔渣碎片", "Schlackesplitter", "Éclat de scorie")),
    ("shard5", "⬜", 20, ("Bone Shard", "骸骨碎片", "骸骨碎片", "Knochensplitter", "Éclat d'os")),
    ("shard6", "🟥", 25, ("Ember Shard", "余烬碎片", "餘燼碎片", "Glutsplitter", "Éclat de braise")),
    ("shard7", "🟪", 30, ("Star Shard", "星辰碎片", "星辰碎片", "Sternensplitter", "Éclat d'étoile")),
    ("shard8", "⬛", 35, ("Magpie Shard", "喜鹊碎片", "喜鵲碎片", "Elsternsplitter", "Éclat de pie")),
]
SHARD_EMOJI = {k: icon for k, icon, *_ in SHARDS}

# ---------------------------------------------------------------------------------------------------
# Artifacts: key, emoji, shardRequired, [Str, End, Agi, Luck], [Alch, Black, Surv], name, title, story.
# Every artifact of the first set needs one shard, so the tutorial's single shard completes one.
# ---------------------------------------------------------------------------------------------------
ARTIFACTS = [
    # -- the Lamplighters (shard1) ---------------------------------------------------------------
    ("ar_pole", "🦯", 1, [1, 0, 0, 0], [0, 0, 0],
     ("Lamplighter's Pole", "点灯人长杆", "點燈人長杆", "Stange des Lampenanzünders", "Perche de l'allumeur"),
     ("The first lamp of Cragmoor", "崖沼的第一盏灯", "崖沼的第一盞燈", "Die erste Lampe von Cragmoor",
      "La première lampe de Cragmoor"),
     ("Hobb's grandmother lit every lamp on the cliff road with this pole, twice a night, for forty years. It still leans toward the dark.",
      "霍布的祖母用这根长杆点亮崖路上的每一盏灯，每晚两次，坚持了四十年。它至今仍朝着黑暗倾斜。",
      "霍布的祖母用這根長杆點亮崖路上的每一盞燈，每晚兩次，堅持了四十年。它至今仍朝著黑暗傾斜。",
      "Mit dieser Stange zündete Hobbs Großmutter vierzig Jahre lang jede Lampe an der Klippenstraße an, zweimal pro Nacht. Sie neigt sich noch immer zur Dunkelheit.",
      "Avec cette perche, la grand-mère de Hobb a allumé chaque lampe de la route des falaises, deux fois par nuit, pendant quarante ans. Elle penche encore vers l'obscurité.")),
    ("ar_stub", "🕯️", 1, [0, 1, 0, 0], [0, 0, 0],
     ("Everlasting Stub", "不灭烛头", "不滅燭頭", "Ewiger Stummel", "Bout éternel"),
     ("A candle that would not die", "不肯熄灭的蜡烛", "不肯熄滅的蠟燭", "Eine Kerze, die nicht sterben wollte",
      "Une bougie qui refusait de mourir"),
     ("Found burning in a sealed shaft after nine years. Nobody has dared to blow it out.",
      "在封闭九年的竖井里被发现时仍在燃烧。至今没人敢把它吹灭。",
      "在封閉九年的豎井裡被發現時仍在燃燒。至今沒人敢把它吹滅。",
      "Nach neun Jahren brennend in einem versiegelten Schacht gefunden. Bis heute hat niemand gewagt, ihn auszublasen.",
      "Retrouvé allumé dans un puits scellé depuis neuf ans. Personne n'a encore osé le souffler.")),
    ("ar_shears", "✂️", 1, [0, 0, 1, 0], [0, 0, 0],
     ("Wick Shears", "剪烛刀", "剪燭刀", "Dochtschere", "Mouchettes"),
     ("Quick hands, clean flame", "手快，火净", "手快，火淨", "Flinke Hände, saubere Flamme", "Mains vives, flamme nette"),
     ("A trimmed wick burns bright. The guild's apprentices practised with these until they could cut a wick mid-fall.",
      "修剪过的灯芯燃得更亮。公会学徒用它练习，直到能在灯芯下落时将其剪断。",
      "修剪過的燈芯燃得更亮。公會學徒用它練習，直到能在燈芯下落時將其剪斷。",
      "Ein gestutzter Docht brennt hell. Die Lehrlinge der Gilde übten damit, bis sie einen fallenden Docht im Flug schneiden konnten.",
      "Une mèche bien taillée brûle clair. Les apprentis de la guilde s'y exerçaient jusqu'à couper une mèche en pleine chute.")),
    ("ar_goggles", "🥽", 1, [0, 0, 0, 1], [0, 0, 0],
     ("Soot Goggles", "防烟护目镜", "防煙護目鏡", "Rußbrille", "Lunettes de suie"),
     ("Lucky lenses", "幸运镜片", "幸運鏡片", "Gläser mit Glück", "Des verres porte-bonheur"),
     ("Every lamp-bearer who wore them came home. Mostly because they could see where they were going.",
      "戴过它的提灯人都平安回家了。多半是因为他们看得清路。",
      "戴過它的提燈人都平安回家了。多半是因為他們看得清路。",
      "Jeder Lampenträger, der sie trug, kam heim. Vor allem, weil er sah, wohin er ging.",
      "Tous les porte-lanternes qui les ont portées sont rentrés chez eux. Surtout parce qu'ils voyaient où ils allaient.")),
    # -- the Tidewater Kin (shard2) --------------------------------------------------------------
    ("ar_anchor", "⚓", 2, [2, 0, 0, 0], [0, 0, 0],
     ("Sunken Anchor", "沉锚", "沉錨", "Versunkener Anker", "Ancre engloutie"),
     ("Heavy as a promise", "重如誓言", "重如誓言", "Schwer wie ein Versprechen", "Lourde comme une promesse"),
     ("It held the salt barges against the winter tides. Marra's family hauled it up with their bare hands, and never once let go.",
      "它曾在冬潮中拴住运盐的驳船。玛拉一家徒手把它拉了上来，一次也没有松手。",
      "它曾在冬潮中拴住運鹽的駁船。瑪拉一家徒手把它拉了上來，一次也沒有鬆手。",
      "Er hielt die Salzkähne gegen die Winterfluten. Marras Familie zog ihn mit bloßen Händen herauf und ließ nicht ein einziges Mal los.",
      "Elle retenait les barges de sel contre les marées d'hiver. La famille de Marra l'a remontée à mains nues, sans jamais lâcher prise.")),
    ("ar_pearl", "🦪", 2, [0, 2, 0, 0], [0, 0, 0],
     ("Undertow Pearl", "暗流珍珠", "暗流珍珠", "Sogperle", "Perle du ressac"),
     ("The sea's slow heartbeat", "大海缓慢的心跳", "大海緩慢的心跳", "Der langsame Herzschlag des Meeres",
      "Le lent battement de la mer"),
     ("Hold it to your ear and you hear the tide turning, even a mile under the cliff.",
      "把它贴在耳边，就能听见潮水转向，哪怕身在悬崖下一里深处。",
      "把它貼在耳邊，就能聽見潮水轉向，哪怕身在懸崖下一里深處。",
      "Halt sie ans Ohr, und du hörst die Flut kippen, selbst eine Meile unter der Klippe.",
      "Portez-la à l'oreille et vous entendrez la marée tourner, même à une lieue sous la falaise.")),
    ("ar_lens", "🔍", 3, [0, 0, 0, 0], [2, 0, 0],
     ("Salt-glass Lens", "盐晶透镜", "鹽晶透鏡", "Salzglaslinse", "Loupe de verre de sel"),
     ("Clear as brine", "清澈如盐水", "清澈如鹽水", "Klar wie Sole", "Claire comme la saumure"),
     ("Ground from a salt crystal the size of a fist. Through it, every potion shows what it will become.",
      "由拳头大的盐晶磨成。透过它，每瓶药水都显出它将变成的样子。",
      "由拳頭大的鹽晶磨成。透過它，每瓶藥水都顯出它將變成的樣子。",
      "Aus einem faustgroßen Salzkristall geschliffen. Durch sie zeigt jeder Trank, was aus ihm werden will.",
      "Taillée dans un cristal de sel gros comme le poing. À travers elle, chaque potion montre ce qu'elle deviendra.")),
    ("ar_tidebell", "🔔", 3, [0, 0, 1, 1], [0, 0, 0],
     ("Tide Bell", "潮汐钟", "潮汐鐘", "Gezeitenglocke", "Cloche des marées"),
     ("It rings before the water comes", "水来之前它就会响", "水來之前它就會響", "Sie läutet, bevor das Wasser kommt",
      "Elle sonne avant que l'eau n'arrive"),
     ("Hung in the lowest salt gallery to warn of floods. It rang the night the lamps went out, and nobody listened.",
      "它挂在最深的盐坑里，用来警示水患。灯熄灭的那晚它响过，可没人在听。",
      "它掛在最深的鹽坑裡，用來警示水患。燈熄滅的那晚它響過，可沒人在聽。",
      "Sie hing im tiefsten Salzstollen, um vor Fluten zu warnen. In der Nacht, als die Lampen erloschen, läutete sie, und niemand hörte hin.",
      "Suspendue dans la plus basse galerie de sel pour annoncer les crues, elle a sonné la nuit où les lampes se sont éteintes. Personne n'a écouté.")),
    # -- the Grovewardens (shard3) ---------------------------------------------------------------
    ("ar_circlet", "🦌", 2, [0, 0, 2, 0], [0, 0, 0],
     ("Antler Circlet", "鹿角头环", "鹿角頭環", "Geweihreif", "Diadème de bois de cerf"),
     ("Crowned by the grove", "受林苑加冕", "受林苑加冕", "Vom Hain gekrönt", "Couronné par le bosquet"),
     ("Shed by a stag that lived underground for a hundred years. Whoever wears it hears roots moving.",
      "一头在地下活了一百年的雄鹿褪下的角。戴上它的人能听见树根在动。",
      "一頭在地下活了一百年的雄鹿褪下的角。戴上它的人能聽見樹根在動。",
      "Abgeworfen von einem Hirsch, der hundert Jahre unter der Erde lebte. Wer ihn trägt, hört die Wurzeln wandern.",
      "Perdu par un cerf qui vécut cent ans sous terre. Qui le porte entend les racines bouger.")),
    ("ar_vial", "🧫", 3, [0, 0, 0, 0], [1, 0, 1],
     ("Sporeglass Vial", "孢晶小瓶", "孢晶小瓶", "Sporenglasphiole", "Fiole de verre à spores"),
     ("A garden in a bottle", "瓶中花园", "瓶中花園", "Ein Garten in der Flasche", "Un jardin en bouteille"),
     ("The spores inside still glow, and still grow. Fenn swears they arrange themselves into a map when nobody looks.",
      "瓶里的孢子仍在发光，也仍在生长。芬恩发誓，没人看的时候它们会排成一张地图。",
      "瓶裡的孢子仍在發光，也仍在生長。芬恩發誓，沒人看的時候它們會排成一張地圖。",
      "Die Sporen darin leuchten noch und wachsen noch. Fenn schwört, dass sie sich zu einer Karte ordnen, wenn keiner hinsieht.",
      "Les spores qu'elle contient brillent et poussent encore. Fenn jure qu'elles dessinent une carte quand personne ne regarde.")),
    ("ar_horn", "📯", 3, [0, 0, 0, 0], [0, 0, 2],
     ("Hunting Horn", "狩猎号角", "狩獵號角", "Jagdhorn", "Cor de chasse"),
     ("One call, and the grove answers", "一声号角，林苑回应", "一聲號角，林苑回應", "Ein Ruf, und der Hain antwortet",
      "Un appel, et le bosquet répond"),
     ("The grovewardens blew it to call the hunt home. Underground the echo takes a full minute to come back.",
      "林苑守望者吹响它，召唤猎队回家。在地下，回声要整整一分钟才会传回来。",
      "林苑守望者吹響它，召喚獵隊回家。在地下，回聲要整整一分鐘才會傳回來。",
      "Die Hainhüter bliesen es, um die Jagd heimzurufen. Unter der Erde braucht das Echo eine volle Minute zurück.",
      "Les gardiens du bosquet en sonnaient pour rappeler la chasse. Sous terre, l'écho met une bonne minute à revenir.")),
    ("ar_bracer", "🌹", 4, [1, 1, 0, 0], [0, 0, 0],
     ("Thorn Bracer", "荆棘护腕", "荊棘護腕", "Dornenarmschiene", "Brassard d'épines"),
     ("It bites back", "它会反咬一口", "它會反咬一口", "Sie beißt zurück", "Il mord en retour"),
     ("Woven from a living bramble that never stopped growing. It has to be trimmed every morning, like a beard.",
      "由一株从未停止生长的活荆棘编成。它每天早上都得修剪，就像胡子一样。",
      "由一株從未停止生長的活荊棘編成。它每天早上都得修剪，就像鬍子一樣。",
      "Aus einer lebenden Brombeerranke geflochten, die nie aufhörte zu wachsen. Sie muss jeden Morgen gestutzt werden, wie ein Bart.",
      "Tressé dans une ronce vivante qui n'a jamais cessé de pousser. Il faut le tailler chaque matin, comme une barbe.")),
    # -- the Coalhands (shard4) ------------------------------------------------------------------
    ("ar_bellows", "🪗", 3, [0, 2, 0, 0], [0, 0, 0],
     ("Bellows Heart", "风箱之心", "風箱之心", "Blasebalgherz", "Cœur-soufflet"),
     ("It breathes for the forge", "它替熔炉呼吸", "它替熔爐呼吸", "Es atmet für die Esse", "Il respire pour la forge"),
     ("Tobin's grandfather built it into the foundry's great furnace. Taken out, it keeps wheezing, slow and patient.",
      "托宾的祖父把它装进了铸造厂的大熔炉。拆出来后它仍在喘息，缓慢而耐心。",
      "托賓的祖父把它裝進了鑄造廠的大熔爐。拆出來後它仍在喘息，緩慢而耐心。",
      "Tobins Großvater baute es in den großen Ofen der Gießerei. Herausgenommen keucht es weiter, langsam und geduldig.",
      "Le grand-père de Tobin l'a logé dans le grand fourneau de la fonderie. Retiré, il continue de souffler, lent et patient.")),
    ("ar_tongs", "🥢", 3, [0, 0, 0, 0], [0, 2, 0],
     ("Tobin's Tongs", "托宾的火钳", "托賓的火鉗", "Tobins Zange", "Les pinces de Tobin"),
     ("Never dropped a thing", "从没掉过东西", "從沒掉過東西", "Hat nie etwas fallen lassen", "N'ont jamais rien lâché"),
     ("They have held white-hot iron for sixty years and still close true. Tobin talks to them. They do not answer, which he likes.",
      "它们夹了六十年白热的铁，至今仍合得严丝合缝。托宾会跟它们说话。它们从不回答，这正合他意。",
      "它們夾了六十年白熱的鐵，至今仍合得嚴絲合縫。托賓會跟它們說話。它們從不回答，這正合他意。",
      "Sechzig Jahre hielt sie weißglühendes Eisen und schließt noch immer genau. Tobin redet mit ihr. Sie antwortet nicht, und das mag er.",
      "Elles tiennent du fer chauffé à blanc depuis soixante ans et ferment encore juste. Tobin leur parle. Elles ne répondent pas, et ça lui plaît.")),
    ("ar_rivet_ring", "🔗", 4, [2, 0, 0, 0], [0, 0, 0],
     ("Rivet Ring", "铆钉戒指", "鉚釘戒指", "Nietenring", "Anneau-rivet"),
     ("Hammered, not cast", "锤打而成，不是浇铸", "錘打而成，不是澆鑄", "Gehämmert, nicht gegossen", "Martelé, pas coulé"),
     ("Made from the last rivet of the foundry's great boiler. It is ugly, heavy and impossible to break.",
      "用铸造厂大锅炉的最后一颗铆钉做成。它又丑又重，而且根本打不坏。",
      "用鑄造廠大鍋爐的最後一顆鉚釘做成。它又醜又重，而且根本打不壞。",
      "Aus der letzten Niete des großen Kessels der Gießerei gemacht. Er ist hässlich, schwer und unzerbrechlich.",
      "Fait du dernier rivet de la grande chaudière de la fonderie. Il est laid, lourd et incassable.")),
    ("ar_ledger", "📒", 4, [0, 0, 0, 2], [0, 0, 0],
     ("Foreman's Ledger", "工头账本", "工頭帳本", "Buch des Vorarbeiters", "Registre du contremaître"),
     ("Every debt, in soot", "每笔账都用煤灰写下", "每筆帳都用煤灰寫下", "Jede Schuld, in Ruß geschrieben",
      "Chaque dette, écrite à la suie"),
     ("It lists every shift, every wage and every favour owed in the foundry. Some debts are still open, and the ledger remembers.",
      "记着铸造厂的每个班次、每份工钱和每个欠下的人情。有些账至今未清，而账本都记得。",
      "記著鑄造廠的每個班次、每份工錢和每個欠下的人情。有些帳至今未清，而帳本都記得。",
      "Darin steht jede Schicht, jeder Lohn und jeder geschuldete Gefallen der Gießerei. Manche Schulden sind noch offen, und das Buch vergisst nichts.",
      "Il recense chaque quart, chaque salaire et chaque faveur due à la fonderie. Certaines dettes courent encore, et le registre s'en souvient.")),
    ("ar_spectacles", "👓", 5, [0, 0, 1, 0], [0, 1, 0],
     ("Cinder Spectacles", "煤渣眼镜", "煤渣眼鏡", "Schlackenbrille", "Besicles de cendre"),
     ("See the heat", "看见热度", "看見熱度", "Die Hitze sehen", "Voir la chaleur"),
     ("Smoked lenses that show how hot metal is by its colour alone. Also very good for staring down goblins.",
      "熏黑的镜片，只凭颜色就能看出金属有多烫。用来瞪退哥布林也很管用。",
      "燻黑的鏡片，只憑顏色就能看出金屬有多燙。用來瞪退哥布林也很管用。",
      "Rußgläser, die allein an der Farbe zeigen, wie heiß Metall ist. Auch sehr gut, um Kobolde niederzustarren.",
      "Des verres fumés qui montrent la chaleur du métal à sa seule couleur. Parfaits aussi pour faire baisser les yeux aux gobelins.")),
    # -- the Quiet Bells (shard5) ----------------------------------------------------------------
    ("ar_gravebell", "🛎️", 3, [0, 2, 0, 0], [0, 0, 0],
     ("Grave Bell", "坟铃", "墳鈴", "Grabglocke", "Cloche de tombe"),
     ("Rung for those who wake", "为醒来者而鸣", "為醒來者而鳴", "Geläutet für die, die erwachen",
      "Sonnée pour ceux qui s'éveillent"),
     ("Old Cragmoor buried its dead with a bell on a string, just in case. This one rang once. The sexton never said for whom.",
      "旧时的崖沼下葬时会在坟上系一只铃，以防万一。这只铃响过一次。守墓人从没说过是为谁。",
      "舊時的崖沼下葬時會在墳上繫一只鈴，以防萬一。這只鈴響過一次。守墓人從沒說過是為誰。",
      "Das alte Cragmoor begrub seine Toten mit einer Glocke an einer Schnur, für alle Fälle. Diese hier läutete einmal. Der Totengräber hat nie gesagt, für wen.",
      "Le vieux Cragmoor enterrait ses morts avec une clochette au bout d'une ficelle, au cas où. Celle-ci a sonné une fois. Le fossoyeur n'a jamais dit pour qui.")),
    ("ar_rosary", "📿", 4, [0, 0, 0, 2], [0, 0, 0],
     ("Bone Rosary", "骨念珠", "骨念珠", "Knochenrosenkranz", "Chapelet d'os"),
     ("Counted prayers, counted blessings", "数过的祷告，数过的福分", "數過的禱告，數過的福分",
      "Gezählte Gebete, gezähltes Glück", "Prières comptées, bonheurs comptés"),
     ("Each bead is a knucklebone of a gambler who owed the church. Ysolde says they pray better than they ever played.",
      "每颗珠子都是一个欠了教会钱的赌徒的指骨。伊索尔德说，他们祷告比赌博在行多了。",
      "每顆珠子都是一個欠了教會錢的賭徒的指骨。伊索爾德說，他們禱告比賭博在行多了。",
      "Jede Perle ist ein Fingerknöchel eines Spielers, der der Kirche etwas schuldete. Ysolde sagt, sie beten besser, als sie je gespielt haben.",
      "Chaque grain est un osselet d'un joueur endetté envers l'église. Ysolde dit qu'ils prient mieux qu'ils n'ont jamais joué.")),
    ("ar_cryptkey", "🗝️", 4, [0, 0, 2, 0], [0, 0, 0],
     ("Sexton's Key", "守墓人的钥匙", "守墓人的鑰匙", "Schlüssel des Totengräbers", "Clé du fossoyeur"),
     ("Opens every quiet door", "能开每一扇寂静之门", "能開每一扇寂靜之門", "Öffnet jede stille Tür",
      "Ouvre toutes les portes silencieuses"),
     ("The ossuary has a thousand doors and this key fits all of them. The sexton lost it on purpose.",
      "藏骨堂有一千扇门，这把钥匙每一扇都能开。守墓人是故意弄丢它的。",
      "藏骨堂有一千扇門，這把鑰匙每一扇都能開。守墓人是故意弄丟它的。",
      "Das Beinhaus hat tausend Türen, und dieser Schlüssel passt in jede. Der Totengräber hat ihn mit Absicht verloren.",
      "L'ossuaire a mille portes et cette clé les ouvre toutes. Le fossoyeur l'a perdue exprès.")),
    ("ar_veil", "🧣", 5, [0, 0, 0, 0], [1, 0, 1],
     ("Veil of Hush", "静默面纱", "靜默面紗", "Schleier der Stille", "Voile du silence"),
     ("Silence you can wear", "可以穿戴的寂静", "可以穿戴的寂靜", "Stille zum Anziehen", "Un silence qu'on peut porter"),
     ("Woven by the sisters of the Quiet Bells. Under it your steps make no sound, and the dead let you pass.",
      "由静默之钟的修女们织成。披上它，你的脚步不再有声响，亡者也会让你通过。",
      "由靜默之鐘的修女們織成。披上它，你的腳步不再有聲響，亡者也會讓你通過。",
      "Gewebt von den Schwestern der Stillen Glocken. Unter ihm machen deine Schritte kein Geräusch, und die Toten lassen dich vorbei.",
      "Tissé par les sœurs des Cloches silencieuses. Dessous, vos pas ne font aucun bruit et les morts vous laissent passer.")),
    ("ar_lily", "🥀", 5, [2, 0, 0, 0], [0, 0, 0],
     ("Funeral Lily", "葬礼百合", "葬禮百合", "Trauerlilie", "Lys funéraire"),
     ("It never wilts twice", "它不会凋谢第二次", "它不會凋謝第二次", "Sie welkt nie zweimal", "Il ne fane jamais deux fois"),
     ("Left on a grave three hundred years ago, dried and still scented. Holding it makes you brave, or stubborn; Ysolde says it is the same.",
      "三百年前被放在一座坟前，早已干枯，却依旧芬芳。握着它会让人变得勇敢，或是固执；伊索尔德说这是一回事。",
      "三百年前被放在一座墳前，早已乾枯，卻依舊芬芳。握著它會讓人變得勇敢，或是固執；伊索爾德說這是一回事。",
      "Vor dreihundert Jahren auf ein Grab gelegt, vertrocknet und doch duftend. Wer sie hält, wird mutig oder stur; Ysolde sagt, das sei dasselbe.",
      "Déposé sur une tombe il y a trois siècles, séché mais encore parfumé. Le tenir rend courageux, ou têtu ; Ysolde dit que c'est pareil.")),
    # -- the Ashwalkers (shard6) -----------------------------------------------------------------
    ("ar_gauntlet", "🧤", 4, [2, 0, 0, 0], [0, 1, 0],
     ("Ember Gauntlet", "余烬护手", "餘燼護手", "Gluthandschuh", "Gantelet de braise"),
     ("Holds fire like a handshake", "握火如握手", "握火如握手", "Hält Feuer wie einen Handschlag",
      "Serre le feu comme une main"),
     ("Forged in the ember vault for a cultist who changed his mind. The leather is still warm on the inside.",
      "在余烬圣库里为一个改了主意的信徒锻造。皮革内侧至今仍是温的。",
      "在餘燼聖庫裡為一個改了主意的信徒鍛造。皮革內側至今仍是溫的。",
      "Im Glutgewölbe für einen Kultisten geschmiedet, der es sich anders überlegte. Das Leder ist innen noch warm.",
      "Forgé dans la Crypte des braises pour un adepte qui a changé d'avis. Le cuir est encore chaud à l'intérieur.")),
    ("ar_mask", "🎭", 4, [0, 0, 2, 0], [0, 0, 0],
     ("Ash Mask", "灰烬面具", "灰燼面具", "Aschemaske", "Masque de cendre"),
     ("Face the heat", "直面热浪", "直面熱浪", "Der Hitze ins Gesicht", "Affronter la fournaise"),
     ("The ember-worshippers wore these to walk through their own fires. Brannoc wears it to walk out of them.",
      "拜火者戴着它穿过自己的火。布兰诺克戴着它走出那片火。",
      "拜火者戴著它穿過自己的火。布蘭諾克戴著它走出那片火。",
      "Die Glutanbeter trugen sie, um durch ihre eigenen Feuer zu gehen. Brannoc trägt sie, um aus ihnen herauszugehen.",
      "Les adorateurs des braises le portaient pour traverser leurs propres feux. Brannoc le porte pour en sortir.")),
    ("ar_sigil", "🔱", 5, [0, 2, 0, 1], [0, 0, 0],
     ("Oathbrand Sigil", "誓烙印记", "誓烙印記", "Eidbrandsiegel", "Sceau du serment"),
     ("An oath that burns", "燃烧的誓言", "燃燒的誓言", "Ein Eid, der brennt", "Un serment qui brûle"),
     ("Pressed into the skin of every ashwalker on the day they swore to guard the deep fires. It glows when a promise is broken nearby.",
      "每个灰烬行者立誓守护深火的那天，都会被烙上这枚印记。附近有人背誓时，它就会发光。",
      "每個灰燼行者立誓守護深火的那天，都會被烙上這枚印記。附近有人背誓時，它就會發光。",
      "Jedem Aschengänger am Tag seines Schwurs, die tiefen Feuer zu hüten, in die Haut gebrannt. Es glüht, wenn in der Nähe ein Versprechen bricht.",
      "Imprimé dans la peau de chaque marche-cendres le jour où il jurait de garder les feux profonds. Il luit quand une promesse est rompue tout près.")),
    ("ar_sash", "🎗️", 5, [0, 0, 1, 0], [0, 0, 1],
     ("Cindersilk Sash", "烬丝腰带", "燼絲腰帶", "Aschenseidenschärpe", "Écharpe de soie de cendre"),
     ("Light as smoke", "轻如烟", "輕如煙", "Leicht wie Rauch", "Légère comme la fumée"),
     ("Spun by moths that live in the lava seams. It cannot burn, though it smells faintly of toast.",
      "由住在熔岩缝里的飞蛾吐丝织成。它烧不坏，只是隐约有股烤面包的味道。",
      "由住在熔岩縫裡的飛蛾吐絲織成。它燒不壞，只是隱約有股烤麵包的味道。",
      "Von Motten gesponnen, die in den Lavaadern leben. Sie kann nicht brennen, riecht aber ein wenig nach Toast.",
      "Filée par des mites qui vivent dans les veines de lave. Elle ne peut pas brûler, mais sent vaguement le pain grillé.")),
    ("ar_urn", "⚱️", 6, [0, 0, 0, 0], [1, 1, 0],
     ("Smelter's Urn", "冶炼匠之瓮", "冶煉匠之甕", "Urne des Schmelzers", "Urne du fondeur"),
     ("Ashes of a thousand fires", "千炉之灰", "千爐之灰", "Asche von tausend Feuern", "Les cendres de mille feux"),
     ("Every smelter of Cragmoor left a pinch of ash in it when they retired. Stir it and you can almost hear them arguing about heat.",
      "崖沼的每个冶炼匠退休时都会在里面留一撮灰。搅一搅，几乎能听见他们在争论火候。",
      "崖沼的每個冶煉匠退休時都會在裡面留一撮灰。攪一攪，幾乎能聽見他們在爭論火候。",
      "Jeder Schmelzer Cragmoors ließ beim Abschied eine Prise Asche darin. Rühr darin, und du hörst sie fast über die Glut streiten.",
      "Chaque fondeur de Cragmoor y a laissé une pincée de cendre en partant. Remuez-la et vous les entendrez presque se disputer sur la chauffe.")),
    # -- the Lantern Crown (shard7) --------------------------------------------------------------
    ("ar_crown", "👑", 4, [0, 1, 0, 2], [0, 0, 0],
     ("Crown of Wicks", "烛芯王冠", "燭芯王冠", "Dochtkrone", "Couronne de mèches"),
     ("Every king needs a light", "每位王者都需要一盏灯", "每位王者都需要一盞燈", "Jeder König braucht ein Licht",
      "Tout roi a besoin d'une lumière"),
     ("Seven candles on a ring of gilt. The Lantern Knights crowned whoever went deepest and came back.",
      "镀金环上的七支蜡烛。灯之骑士们会为走得最深、又活着回来的人加冕。",
      "鍍金環上的七支蠟燭。燈之騎士們會為走得最深、又活著回來的人加冕。",
      "Sieben Kerzen auf einem vergoldeten Reif. Die Laternenritter krönten den, der am tiefsten ging und zurückkam.",
      "Sept chandelles sur un anneau doré. Les chevaliers-lanternes couronnaient celui qui descendait le plus bas et remontait.")),
    ("ar_heartlantern", "🏮", 5, [0, 1, 0, 0], [0, 0, 1],
     ("Heartfire Lantern", "心火提灯", "心火提燈", "Herzfeuerlaterne", "Lanterne du Cœur-de-Feu"),
     ("A spark of the deep", "深渊的一点火星", "深淵的一點火星", "Ein Funke aus der Tiefe", "Une étincelle des profondeurs"),
     ("Lit straight from the Heartfire Abyss. It has never needed oil, and it hums when you are lost.",
      "直接从心火深渊点燃。它从不需要灯油，你迷路时它会轻轻嗡鸣。",
      "直接從心火深淵點燃。它從不需要燈油，你迷路時它會輕輕嗡鳴。",
      "Direkt am Herzfeuer-Abgrund entzündet. Sie hat nie Öl gebraucht und summt, wenn du dich verirrst.",
      "Allumée directement au Gouffre du Cœur-de-Feu. Elle n'a jamais eu besoin d'huile et bourdonne quand vous êtes perdu.")),
    ("ar_starmirror", "🪞", 5, [0, 0, 2, 0], [0, 0, 0],
     ("Starglass Mirror", "星辉镜", "星輝鏡", "Sternglasspiegel", "Miroir de verre d'étoile"),
     ("Shows the sky you lost", "映出你失去的天空", "映出你失去的天空", "Zeigt den Himmel, den du verloren hast",
      "Montre le ciel perdu"),
     ("Polished from obsidian at the bottom of the world. Look into it and you see stars, though there are none down there.",
      "由世界最底层的黑曜石磨成。往里看会看到星星，尽管那底下根本没有星星。",
      "由世界最底層的黑曜石磨成。往裡看會看到星星，儘管那底下根本沒有星星。",
      "Aus Obsidian vom Grund der Welt poliert. Wer hineinsieht, sieht Sterne, obwohl es dort unten keine gibt.",
      "Poli dans l'obsidienne du fond du monde. On y voit des étoiles, alors qu'il n'y en a aucune là-dessous.")),
    ("ar_oathsword", "⚔️", 6, [2, 0, 0, 0], [0, 0, 0],
     ("Knight's Oathsword", "骑士誓剑", "騎士誓劍", "Eidschwert des Ritters", "Épée du serment"),
     ("Drawn only for others", "只为他人出鞘", "只為他人出鞘", "Nur für andere gezogen", "Tirée seulement pour autrui"),
     ("Sir Aldous swore on it never to leave a lamp-bearer in the dark. The blade has a notch for every one he brought home.",
      "奥尔德斯爵士以它起誓，绝不把任何提灯人留在黑暗里。他每带回一个人，剑刃上就多一道刻痕。",
      "奧爾德斯爵士以它起誓，絕不把任何提燈人留在黑暗裡。他每帶回一個人，劍刃上就多一道刻痕。",
      "Sir Aldous schwor darauf, nie einen Lampenträger im Dunkeln zu lassen. Die Klinge hat eine Kerbe für jeden, den er heimbrachte.",
      "Sire Aldous a juré sur elle de ne jamais laisser un porte-lanterne dans le noir. La lame porte une encoche pour chacun de ceux qu'il a ramenés.")),
    ("ar_sunstone", "🌞", 6, [0, 2, 0, 0], [0, 1, 0],
     ("Sunstone", "日长石", "日長石", "Sonnenstein", "Pierre de soleil"),
     ("Noon in your pocket", "口袋里的正午", "口袋裡的正午", "Mittag in der Tasche", "Midi dans la poche"),
     ("A stone that soaked up a summer's day on the cliff top, long before anyone dug. It is still giving the day back, a little at a time.",
      "早在有人开挖之前，这块石头就在崖顶吸饱了一整个夏日。它至今仍在一点一点地把那天还回来。",
      "早在有人開挖之前，這塊石頭就在崖頂吸飽了一整個夏日。它至今仍在一點一點地把那天還回來。",
      "Ein Stein, der oben auf der Klippe einen Sommertag aufsog, lange bevor jemand grub. Er gibt den Tag noch immer zurück, Stück für Stück.",
      "Une pierre qui a bu une journée d'été au sommet de la falaise, bien avant qu'on y creuse. Elle rend encore ce jour, peu à peu.")),
    # -- the Magpie's Hoard (shard8) -------------------------------------------------------------
    ("ar_die", "🎲", 3, [0, 0, 1, 1], [0, 0, 0],
     ("Loaded Die", "灌铅骰子", "灌鉛骰子", "Gezinkter Würfel", "Dé pipé"),
     ("Always lands kindly", "总是落得恰到好处", "總是落得恰到好處", "Fällt immer freundlich", "Tombe toujours bien"),
     ("Old Magpie won the deed to half a street with it. It only cheats for people it likes.",
      "老喜鹊用它赢下了半条街的地契。它只为它喜欢的人作弊。",
      "老喜鵲用它贏下了半條街的地契。它只為它喜歡的人作弊。",
      "Die Alte Elster gewann damit die Urkunde für eine halbe Straße. Er schummelt nur für Leute, die er mag.",
      "La Vieille Pie a gagné avec lui l'acte d'une demi-rue. Il ne triche que pour les gens qu'il aime.")),
    ("ar_locket", "💛", 3, [1, 0, 0, 1], [0, 0, 0],
     ("Gilded Locket", "镀金吊坠盒", "鍍金吊墜盒", "Vergoldetes Medaillon", "Médaillon doré"),
     ("Someone's sweetheart", "某人的心上人", "某人的心上人", "Jemandes Liebste", "Le cœur de quelqu'un"),
     ("Inside is a portrait of somebody nobody can name. Magpie insists it is family, and tells a different story every time.",
      "里面是一幅谁也叫不出名字的人的画像。喜鹊坚称那是亲戚，可每次讲的故事都不一样。",
      "裡面是一幅誰也叫不出名字的人的畫像。喜鵲堅稱那是親戚，可每次講的故事都不一樣。",
      "Darin ist das Bild von jemandem, den niemand kennt. Die Elster beharrt, es sei Familie, und erzählt jedes Mal eine andere Geschichte.",
      "À l'intérieur, le portrait de quelqu'un que personne ne sait nommer. La Pie jure que c'est de la famille, et change d'histoire à chaque fois.")),
    ("ar_spoon", "🥄", 4, [0, 0, 0, 0], [1, 1, 0],
     ("Crooked Spoon", "歪勺子", "歪湯匙", "Krummer Löffel", "Cuillère tordue"),
     ("Stirs any pot", "什么锅都能搅", "什麼鍋都能攪", "Rührt jeden Topf", "Remue toutes les marmites"),
     ("Bent by a miner who swore he could bend spoons with his mind. He couldn't, but the soup it stirs never burns.",
      "被一个自称能用意念掰弯勺子的矿工掰弯了。他其实做不到，但用它搅的汤从来不会糊。",
      "被一個自稱能用意念掰彎湯匙的礦工掰彎了。他其實做不到，但用它攪的湯從來不會燒焦。",
      "Verbogen von einem Bergmann, der schwor, Löffel mit Gedanken biegen zu können. Konnte er nicht, aber die Suppe, die man damit rührt, brennt nie an.",
      "Tordue par un mineur qui jurait tordre les cuillères par la pensée. Il n'y arrivait pas, mais la soupe qu'elle remue n'attache jamais.")),
    ("ar_glasseye", "🔮", 4, [0, 0, 0, 1], [0, 0, 1],
     ("Glass Eye", "玻璃眼", "玻璃眼", "Glasauge", "Œil de verre"),
     ("It sees what glitters", "它看得见闪光之物", "它看得見閃光之物", "Es sieht, was glänzt", "Il voit ce qui brille"),
     ("Magpie keeps it in a velvet box and takes it out to 'have a look round'. It always finds the coin under the rug.",
      "喜鹊把它收在天鹅绒盒子里，时不时拿出来“四处看看”。它总能找到地毯下的那枚硬币。",
      "喜鵲把它收在天鵝絨盒子裡，時不時拿出來「四處看看」。它總能找到地毯下的那枚硬幣。",
      "Die Elster bewahrt es in einem Samtkästchen auf und holt es heraus, um sich „mal umzusehen“. Es findet immer die Münze unter dem Teppich.",
      "La Pie le garde dans une boîte de velours et le sort pour « jeter un œil ». Il trouve toujours la pièce sous le tapis.")),
]
ARTIFACT_EMOJI = {k: icon for k, icon, *_ in ARTIFACTS}

# Set s is filled with shard s + 1 and unlocks hero s + 1; portalLevel is the overall floor a finished set
# offers as a start (the first floor of the world whose shard it takes).
ARTIFACT_SETS = [
    ("as_lamplighter", "shard1", 0, "h_hobb", ["ar_pole", "ar_stub", "ar_shears", "ar_goggles"],
     ("The Lamplighters", "点灯人", "點燈人", "Die Lampenanzünder", "Les Allumeurs")),
    ("as_tidewater", "shard2", 5, "h_marra", ["ar_anchor", "ar_pearl", "ar_lens", "ar_tidebell"],
     ("The Tidewater Kin", "潮水一族", "潮水一族", "Die Gezeitensippe", "La Lignée des marées")),
    ("as_grovewarden", "shard3", 10, "h_fenn", ["ar_circlet", "ar_vial", "ar_horn", "ar_bracer"],
     ("The Grovewardens", "林苑守望者", "林苑守望者", "Die Hainhüter", "Les Gardiens du bosquet")),
    ("as_coalhand", "shard4", 15, "h_tobin", ["ar_bellows", "ar_tongs", "ar_rivet_ring", "ar_ledger", "ar_spectacles"],
     ("The Coalhands", "煤手帮", "煤手幫", "Die Kohlenhände", "Les Mains-de-charbon")),
    ("as_quietbells", "shard5", 20, "h_ysolde", ["ar_gravebell", "ar_rosary", "ar_cryptkey", "ar_veil", "ar_lily"],
     ("The Quiet Bells", "静默之钟", "靜默之鐘", "Die Stillen Glocken", "Les Cloches silencieuses")),
    ("as_ashwalker", "shard6", 25, "h_brannoc", ["ar_gauntlet", "ar_mask", "ar_sigil", "ar_sash", "ar_urn"],
     ("The Ashwalkers", "灰烬行者", "灰燼行者", "Die Aschengänger", "Les Marche-cendres")),
    ("as_lanterncrown", "shard7", 30, "h_aldous",
     ["ar_crown", "ar_heartlantern", "ar_starmirror", "ar_oathsword", "ar_sunstone"],
     ("The Lantern Crown", "灯之王冠", "燈之王冠", "Die Laternenkrone", "La Couronne-lanterne")),
    ("as_magpie", "shard8", 35, "h_magpie", ["ar_die", "ar_locket", "ar_spoon", "ar_glasseye"],
     ("The Magpie's Hoard", "喜鹊的宝藏", "喜鵲的寶藏", "Der Elsternhort", "Le Magot de la Pie")),
]

# The share text of each set's new hero, by set (1 = the first set).
UNLOCK_SHARE = [
    ("Hobb Tallowby lights the way again! #CragmoorQuest", "霍布·塔洛比再次点亮前路！#崖沼探险",
     "霍布·塔洛比再次點亮前路！#崖沼探險", "Hobb Talgmann leuchtet wieder den Weg! #CragmoorQuest",
     "Hobb Suifard éclaire à nouveau le chemin ! #CragmoorQuest"),
    ("Marra Brinewife dives in with me! #CragmoorQuest", "盐妇玛拉和我一起下潜！#崖沼探险",
     "鹽婦瑪拉和我一起下潛！#崖沼探險", "Marra Salzweib taucht mit mir ab! #CragmoorQuest",
     "Marra la Saunière plonge avec moi ! #CragmoorQuest"),
    ("Fenn Snarewright knows every path below! #CragmoorQuest", "设陷者芬恩认得地下的每一条路！#崖沼探险",
     "設陷者芬恩認得地下的每一條路！#崖沼探險", "Fenn Fallensteller kennt jeden Pfad da unten! #CragmoorQuest",
     "Fenn le Piégeur connaît chaque sentier d'en bas ! #CragmoorQuest"),
    ("Tobin Coalhand fires up the forge again! #CragmoorQuest", "煤手托宾重新点燃了熔炉！#崖沼探险",
     "煤手托賓重新點燃了熔爐！#崖沼探險", "Tobin Kohlenhand heizt die Esse wieder an! #CragmoorQuest",
     "Tobin Main-de-charbon rallume la forge ! #CragmoorQuest"),
    ("Sister Ysolde will lay the restless dead to rest! #CragmoorQuest", "伊索尔德修女将让不安的亡者安息！#崖沼探险",
     "伊索爾德修女將讓不安的亡者安息！#崖沼探險", "Schwester Ysolde bettet die ruhelosen Toten! #CragmoorQuest",
     "Sœur Ysolde va apaiser les morts agités ! #CragmoorQuest"),
    ("Brannoc the Ashwalker walks against the fire! #CragmoorQuest", "灰烬行者布兰诺克逆火而行！#崖沼探险",
     "灰燼行者布蘭諾克逆火而行！#崖沼探險", "Brannoc der Aschengänger geht gegen das Feuer an! #CragmoorQuest",
     "Brannoc le Marche-cendres marche contre le feu ! #CragmoorQuest"),
    ("Sir Aldous, the Lantern Knight, rides again! #CragmoorQuest", "提灯骑士奥尔德斯爵士再度出征！#崖沼探险",
     "提燈騎士奧爾德斯爵士再度出征！#崖沼探險", "Sir Aldous, der Laternenritter, zieht wieder aus! #CragmoorQuest",
     "Sire Aldous, le Chevalier-lanterne, repart en campagne ! #CragmoorQuest"),
    ("Old Magpie came out of retirement. Hide your coins! #CragmoorQuest", "老喜鹊重出江湖。看好你的钱包！#崖沼探险",
     "老喜鵲重出江湖。看好你的錢包！#崖沼探險", "Die Alte Elster ist zurück. Pass auf deine Münzen auf! #CragmoorQuest",
     "La Vieille Pie reprend du service. Cachez vos pièces ! #CragmoorQuest"),
]

# ---------------------------------------------------------------------------------------------------
# Suits: bought level after level for one run (the level resets at home).
# ---------------------------------------------------------------------------------------------------
SUITS = [
    ("suit_0", "🥼", [0, 0, 0], ["", "", "suit0_armor", ""], 0,
     ("Miner's Smock", "矿工罩衫", "礦工罩衫", "Bergmannskittel", "Blouse de mineur")),
    ("suit_1", "🦺", [5, 1, 0], ["", "", "suit1_armor", ""], 30,
     ("Tallow Jerkin", "兽脂短褂", "獸脂短褂", "Talgwams", "Pourpoint de suif")),
    ("suit_2", "🧥", [10, 1, 1], ["suit2_main", "", "suit2_armor", ""], 60,
     ("Cliffguard Coat", "崖卫大衣", "崖衛大衣", "Klippenwächtermantel", "Manteau de garde-falaise")),
    ("suit_3", "⛓️", [15, 2, 2], ["suit3_main", "suit3_off", "suit3_armor", ""], 110,
     ("Chain Hauberk", "锁子甲", "鎖子甲", "Kettenhemd", "Haubert de mailles")),
    ("suit_4", "🛡️", [22, 3, 3], ["suit4_main", "suit4_off", "suit4_armor", "suit4_trinket"], 180,
     ("Deepwarden Plate", "深渊守卫板甲", "深淵守衛板甲", "Tiefwächter-Harnisch", "Plates du gardien des profondeurs")),
    ("suit_5", "🔆", [30, 4, 5], ["suit5_main", "suit5_off", "suit5_armor", "suit5_trinket"], 280,
     ("Lampwarden Regalia", "护灯人礼装", "護燈人禮裝", "Ornat des Lampenwächters", "Apparat du gardien des lampes")),
]
SUIT_EMOJI = {k: icon for k, icon, *_ in SUITS}
# The hero figure on the home's suit picker wears these, slot by slot.
SUIT_PART_EMOJI = {"suit0_armor": "🥼", "suit1_armor": "🦺", "suit2_main": "🔪", "suit2_armor": "🧥",
                   "suit3_main": "🗡️", "suit3_off": "🛡️", "suit3_armor": "⛓️", "suit4_main": "⚔️",
                   "suit4_off": "🛡️", "suit4_armor": "🥋", "suit4_trinket": "📿", "suit5_main": "🪓",
                   "suit5_off": "🔰", "suit5_armor": "👑", "suit5_trinket": "🔮"}
# The figures the floor's room badges show.
FLOOR_EMOJI = {"hp": "❤️", "def": "🛡️", "atk": "⚔️", "coin": "🪙", "light": "🕯️"}

# ---------------------------------------------------------------------------------------------------
# Heroes. Row 0 needs no set; row s + 1 is unlocked by set s. attrs are [Str, End, Agi, Luck], crafts
# [Alch, Black, Surv], factors [Str, End, Agi, Luck] and score [floor, room, kill, coin].
# ---------------------------------------------------------------------------------------------------
HEROES = [
    dict(key="h_wren", emoji="👩‍🔧", hp=24, attack=4, defence=1, light=32, lightMax=50,
         inventory=["it_bread", "it_torch", "it_potion_heal_s"], attrs=[2, 2, 1, 1], crafts=[1, 1, 1],
         skills=[A("HpBonus", 1)], factors=[1, 3, 1, 1], score=[10, 1, 3, 1],
         name=("Wren the Lampwright", "灯匠雷恩", "燈匠雷恩", "Wren die Lampenmacherin", "Wren la Lampiste"),
         sk=("Steady Hands", "稳健之手", "穩健之手", "Ruhige Hände", "Mains sûres"),
         desc=("A guild lamp-bearer with steady hands. Every healing she gets heals 1 more.",
               "手很稳的公会提灯人。每次受到治疗都额外恢复 1 点。",
               "手很穩的公會提燈人。每次受到治療都額外恢復 1 點。",
               "Eine Lampenträgerin der Gilde mit ruhigen Händen. Jede Heilung bringt ihr 1 LP mehr.",
               "Une porte-lanterne de la guilde aux mains sûres. Chaque soin qu'elle reçoit rend 1 PV de plus."),
         story=("Wren mends the guild's lamps by day and carries one into the Deepdelve by night. She says the dark is just a room nobody has lit yet.",
                "雷恩白天修补公会的灯，夜里提着一盏走进深掘矿道。她说黑暗不过是还没人点灯的房间。",
                "雷恩白天修補公會的燈，夜裡提著一盞走進深掘礦道。她說黑暗不過是還沒人點燈的房間。",
                "Tagsüber flickt Wren die Lampen der Gilde, nachts trägt sie eine in den Tiefstollen. Sie sagt, das Dunkel sei nur ein Raum, in dem noch niemand Licht gemacht hat.",
                "Le jour, Wren répare les lampes de la guilde ; la nuit, elle en porte une dans la Fosse-Profonde. Elle dit que l'obscurité n'est qu'une pièce que personne n'a encore éclairée.")),
    dict(key="h_hobb", emoji="👨‍🦳", hp=22, attack=4, defence=1, light=46, lightMax=64,
         inventory=["it_bread", "it_torch", "it_torch", "it_tallow", "it_stick"], attrs=[1, 2, 2, 1],
         crafts=[1, 1, 3], skills=[A("HpBonus", 2)], factors=[1, 3, 1, 1], score=[10, 1, 2, 1],
         name=("Hobb Tallowby", "霍布·塔洛比", "霍布·塔洛比", "Hobb Talgmann", "Hobb Suifard"),
         sk=("Warm Glow", "暖光", "暖光", "Warmer Schein", "Douce lueur"),
         desc=("An old lamplighter with a bigger lamp. Every healing he gets heals 2 more.",
               "提着更大灯盏的老点灯人。每次受到治疗都额外恢复 2 点。",
               "提著更大燈盞的老點燈人。每次受到治療都額外恢復 2 點。",
               "Ein alter Lampenanzünder mit einer größeren Lampe. Jede Heilung bringt ihm 2 LP mehr.",
               "Un vieil allumeur à la lampe plus grande. Chaque soin qu'il reçoit rend 2 PV de plus."),
         story=("Hobb lit the cliff road for fifty winters. When the Lamplighters' relics came home, so did he, with a lamp that holds more light than any other.",
                "霍布为崖路点了五十个冬天的灯。点灯人的遗物归来时，他也回来了，带着一盏比谁都亮的灯。",
                "霍布為崖路點了五十個冬天的燈。點燈人的遺物歸來時，他也回來了，帶著一盞比誰都亮的燈。",
                "Fünfzig Winter lang hat Hobb die Lampen der Klippenstraße entzündet. Als die Relikte der Lampenanzünder heimkehrten, kehrte auch er zurück, mit einer Lampe, die mehr Licht fasst als jede andere.",
                "Hobb a éclairé la route des falaises pendant cinquante hivers. Quand les reliques des Allumeurs sont revenues, il est revenu lui aussi, avec une lampe qui contient plus de lumière que toute autre.")),
    dict(key="h_marra", emoji="🧜‍♀️", hp=28, attack=4, defence=1, light=34, lightMax=48,
         inventory=["it_dried_fish", "it_potion_heal_s", "it_spring_water", "it_glowcap"], attrs=[2, 3, 1, 1],
         crafts=[3, 0, 1], skills=[A("HpBonus", 2), A("AttackBonus", "elemental", 3)], factors=[1, 3, 1, 1],
         score=[11, 1, 3, 1],
         name=("Marra Brinewife", "盐妇玛拉", "鹽婦瑪拉", "Marra Salzweib", "Marra la Saunière"),
         sk=("Tide-Sense", "潮感", "潮感", "Gezeitensinn", "Sens des marées"),
         desc=("A salt-diver who reads the tides. Every healing heals her 2 more, and she hits elementals for 3 extra.",
               "读得懂潮汐的盐池潜水者。每次受到治疗额外恢复 2 点，攻击元素生物额外造成 3 点伤害。",
               "讀得懂潮汐的鹽池潛水者。每次受到治療額外恢復 2 點，攻擊元素生物額外造成 3 點傷害。",
               "Eine Salztaucherin, die die Gezeiten liest. Jede Heilung bringt ihr 2 LP mehr, und Elementare trifft sie mit 3 Schaden extra.",
               "Une plongeuse des salines qui lit les marées. Chaque soin lui rend 2 PV de plus, et elle inflige 3 dégâts de plus aux élémentaires."),
         story=("Marra dived the flooded salt caverns for pearls until the water turned strange. Now she goes back down with a lamp, to find out why.",
                "玛拉曾潜入被淹的盐洞采珍珠，直到那里的水变得古怪。如今她提着灯再次下去，想弄清缘由。",
                "瑪拉曾潛入被淹的鹽洞採珍珠，直到那裡的水變得古怪。如今她提著燈再次下去，想弄清緣由。",
                "Marra tauchte in den gefluteten Salzhöhlen nach Perlen, bis das Wasser seltsam wurde. Jetzt steigt sie mit einer Lampe wieder hinab, um herauszufinden, warum.",
                "Marra plongeait dans les cavernes de sel inondées pour y pêcher des perles, jusqu'à ce que l'eau devienne étrange. Elle y redescend avec une lampe, pour comprendre pourquoi.")),
    dict(key="h_fenn", emoji="🏹", hp=24, attack=5, defence=1, light=38, lightMax=54,
         inventory=["it_trail_ration", "it_throwing_pick", "it_throwing_pick", "it_torch"], attrs=[2, 2, 3, 1],
         crafts=[1, 1, 3], skills=[A("AttackBonus", "animal", 3)], factors=[1, 3, 1, 1], score=[10, 2, 3, 1],
         name=("Fenn Snarewright", "设陷者芬恩", "設陷者芬恩", "Fenn Fallensteller", "Fenn le Piégeur"),
         sk=("Hunter's Mark", "猎人印记", "獵人印記", "Jägermal", "Marque du chasseur"),
         desc=("A trapper of the fungus groves. His blows hit animals for 3 extra.",
               "蕈菇林苑的捕猎人。他对动物的攻击额外造成 3 点伤害。",
               "蕈菇林苑的捕獵人。他對動物的攻擊額外造成 3 點傷害。",
               "Ein Fallensteller der Pilzhaine. Tiere trifft er mit 3 Schaden extra.",
               "Un trappeur des bosquets de champignons. Ses coups infligent 3 dégâts de plus aux animaux."),
         story=("Fenn grew up in the glowing groves below the town, where the deer have no eyes and the boars have too many. He knows every path, and every snare on it.",
                "芬恩在小镇下方的发光林苑里长大，那里的鹿没有眼睛，野猪的眼睛又太多。他认得每一条路，也认得路上的每一个陷阱。",
                "芬恩在小鎮下方的發光林苑裡長大，那裡的鹿沒有眼睛，野豬的眼睛又太多。他認得每一條路，也認得路上的每一個陷阱。",
                "Fenn wuchs in den leuchtenden Hainen unter der Stadt auf, wo die Hirsche keine Augen haben und die Keiler zu viele. Er kennt jeden Pfad und jede Schlinge darauf.",
                "Fenn a grandi dans les bosquets lumineux sous la ville, où les cerfs n'ont pas d'yeux et les sangliers en ont trop. Il connaît chaque sentier, et chaque collet qui s'y cache.")),
    dict(key="h_tobin", emoji="👨‍🏭", hp=26, attack=5, defence=2, light=36, lightMax=50,
         inventory=["it_bread", "it_hatchet", "it_scrap_iron", "it_scrap_iron"], attrs=[3, 2, 1, 1],
         crafts=[0, 4, 1], skills=[A("AttackBonus", "humanoid", 4)], factors=[1, 3, 1, 1], score=[12, 1, 3, 1],
         name=("Tobin Coalhand", "煤手托宾", "煤手托賓", "Tobin Kohlenhand", "Tobin Main-de-charbon"),
         sk=("Rivet Fists", "铆钉铁拳", "鉚釘鐵拳", "Nietenfäuste", "Poings-rivets"),
         desc=("The last foreman of the drowned foundry. His blows hit humanoids for 4 extra.",
               "被淹铸造厂的最后一任工头。他对人形生物的攻击额外造成 4 点伤害。",
               "被淹鑄造廠的最後一任工頭。他對人形生物的攻擊額外造成 4 點傷害。",
               "Der letzte Vorarbeiter der versunkenen Gießerei. Humanoide trifft er mit 4 Schaden extra.",
               "Le dernier contremaître de la fonderie noyée. Ses coups infligent 4 dégâts de plus aux humanoïdes."),
         story=("Tobin kept the foundry's fires lit until the water came in. He still has soot in the lines of his hands, and a grudge against whoever stole the rivets.",
                "托宾一直守着铸造厂的炉火，直到水灌了进来。他的掌纹里至今还有煤灰，而且对偷走铆钉的家伙一直耿耿于怀。",
                "托賓一直守著鑄造廠的爐火，直到水灌了進來。他的掌紋裡至今還有煤灰，而且對偷走鉚釘的傢伙一直耿耿於懷。",
                "Tobin hielt die Feuer der Gießerei am Brennen, bis das Wasser kam. Er hat noch Ruß in den Handlinien und einen Groll auf den, der die Nieten gestohlen hat.",
                "Tobin a gardé les feux de la fonderie allumés jusqu'à l'arrivée des eaux. Il a encore de la suie dans les lignes de la main, et une rancune contre celui qui a volé les rivets.")),
    dict(key="h_ysolde", emoji="🧕", hp=26, attack=4, defence=2, light=42, lightMax=56,
         inventory=["it_honey_cake", "it_spirit_salt", "it_torch"], attrs=[2, 3, 1, 2], crafts=[2, 0, 2],
         skills=[A("AttackBonus", "undead", 5), A("HpBonus", 1)], factors=[1, 3, 1, 1], score=[12, 1, 4, 1],
         name=("Sister Ysolde", "伊索尔德修女", "伊索爾德修女", "Schwester Ysolde", "Sœur Ysolde"),
         sk=("Last Rites", "临终圣礼", "臨終聖禮", "Letzte Ölung", "Derniers sacrements"),
         desc=("Keeper of the quiet dead. Her blows hit the undead for 5 extra, and every healing heals her 1 more.",
               "安息亡者的守护人。她对亡灵的攻击额外造成 5 点伤害，每次受到治疗额外恢复 1 点。",
               "安息亡者的守護人。她對亡靈的攻擊額外造成 5 點傷害，每次受到治療額外恢復 1 點。",
               "Hüterin der stillen Toten. Untote trifft sie mit 5 Schaden extra, und jede Heilung bringt ihr 1 LP mehr.",
               "Gardienne des morts paisibles. Ses coups infligent 5 dégâts de plus aux morts-vivants, et chaque soin lui rend 1 PV de plus."),
         story=("Ysolde tends the ossuary, where the bones of Cragmoor's miners rest in tidy rows. Lately the rows have been getting untidy.",
                "伊索尔德照看着藏骨堂，崖沼矿工们的骸骨在那里排得整整齐齐。最近，那些队列开始乱了。",
                "伊索爾德照看著藏骨堂，崖沼礦工們的骸骨在那裡排得整整齊齊。最近，那些隊列開始亂了。",
                "Ysolde pflegt das Beinhaus, wo die Knochen der Bergleute Cragmoors in ordentlichen Reihen ruhen. In letzter Zeit geraten die Reihen durcheinander.",
                "Ysolde veille sur l'ossuaire, où les os des mineurs de Cragmoor reposent en rangs bien nets. Ces derniers temps, les rangs se dérangent.")),
    dict(key="h_brannoc", emoji="🧔", hp=30, attack=6, defence=1, light=34, lightMax=48,
         inventory=["it_bread", "it_bomb", "it_torch"], attrs=[4, 2, 1, 1], crafts=[0, 2, 1],
         skills=[A("AttackBonus", "demon", 5)], factors=[1, 3, 1, 1], score=[13, 1, 4, 1],
         name=("Brannoc the Ashwalker", "灰烬行者布兰诺克", "灰燼行者布蘭諾克", "Brannoc der Aschengänger",
               "Brannoc le Marche-cendres"),
         sk=("Oath of Cinders", "余烬之誓", "餘燼之誓", "Eid der Asche", "Serment des cendres"),
         desc=("A former ember-cultist who broke his oath. His blows hit demons for 5 extra.",
               "背弃誓言的前拜火信徒。他对恶魔的攻击额外造成 5 点伤害。",
               "背棄誓言的前拜火信徒。他對惡魔的攻擊額外造成 5 點傷害。",
               "Ein ehemaliger Glutkultist, der seinen Eid brach. Dämonen trifft er mit 5 Schaden extra.",
               "Un ancien adepte des braises qui a rompu son serment. Ses coups infligent 5 dégâts de plus aux démons."),
         story=("Brannoc once tended the ember vault's altars. The day they asked him to feed the fire a town, he walked out through the flames, and he has walked against them ever since.",
                "布兰诺克曾看守余烬圣库的祭坛。那天他们要他拿一座小镇去喂火，他便穿过火焰走了出来。从那以后，他一直逆火而行。",
                "布蘭諾克曾看守餘燼聖庫的祭壇。那天他們要他拿一座小鎮去餵火，他便穿過火焰走了出來。從那以後，他一直逆火而行。",
                "Brannoc hütete einst die Altäre des Glutgewölbes. Als man verlangte, dem Feuer eine Stadt zu opfern, ging er durch die Flammen hinaus, und seither geht er gegen sie an.",
                "Brannoc gardait autrefois les autels de la Crypte des braises. Le jour où on lui a demandé de nourrir le feu d'une ville entière, il est sorti à travers les flammes, et depuis il marche contre elles.")),
    dict(key="h_aldous", emoji="💂", hp=34, attack=5, defence=3, light=40, lightMax=60,
         inventory=["it_vital_elixir", "it_torch", "it_potion_heal_m"], attrs=[3, 3, 2, 1], crafts=[1, 1, 1],
         skills=[A("HpBonus", 2), A("AttackBonus", "undead", 2), A("AttackBonus", "demon", 2)],
         factors=[1, 4, 1, 1], score=[14, 1, 4, 1],
         name=("Sir Aldous, the Lantern Knight", "提灯骑士奥尔德斯爵士", "提燈騎士奧爾德斯爵士",
               "Sir Aldous, der Laternenritter", "Sire Aldous, le Chevalier-lanterne"),
         sk=("Lantern Oath", "灯之誓约", "燈之誓約", "Laterneneid", "Serment de la lanterne"),
         desc=("The last knight of the Lantern Order. Every healing heals him 2 more, and he hits undead and demons for 2 extra.",
               "灯之骑士团的最后一位骑士。每次受到治疗额外恢复 2 点，攻击亡灵和恶魔额外造成 2 点伤害。",
               "燈之騎士團的最後一位騎士。每次受到治療額外恢復 2 點，攻擊亡靈和惡魔額外造成 2 點傷害。",
               "Der letzte Ritter des Laternenordens. Jede Heilung bringt ihm 2 LP mehr, und Untote und Dämonen trifft er mit 2 Schaden extra.",
               "Le dernier chevalier de l'ordre de la Lanterne. Chaque soin lui rend 2 PV de plus, et il inflige 2 dégâts de plus aux morts-vivants et aux démons."),
         story=("Forty years ago Sir Aldous went down to the Heartfire Abyss to bring the light home. He came back with the crown and without his order. He means to finish the job.",
                "四十年前，奥尔德斯爵士深入心火深渊，要把光带回家。他带回了王冠，却失去了整个骑士团。他打算把这件事做完。",
                "四十年前，奧爾德斯爵士深入心火深淵，要把光帶回家。他帶回了王冠，卻失去了整個騎士團。他打算把這件事做完。",
                "Vor vierzig Jahren stieg Sir Aldous in den Herzfeuer-Abgrund, um das Licht heimzuholen. Er kam mit der Krone zurück und ohne seinen Orden. Er will die Sache zu Ende bringen.",
                "Il y a quarante ans, Sire Aldous est descendu au Gouffre du Cœur-de-Feu pour ramener la lumière. Il en est revenu avec la couronne, mais sans son ordre. Il compte bien finir le travail.")),
    dict(key="h_magpie", emoji="🎩", hp=20, attack=4, defence=1, light=38, lightMax=52,
         inventory=["it_lucky_charm", "it_gold_pouch", "it_torch"], attrs=[1, 1, 3, 5], crafts=[1, 1, 1],
         skills=[A("CoinBonus", 3)], factors=[1, 3, 1, 1], score=[10, 1, 2, 2],
         name=("Old Magpie", "老喜鹊", "老喜鵲", "Die Alte Elster", "La Vieille Pie"),
         sk=("Sticky Fingers", "妙手", "妙手", "Klebrige Finger", "Doigts crochus"),
         desc=("A retired thief with a nose for gold. Every find of coins brings 3 more.",
               "嗅得到金子的退休窃贼。每次捡到金币都多得 3 枚。",
               "嗅得到金子的退休竊賊。每次撿到金幣都多得 3 枚。",
               "Hat das Stehlen aufgegeben, die Nase für Gold aber nicht. Jeder Münzfund bringt 3 Münzen mehr.",
               "A rangé ses outils de voleur, pas son flair pour l'or. Chaque trouvaille de pièces en rapporte 3 de plus."),
         story=("Nobody knows Old Magpie's real name, or how the guild's relics ended up in Magpie's attic. Magpie says they were 'found'. Loudly.",
                "没人知道老喜鹊的真名，也没人知道公会的遗物怎么会跑到喜鹊的阁楼里。喜鹊说那些是“捡到的”，说得很大声。",
                "沒人知道老喜鵲的真名，也沒人知道公會的遺物怎麼會跑到喜鵲的閣樓裡。喜鵲說那些是「撿到的」，說得很大聲。",
                "Niemand kennt den wahren Namen der Alten Elster, und niemand weiß, wie die Relikte der Gilde auf ihren Dachboden kamen. „Gefunden“, sagt die Elster. Laut.",
                "Personne ne connaît le vrai nom de la Vieille Pie, ni comment les reliques de la guilde ont atterri dans son grenier. « Trouvées », dit la Pie. Très fort.")),
]

IAPS = [("coin0", 600), ("coin1", 1500), ("coin2", 5000)]

# Waystones: the first floors of worlds 2 to 5, then two each in worlds 6 and 7 (overall floor numbers).
CHECKPOINTS = [("SavePoint%02d" % i, 5 * i) for i in range(1, 9)]

# Home floors: cost, build time s, speed-up cost, then the cost, time and speed-up cost of each room.
# Floor 0 is free; its room cost stays within what the tutorial's cleanup pays.
LAYERS = [(0, 0, 0, 15, 60, 5), (120, 600, 40, 30, 300, 15), (250, 1800, 80, 50, 900, 30),
          (450, 3600, 140, 80, 1800, 50), (700, 7200, 220, 120, 3600, 80), (1000, 14400, 320, 170, 5400, 110),
          (1400, 21600, 450, 230, 7200, 150), (1900, 28800, 600, 300, 10800, 200),
          (2500, 43200, 800, 380, 14400, 260), (3200, 57600, 1000, 480, 21600, 330)]

# ---------------------------------------------------------------------------------------------------
# Task levels (one per difficulty; 9 = every set finished, plus one) and tasks (each kind has two rows
# per band of three difficulties). A band's world is the task world its levels enter.
# ---------------------------------------------------------------------------------------------------
TASK_LEVELS = [
    # key, difficulty, startDisplayLevel, world, entry shard, entry count, coins, reward shard, count
    ("tl_1", 1, 0, "tw_a", "shard1", 1, 60, "shard2", 1),
    ("tl_2", 2, 2, "tw_a", "shard1", 2, 90, "shard2", 2),
    ("tl_3", 3, 4, "tw_a", "shard2", 1, 130, "shard3", 2),
    ("tl_4", 4, 7, "tw_b", "shard2", 2, 180, "shard4", 2),
    ("tl_5", 5, 10, "tw_b", "shard3", 2, 240, "shard5", 2),
    ("tl_6", 6, 13, "tw_b", "shard4", 2, 310, "shard8", 2),
    ("tl_7", 7, 17, "tw_c", "shard5", 2, 400, "shard8", 3),
    ("tl_8", 8, 21, "tw_c", "shard6", 2, 500, "shard8", 3),
    ("tl_9", 9, 25, "tw_c", "shard7", 2, 650, "shard8", 4),
]
BAND_WORLD = {(1, 3): "tw_a", (4, 6): "tw_b", (7, 9): "tw_c"}
BAND_DEPTH = {(1, 3): 3, (4, 6): 4, (7, 9): 5}

ITEM_TASK_D = ("Gather {1} {0}, then light the guild beacon.", "采集 {1} 个{0}，然后点亮公会信标。",
               "採集 {1} 個{0}，然後點亮公會信標。", "Sammle {1} {0} und entzünde dann das Leuchtfeuer der Gilde.",
               "Récoltez {1} {0}, puis allumez le fanal de la guilde.")
MONSTER_TASK_D = ("Drive out {1} {0}, then light the guild beacon.", "赶走 {1} 只{0}，然后点亮公会信标。",
                  "趕走 {1} 隻{0}，然後點亮公會信標。", "Vertreibe {1} {0}, dann entzünde das Leuchtfeuer der Gilde.",
                  "Chassez {1} {0}, puis allumez le fanal de la guilde.")

TASKS = [
    # key, targetType, targets, image, count, (progressMin, progressMax), rewardType, name, desc, target name
    ("t_glowcaps", 0, ["it_glowcap"], "it_glowcap", 5, (1, 3), 0,
     ("Glowcap Harvest", "荧光菇收获", "熒光菇收穫", "Leuchtpilzernte", "Récolte de luminettes"),
     ("Gather {1} {0} and light the guild beacon.", "采集 {1} 个{0}，然后点亮公会信标。",
      "採集 {1} 個{0}，然後點亮公會信標。", "Sammle {1} {0} und entzünde das Leuchtfeuer der Gilde.",
      "Récoltez {1} {0}, puis allumez le fanal de la guilde."),
     ("Glowcaps", "荧光菇", "熒光菇", "Leuchtpilze", "luminettes")),
    ("t_salt", 0, ["it_salt"], "it_salt", 5, (1, 3), 1,
     ("Salt for the Smokehouse", "熏房用盐", "燻房用鹽", "Salz für die Räucherkammer", "Du sel pour le fumoir"),
     ITEM_TASK_D, ("Salt lumps", "盐块", "鹽塊", "Salzbrocken", "blocs de sel")),
    ("t_scrap", 0, ["it_scrap_iron"], "it_scrap_iron", 5, (4, 6), 0,
     ("Scrap Drive", "废铁回收", "廢鐵回收", "Schrottsammlung", "Collecte de ferraille"),
     ITEM_TASK_D, ("Scrap iron", "废铁", "廢鐵", "Stück Alteisen", "morceaux de ferraille")),
    ("t_crystals", 0, ["it_crystal"], "it_crystal", 5, (4, 6), 1,
     ("Crystal Order", "水晶订单", "水晶訂單", "Kristallbestellung", "Commande de cristaux"),
     ITEM_TASK_D, ("Crystals", "水晶", "水晶", "Kristalle", "cristaux")),
    ("t_embersalt", 0, ["it_ember_salt"], "it_ember_salt", 6, (7, 9), 1,
     ("Ember Salt Run", "烬盐之行", "燼鹽之行", "Glutsalz-Tour", "La tournée du sel de braise"),
     ITEM_TASK_D, ("Ember salt", "烬盐", "燼鹽", "Glutsalz", "pincées de sel de braise")),
    ("t_bonedust", 0, ["it_bone_dust"], "it_bone_dust", 5, (7, 9), 0,
     ("Bone Meal", "骨粉", "骨粉", "Knochenmehl", "Farine d'os"),
     ITEM_TASK_D, ("Bone dust", "骨尘", "骨塵", "Prisen Knochenstaub", "pincées de poussière d'os")),
    ("t_sconces", 1, ["c_light_sconce"], "c_light_sconce", 3, (1, 3), 0,
     ("Relight the Galleries", "重燃矿道", "重燃礦道", "Licht für die Stollen", "Rallumer les galeries"),
     ("Relight {1} {0}, then light the guild beacon.", "重新点亮 {1} 盏{0}，然后点亮公会信标。",
      "重新點亮 {1} 盞{0}，然後點亮公會信標。", "Entzünde {1} {0} neu, dann das Leuchtfeuer der Gilde.",
      "Rallumez {1} {0}, puis allumez le fanal de la guilde."),
     ("Wall Sconces", "壁灯", "壁燈", "Wandleuchter", "appliques murales")),
    ("t_crates", 1, ["c_crate"], "c_crate", 3, (1, 3), 1,
     ("Salvage Crates", "打捞木箱", "打撈木箱", "Kisten bergen", "Caisses à récupérer"),
     ("Open {1} {0}, then light the guild beacon.", "打开 {1} 个{0}，然后点亮公会信标。",
      "打開 {1} 個{0}，然後點亮公會信標。", "Öffne {1} {0}, dann entzünde das Leuchtfeuer der Gilde.",
      "Ouvrez {1} {0}, puis allumez le fanal de la guilde."),
     ("Crates", "木箱", "木箱", "Kisten", "caisses")),
    ("t_shrines", 1, ["c_shrine_anvil", "c_shrine_spring", "c_shrine_chasm", "c_shrine_well", "c_shrine_warden"],
     "c_shrine_anvil", 6, (4, 6), 0,
     ("Pilgrim's Round", "朝圣之路", "朝聖之路", "Pilgerrunde", "La tournée du pèlerin"),
     ("Visit {1} {0}, then light the guild beacon.", "拜访 {1} 座{0}，然后点亮公会信标。",
      "拜訪 {1} 座{0}，然後點亮公會信標。", "Besuche {1} {0}, dann entzünde das Leuchtfeuer der Gilde.",
      "Visitez {1} {0}, puis allumez le fanal de la guilde."),
     ("Shrines", "神龛", "神龕", "Schreine", "sanctuaires")),
    ("t_wells", 1, ["c_shrine_well"], "c_shrine_well", 3, (4, 6), 1,
     ("Wishing Wells", "许愿井", "許願井", "Wunschbrunnen", "Puits à souhaits"),
     ("Make a wish at {1} {0}, then light the guild beacon.", "在 {1} 口{0}许愿，然后点亮公会信标。",
      "在 {1} 口{0}許願，然後點亮公會信標。", "Wünsch dir etwas an {1} {0}, dann entzünde das Leuchtfeuer der Gilde.",
      "Faites un vœu à {1} {0}, puis allumez le fanal de la guilde."),
     ("Wishing wells", "许愿井", "許願井", "Wunschbrunnen", "puits à souhaits")),
    ("t_altars", 1, ["c_ev_blood_altar"], "c_ev_blood_altar", 4, (7, 9), 1,
     ("Feed the Altars", "喂饱祭坛", "餵飽祭壇", "Die Altäre füttern", "Nourrir les autels"),
     ("Feed {1} {0}, then light the guild beacon.", "喂饱 {1} 座{0}，然后点亮公会信标。",
      "餵飽 {1} 座{0}，然後點亮公會信標。", "Füttere {1} {0}, dann entzünde das Leuchtfeuer der Gilde.",
      "Nourrissez {1} {0}, puis allumez le fanal de la guilde."),
     ("Blood altars", "血祭坛", "血祭壇", "Blutaltäre", "autels de sang")),
    ("t_camps", 1, ["c_ev_campsite"], "c_ev_campsite", 4, (7, 9), 0,
     ("Cold Camps", "冷营地", "冷營地", "Kalte Lager", "Camps froids"),
     ("Rekindle {1} {0}, then light the guild beacon.", "重新点燃 {1} 处{0}，然后点亮公会信标。",
      "重新點燃 {1} 處{0}，然後點亮公會信標。", "Entfache {1} {0} neu, dann entzünde das Leuchtfeuer der Gilde.",
      "Ranimez {1} {0}, puis allumez le fanal de la guilde."),
     ("Old campsites", "旧营地", "舊營地", "Alte Lagerplätze", "vieux campements")),
    ("t_vermin", 2, ["mon_tunnel_rat", "mon_cave_bat", "mon_lamp_raccoon"], "mt_tunnel_rat", 5, (1, 3), 0,
     ("Vermin Cull", "清除害兽", "清除害獸", "Ungezieferjagd", "Chasse aux nuisibles"),
     MONSTER_TASK_D, ("Rats, bats and raccoons", "老鼠、蝙蝠和浣熊", "老鼠、蝙蝠和浣熊",
                      "Ratten, Fledermäuse und Waschbären", "rats, chauves-souris et ratons laveurs")),
    ("t_crabs", 2, ["mon_brine_crab", "mon_salt_serpent"], "mt_brine_crab", 3, (1, 3), 1,
     ("Crab Boil", "煮螃蟹", "煮螃蟹", "Krabbenkochen", "Crabes à bouillir"),
     MONSTER_TASK_D, ("Crabs and salt serpents", "螃蟹和盐蛇", "螃蟹和鹽蛇", "Krabben und Salzschlangen",
                      "crabes et serpents de sel")),
    ("t_grove", 2, ["mon_spore_toad", "mon_thornback_boar", "mon_dusk_moths", "mon_bramble_wight"],
     "mt_spore_toad", 5, (4, 6), 0,
     ("Weed the Grove", "为林苑除草", "為林苑除草", "Den Hain jäten", "Désherber le bosquet"),
     MONSTER_TASK_D, ("Grove beasts", "林苑怪物", "林苑怪物", "Hainbestien", "bêtes du bosquet")),
    ("t_foundry", 2, ["mon_slag_imp", "mon_cinder_golem", "mon_rivet_thug", "mon_foundry_hound"],
     "mt_slag_imp", 5, (4, 6), 1,
     ("Quell the Foundry", "平定铸造厂", "平定鑄造廠", "Die Gießerei bändigen", "Calmer la fonderie"),
     MONSTER_TASK_D, ("Foundry brutes", "铸造厂恶徒", "鑄造廠惡徒", "Gießereiungetüme", "brutes de la fonderie")),
    ("t_bones", 2, ["mon_skeleton", "mon_crypt_leech", "mon_bone_vulture", "mon_grave_robber"],
     "mt_skeleton", 6, (7, 9), 0,
     ("Lay the Dead", "让亡者安息", "讓亡者安息", "Die Toten zur Ruhe betten", "Coucher les morts"),
     MONSTER_TASK_D, ("Restless dead", "不安的亡者", "不安的亡者", "Ruhelose Tote", "morts agités")),
    ("t_fiends", 2, ["mon_ember_hound", "mon_ash_devil", "mon_cinder_salamander", "mon_ash_cultist"],
     "mt_ember_hound", 6, (7, 9), 1,
     ("Ash and Ember", "灰与烬", "灰與燼", "Asche und Glut", "Cendre et braise"),
     MONSTER_TASK_D, ("Fire fiends", "火魔", "火魔", "Feuerteufel", "démons du feu")),
]


# What a world's floors can put in front of the hero, as the content check reads it: the cards its decks
# and layouts draw, the monsters those cards call up and the items they give (through groups, items and
# recipes).
ITEM_RULES = {"GetItem", "LootFromGroup", "GetItemFromGroup"}


def world_reach(t, world):
    levels = {r["key"]: r for r in t["LevelList"]}
    groups = {g["key"]: [p["key"] for p in g["cardlist"] if p["val"] > 0] for g in t["CardGroupList"]}
    decks = {d["key"]: [p["key"] for a in ("fillingGroups", "entranceCard", "specialCard") for p in d[a]]
             for d in t["DeckList"]}
    igroups = {g["key"]: [p["key"] for p in g["itemList"] if p["val"] > 0] for g in t["ItemGroupList"]}
    mgroups = {g["key"]: [p["key"] for p in g["monster"] if p["val"] > 0] for g in t["MonsterGroupList"]}
    cards_by_key = {c["key"]: c for c in t["CardList"]}
    items_by_key = {i["key"]: i for i in t["InventoryItemList"]}
    cards, monsters, items, item_groups = set(), set(), set(), set()
    for grp in levels.get(world, {}).get("deckNames", []):
        for p in grp["decks"]:
            used = set(decks.get(p["val"], []))
            used |= {g for g, _ in LAYOUTS.get(p["key"], ([], {}))[1].values() if g}
            for g in used:
                cards |= set(groups.get(g, []))

    def scan(rules):
        for r in rules:
            a, ps = r["action"], r["parameters"]
            if a == "EnterBattle":
                monsters.update(mgroups.get(ps[0], []))
            elif a in ("LootFromGroup", "GetItemFromGroup"):
                item_groups.add(ps[0])
            elif a == "GetItem" and ps[0] != "random":
                items.add(ps[0])
    for k in cards:
        c = cards_by_key.get(k)
        if c:
            scan(c["_onFlip"] + c["_onSuccess"] + c["_onFail"])
    before = -1
    while before != len(items) + len(item_groups):
        before = len(items) + len(item_groups)
        for g in list(item_groups):
            items.update(igroups.get(g, []))
        for k in list(items):
            if k in items_by_key:
                scan(items_by_key[k]["actions"])
        for r in t["RecipeList"]:
            if all(p["key"] in items for p in r["recipe"]):
                items.update(r["products"])
    return {0: items, 1: cards, 2: monsters}


def band_of(pmin):
    return next(b for b in BAND_WORLD if b[0] <= pmin <= b[1])


def build_progress(t):
    """Writes the progression tables into t, holding back rows whose references have not landed yet."""
    items = {r["key"] for r in t["InventoryItemList"]}
    cards = {r["key"] for r in t["CardList"]}
    monsters = {r["key"] for r in t["MonsterList"]}
    worlds = {r["key"] for r in t["LevelList"]}
    del PENDING[:]
    t["ShardList"] = [{"key": k, "name": T("ids_%s_n" % k, *name), "texture": k, "price": p}
                      for k, _, p, name in SHARDS]
    t["ArtifactList"] = []
    for k, _, req, pa, sa, name, title, story in ARTIFACTS:
        x = k[3:]
        t["ArtifactList"].append({"key": k, "name": T("ids_art_%s_n" % x, *name), "texture": k,
                                  "playerAttributes": pa, "skillAttributes": sa, "shardRequired": req,
                                  "title": T("ids_art_%s_t" % x, *title), "story": T("ids_art_%s_s" % x, *story)})
    t["ArtifactSetList"] = [{"key": k, "name": T("ids_set_%s_n" % k[3:], *name), "shard": sh, "artifacts": arts,
                             "portalLevel": pl, "player": hero} for k, sh, pl, hero, arts, name in ARTIFACT_SETS]
    for i, text in enumerate(UNLOCK_SHARE, 1):
        T("ids_twitter_unlock_char_des_%d" % i, *text)
    t["SuitList"] = [{"key": k, "name": T("ids_%s_n" % k, *name), "attributes": at, "icons": ic, "button": k,
                      "price": pr} for k, _, at, ic, pr, name in SUITS]
    t["HeroList"] = []
    for h in HEROES:
        x = h["key"][2:]
        kit = [k for k in h["inventory"] if k in items]
        if len(kit) < len(h["inventory"]):
            PENDING.append("%s starts without %s" % (h["key"], ", ".join(sorted(set(h["inventory"]) - items))))
        t["HeroList"].append({
            "key": h["key"], "name": T("ids_hero_%s_n" % x, *h["name"]), "desc": T("ids_hero_%s_d" % x, *h["desc"]),
            "story": T("ids_hero_%s_s" % x, *h["story"]), "hp": h["hp"], "attack": h["attack"],
            "defence": h["defence"], "light": h["light"], "lightMax": h["lightMax"], "inventory": kit,
            "strength": h["attrs"][0], "endurance": h["attrs"][1], "agile": h["attrs"][2], "luck": h["attrs"][3],
            "alchemy": h["crafts"][0], "blacksmith": h["crafts"][1], "survival": h["crafts"][2],
            "skillName": T("ids_hero_%s_sk" % x, *h["sk"]), "skills": h["skills"],
            "strengthFactor": h["factors"][0], "enduranceFactor": h["factors"][1], "agileFactor": h["factors"][2],
            "luckFactor": h["factors"][3], "floorScoreFactor": h["score"][0], "roomScoreFactor": h["score"][1],
            "killScoreFactor": h["score"][2], "coinScoreFactor": h["score"][3]})
    t["IapList"] = [{"key": k, "count": c, "appleStoreId": "cragmoor.coins.%d" % c,
                     "googlePlayId": "cragmoor.coins.%d" % c} for k, c in IAPS]
    t["CheckpointList"] = [{"key": k, "unlockedLevel": lv} for k, lv in CHECKPOINTS]
    t["LayerList"] = [{"key": "layer_%d" % i, "cost": c, "time": tm, "speedupCost": sc, "gridCost": gc,
                       "gridTime": gt, "gridSpeedupCost": gs} for i, (c, tm, sc, gc, gt, gs) in enumerate(LAYERS)]
    t["TaskLevelList"] = []
    for k, d, sdl, w, st, sc, coins, rs, rc in TASK_LEVELS:
        if w not in worlds:
            # Until its world lands the level plays in the first task world, so every difficulty has one.
            PENDING.append("%s plays in %s until world %s lands" % (k, TASK_LEVELS[0][3], w))
            w = TASK_LEVELS[0][3]
        t["TaskLevelList"].append({"key": k, "questDifficulty": d, "startDisplayLevel": sdl, "questWorld": w,
                                   "shardType": st, "shardCount": sc,
                                   "reward": [{"type": "Coin", "key": "", "val": coins},
                                              {"type": "Shards", "key": rs, "val": rc}]})
    known = {0: items, 1: cards, 2: monsters}
    t["TaskList"] = []
    kept = []
    for k, tt, targets, image, count, (pmin, pmax), rt, name, desc, tgt in TASKS:
        band = band_of(pmin)
        if BAND_WORLD[band] not in worlds:
            PENDING.append("%s waits for world %s" % (k, BAND_WORLD[band]))
            continue
        # Held back until its band's world can hand out every target.
        missing = [x for x in targets if x not in world_reach(t, BAND_WORLD[band])[tt]]
        if missing:
            PENDING.append("%s waits until %s can be had in %s" % (k, ", ".join(missing), BAND_WORLD[band]))
            continue
        x = k[2:]
        kept.append((len(t["TaskList"]), tt))
        t["TaskList"].append({"key": k, "questName": T("ids_task_%s_n" % x, *name),
                              "questDes": T("ids_task_%s_d" % x, *desc), "progressMin": pmin, "progressMax": pmax,
                              "levelDepth": BAND_DEPTH[band], "targetType": tt, "targetId": targets,
                              "targetImage": image, "targetIds": T("ids_target_%s" % x, *tgt),
                              "targetCount": count, "rewardType": rt})
    # While a band's own tasks wait, the last task of each kind that did land stands in for them.
    top = len(ARTIFACT_SETS) + 1
    for tt in known:
        rows = [t["TaskList"][i] for i, kind in kept if kind == tt]
        if rows and max(r["progressMax"] for r in rows) < top:
            last = max(rows, key=lambda r: r["progressMax"])
            PENDING.append("%s stands in for difficulties %d to %d" % (last["key"], last["progressMax"] + 1, top))
            last["progressMax"] = top


def check_progress(t):
    """Faults of the progression rows: what the code relies on and what ties them to the other tables."""
    faults = []
    keys = {name: [r["key"] for r in t[name]] for name in ("ShardList", "HeroList", "ArtifactList", "IapList")}
    shards, heroes = keys["ShardList"], keys["HeroList"]
    if shards != ["shard%d" % (i + 1) for i in range(len(shards))]:
        faults.append("ShardList: rows must be shard1, shard2, ... in order")
    if keys["IapList"][:2] != ["coin0", "coin1"] or len(keys["IapList"]) != 3:
        faults.append("IapList: rows must be coin0, coin1 and one more")
    arts = {r["key"]: r for r in t["ArtifactList"]}
    for s, row in enumerate(t["ArtifactSetList"]):
        if row["shard"] != "shard%d" % (s + 1):
            faults.append("%s: set %d must be filled with shard%d" % (row["key"], s, s + 1))
        if s + 1 >= len(heroes) or row["player"] != heroes[s + 1]:
            faults.append("%s: set %d must unlock hero row %d" % (row["key"], s, s + 1))
        for a in row["artifacts"]:
            if a not in arts:
                faults.append("%s: unknown artifact %s" % (row["key"], a))
            elif s == 0 and arts[a]["shardRequired"] != 1:
                faults.append("%s: artifacts of the first set need exactly one shard" % a)
    for a in t["ArtifactList"]:
        if not any(a["playerAttributes"] + a["skillAttributes"]):
            faults.append("%s: an artifact gives some bonus" % a["key"])
    for h in t["HeroList"]:
        for sk in h["skills"]:
            if sk["action"] == "AttackBonus" and sk["parameters"][0] not in {
                    "humanoid", "animal", "elemental", "demon", "undead"}:
                faults.append("%s: unknown species %s" % (h["key"], sk["parameters"][0]))
    levels = {r["key"] for r in t["LevelList"]}
    for tl in t["TaskLevelList"]:
        if tl["shardType"] not in shards or tl["reward"][1]["key"] not in shards or tl["questWorld"] not in levels:
            faults.append("%s: unknown shard or world" % tl["key"])
    return faults
