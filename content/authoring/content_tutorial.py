# The tutorial's own content, run by starter_set.py in its namespace (T, A and the tables are its): the
# step components placed in the cells of lay_tut_3x3, and the texts of the tutorial's panels, pointers and
# comic in all five languages.

# Components added to a cell of a layout, by (layout, cell letter). The entrance ends the step "enter"
# as soon as the floor is laid out; the pointers of the other steps wait for their room to turn face up.
def _pointer(step, key):
    return {"type": "TutorialObjectCreator", "autoStart": False, "tutorialKey": key,
            "tutorialObjectName": "Assets/UI/Prefabs/Tutorial/pointer_%s.json" % step,
            "assetbundleName": "ui_prefabs"}


TUTORIAL_TILE_STEPS = {
    ("lay_tut_3x3", "E"): [{"type": "TutorialContinue", "tutorialKey": "tut_01_enter"}],
    ("lay_tut_3x3", "C"): [_pointer("explore", "tut_02_explore")],
    ("lay_tut_3x3", "R"): [_pointer("fight", "tut_03_fight")],
    ("lay_tut_3x3", "S"): [_pointer("stairs", "tut_08_stairs")],
}

for _key, _en, _chs, _cht, _de, _fr in [
    ("ids_tut_play", "First Descent", "初次下探", "初次下探", "Erster Abstieg", "Première descente"),
    ("ids_tut_tip_play", "Your first descent starts here.", "你的第一次下探从这里开始。", "你的第一次下探從這裡開始。",
     "Hier beginnt dein erster Abstieg.", "Ta première descente commence ici."),
    ("ids_tut_tip_explore", "Tap this room to go in.", "点击这个房间，走进去。", "點擊這個房間，走進去。",
     "Tippe auf diesen Raum, um hineinzugehen.", "Touche cette salle pour y entrer."),
    ("ids_tut_tip_fight", "A monster! Tap it to fight one round.", "有怪物！点击它，打一回合。", "有怪物！點擊它，打一回合。",
     "Ein Monster! Tippe darauf für eine Kampfrunde.", "Un monstre ! Touche-le pour combattre un tour."),
    ("ids_tut_tip_open_item", "Tap your bread to look at it.", "点击你的面包看看。", "點擊你的麵包看看。",
     "Tippe auf dein Brot, um es anzusehen.", "Touche ton pain pour le regarder."),
    ("ids_tut_tip_use_item", "Tap Use to eat it and heal.", "点击“使用”吃掉它，恢复生命。", "點擊「使用」吃掉它，恢復生命。",
     "Tippe auf Benutzen, um es zu essen und zu heilen.", "Touche Utiliser pour le manger et te soigner."),
    ("ids_tut_tip_stairs", "The stairs lead deeper. Tap them.", "阶梯通往更深处。点击它。", "階梯通往更深處。點擊它。",
     "Die Treppe führt tiefer hinab. Tippe darauf.", "L'escalier mène plus bas. Touche-le."),
    ("ids_tut_tip_artifacts", "Home again! Open your relics.", "回家了！打开你的遗物。", "回家了！打開你的遺物。",
     "Wieder daheim! Öffne deine Relikte.", "De retour ! Ouvre tes reliques."),
    ("ids_tut_tip_use_shard", "Use your shard to finish a relic.", "使用碎片，完成一件遗物。", "使用碎片，完成一件遺物。",
     "Nutze deinen Splitter, um ein Relikt zu vollenden.", "Utilise ton éclat pour achever une relique."),
    ("ids_tut_tip_place", "Put your relic in this room.", "把遗物放进这个房间。", "把遺物放進這個房間。",
     "Stelle dein Relikt in diesen Raum.", "Place ta relique dans cette salle."),
    ("ids_tut_tip_select", "Choose the relic to place it.", "选择这件遗物，把它放下。", "選擇這件遺物，把它放下。",
     "Wähle das Relikt, um es aufzustellen.", "Choisis la relique pour la placer."),
    ("ids_tut_tip_cleanup", "Clear the next room for a new relic.", "清理下一个房间，留给新的遗物。", "清理下一個房間，留給新的遺物。",
     "Räume den nächsten Raum für ein neues Relikt frei.", "Dégage la salle suivante pour une nouvelle relique."),
    ("ids_tut_got_it", "Got it", "明白了", "明白了", "Verstanden", "Compris"),
    ("ids_tut_battle_title", "Fighting", "战斗", "戰鬥", "Kämpfen", "Le combat"),
    ("ids_tut_battle_text",
     "Each tap on a monster is one round: you strike, then it strikes back. Rooms next to a living monster "
     "stay shut. Keep tapping until it falls.",
     "每点一下怪物就是一回合：你先出手，它再还击。活着的怪物旁边的房间进不去。一直点，直到它倒下。",
     "每點一下怪物就是一回合：你先出手，牠再還擊。活著的怪物旁邊的房間進不去。一直點，直到牠倒下。",
     "Jeder Tipp auf ein Monster ist eine Runde: Du schlägst zu, dann schlägt es zurück. Räume neben einem "
     "lebenden Monster bleiben zu. Tippe weiter, bis es fällt.",
     "Chaque toucher sur un monstre est un tour : tu frappes, puis il riposte. Les salles voisines d'un "
     "monstre vivant restent fermées. Continue jusqu'à ce qu'il tombe."),
    ("ids_tut_light_title", "Your light", "你的光亮", "你的光亮", "Dein Licht", "Ta lumière"),
    ("ids_tut_light_text",
     "Every room you enter burns one light: watch the lamp bar at the top. At zero the dark haunts you and "
     "drains your life each room. Torches and lamps bring light back.",
     "每进一个房间就烧掉一点光亮：留意顶部的灯条。光亮归零，黑暗就会缠上你，每进一个房间都会损失生命。火把和灯能补回光亮。",
     "每進一個房間就燒掉一點光亮：留意頂部的燈條。光亮歸零，黑暗就會纏上你，每進一個房間都會損失生命。火把和燈能補回光亮。",
     "Jeder Raum, den du betrittst, verbrennt ein Licht: Achte oben auf die Lampenleiste. Bei null sucht dich "
     "die Dunkelheit heim und kostet dich in jedem Raum Leben. Fackeln und Lampen bringen Licht zurück.",
     "Chaque salle où tu entres consume une lumière : surveille la jauge de la lampe en haut. À zéro, "
     "l'obscurité te hante et te coûte de la vie à chaque salle. Torches et lampes rendent la lumière."),
    ("ids_tut_comic_title", "Cragmoor", "崖沼", "崖沼", "Cragmoor", "Cragmoor"),
    ("ids_tut_comic_1",
     "Cragmoor clings to its cliff. Under it lies the Deepdelve, where no lamp has burned for a hundred years.",
     "崖沼紧贴着悬崖。悬崖下面是深掘矿道，那里已经一百年没有亮过灯了。",
     "崖沼緊貼著懸崖。懸崖下面是深掘礦道，那裡已經一百年沒有亮過燈了。",
     "Cragmoor klammert sich an seine Klippe. Darunter liegt der Tiefstollen, wo seit hundert Jahren keine "
     "Lampe mehr brannte.",
     "Cragmoor s'accroche à sa falaise. Dessous s'étend la Fosse-Profonde, où aucune lampe n'a brûlé depuis cent ans."),
    ("ids_tut_comic_2",
     "The Lamplighters send one bearer down at a time. Today it is you, Wren.",
     "点灯人每次只派一名提灯人下去。今天轮到你了，雷恩。",
     "點燈人每次只派一名提燈人下去。今天輪到你了，雷恩。",
     "Die Lampenanzünder schicken immer nur eine Trägerin hinab. Heute bist du es, Wren.",
     "Les Allumeurs n'envoient qu'un porteur à la fois. Aujourd'hui, c'est toi, Wren."),
    ("ids_tut_comic_3",
     "Every room you enter costs a little light. Fight what lurks there, and keep your lamp burning.",
     "每走进一个房间都要耗掉一点光亮。打倒潜伏的怪物，别让你的灯熄灭。",
     "每走進一個房間都要耗掉一點光亮。打倒潛伏的怪物，別讓你的燈熄滅。",
     "Jeder Raum, den du betrittst, kostet ein wenig Licht. Bekämpfe, was dort lauert, und halte deine Lampe am Brennen.",
     "Chaque salle où tu entres coûte un peu de lumière. Combats ce qui s'y cache et garde ta lampe allumée."),
    ("ids_tut_comic_4",
     "Bring relic shards home: they make relics, and relics make the guild strong. The Cliff Door is open.",
     "把遗物碎片带回家：碎片拼成遗物，遗物让公会强大。崖门已经打开了。",
     "把遺物碎片帶回家：碎片拼成遺物，遺物讓公會強大。崖門已經打開了。",
     "Bring Reliktsplitter heim: Aus ihnen werden Relikte, und Relikte machen die Gilde stark. Die Klippentür steht offen.",
     "Rapporte des éclats de relique : ils forment des reliques, et les reliques rendent la guilde forte. "
     "La Porte de la falaise est ouverte."),
    ("ids_tut_comic_next", "Tap to go on", "点击继续", "點擊繼續", "Tippen zum Weiterlesen", "Touche pour continuer"),
    ("ids_tut_comic_skip", "Skip", "跳过", "跳過", "Überspringen", "Passer"),
]:
    T(_key, _en, _chs, _cht, _de, _fr)
