/*
 * Checks the loaded content tables, and the floor layouts and tile sets handed in, and adds each
 * fault found to a report with file, row and field. The constructor collects the key sets and buff
 * types that the later checks look up, so the tables must be loaded before it runs. CheckTables
 * needs the tables alone; CheckLayouts, CheckPaths and CheckTileSets also take data read
 * elsewhere. A fault does not stop the run: checks go on, and a broken reference is mostly left to
 * the one check that owns it.
 */
#include "game/data/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "game/data/DataManager.h"
#include "game/data/RuleReaders.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SharedEnums.h"
#include "game/rules/GameAction.h"

namespace cq {

namespace {

using P = ContentCheck::Param;

// Takes an unsigned number: a negative int cast to it prints as a huge value, which is why the
// layout check clamps coordinates to 0 before showing them.
std::string Num(std::size_t n) { return std::to_string(n); }

// Stores a table's keys under its runtime category, the name that references are checked against,
// and remembers the table's own name for messages. A key that occurs twice collapses into one
// entry.
template <typename L>
void CollectKeys(DataManager& data, std::map<std::string, std::set<std::string>, std::less<>>& keys,
                 std::map<std::string, std::string>& tableOf) {
    tableOf[data.Table<L>().GetClassName()] = data.Table<L>().TypeName();
    auto& set = keys[data.Table<L>().GetClassName()];
    for (const auto& row : data.Table<L>().Items()) set.insert(row.key);
}

// Gives the category whose keys a parameter must name, or null for kinds that name no row.
// CheckParams makes a string of the result, so a new kind needs either a category here or a case
// of its own there.
const char* CategoryOf(P p) {
    switch (p) {
        case P::Item:
        case P::ItemOrRandom: return "InventoryItemInfo";
        case P::ItemGroup: return "ItemGroupInfo";
        case P::MonsterGroup: return "MonsterGroupInfo";
        case P::Shard: return "ShardInfo";
        case P::Equipment: return "EquipmentInfo";
        case P::LevelBuff: return "LevelBuffInfo";
        case P::BattleBuff: return "BattleBuffInfo";
        case P::Checkpoint: return "CheckpointInfo";
        default: return nullptr;
    }
}

// Null means the name is unknown, while an empty list means it is known and takes no parameters;
// callers rely on the difference. The pointer leads into a static table and stays valid.
const std::vector<P>* FindParams(const std::map<std::string, std::vector<P>, std::less<>>& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// The actions a level buff may have, with the kinds of their parameters in order. CheckBuffs
// refuses a name that is not here.
const std::map<std::string, std::vector<P>, std::less<>>& LevelBuffParams() {
    static const std::map<std::string, std::vector<P>, std::less<>> t = {
        {"HpChange", {P::Float, P::Float}}, {"LoseItem", {P::ItemOrRandom, P::Int}}, {"ChangeCoin", {P::Int, P::Int}}};
    return t;
}

// The skills a hero row may list. They are looked up by name directly, unlike monster skills,
// which go through a SkillList row first.
const std::map<std::string, std::vector<P>, std::less<>>& HeroSkillParams() {
    static const std::map<std::string, std::vector<P>, std::less<>> t = {
        {"HpBonus", {P::Int}}, {"CoinBonus", {P::Int}}, {"AttackBonus", {P::Species, P::Int}}};
    return t;
}

// Keyed by the skill kind, which is the action field of a SkillList row and not the row's key.
// Several rows can thus share one kind and its parameter list.
const std::map<std::string, std::vector<P>, std::less<>>& SkillKindParams() {
    static const std::map<std::string, std::vector<P>, std::less<>> t = {
        {"Ambush", {}},           {"CombatBuff", {P::BattleBuff}}, {"Attack", {}},
        {"SunderArmor", {P::Int}}, {"SelfDestruction", {P::Float}}, {"LostItem", {P::ItemOrRandom}},
        {"Leech", {P::Float, P::Float}}};
    return t;
}

}  // namespace

// Parameter kinds of the card and item rules. A new rule needs an entry here as well as in
// GameAction: CheckGameRule checks parameters only for names it finds here, and WorldReach uses
// the same kinds to see which groups and items a rule brings into play.
const std::vector<ContentCheck::Param>* ContentCheck::GameRuleParams(const std::string& name) {
    static const std::map<std::string, std::vector<P>, std::less<>> t = {
        {"Dice", {P::Int, P::Int}},
        {"True", {}},
        {"False", {}},
        {"DoNothing", {}},
        {"HaveItem", {P::Item}},
        {"StrCheck", {P::Int}},
        {"EndCheck", {P::Int}},
        {"AgileCheck", {P::Int}},
        {"LuckCheck", {P::Int}},
        {"AlchemyCheck", {P::Int}},
        {"BlacksmithCheck", {P::Int}},
        {"SurvivalCheck", {P::Int}},
        {"PlayAd", {}},
        {"CheckAd", {}},
        {"AllExplored", {P::Int}},
        {"LightChange", {P::Int, P::Int}},
        {"EnterBattle", {P::MonsterGroup}},
        {"LootFromGroup", {P::ItemGroup, P::Int}},
        {"HealthChange", {P::Int, P::Int}},
        {"DefChange", {P::Int, P::Int}},
        {"CoinChange", {P::Int, P::Int}},
        {"CraftOpened", {P::CraftKind}},
        {"AddShard", {P::Shard, P::Int}},
        {"RemoveItem", {P::ItemOrRandom, P::Int}},
        {"Equip", {P::Equipment}},
        {"GetItem", {P::ItemOrRandom, P::Int}},
        {"GetItemFromGroup", {P::ItemGroup, P::Int}},
        {"ToNextFloor", {P::Float, P::Int, P::Int}},
        {"HpInc", {P::Int, P::Int}},
        {"DefInc", {P::Int, P::Int}},
        {"AtkInc", {P::Int, P::Int}},
        {"AdventureBuff", {P::LevelBuff}},
        {"CombatBuff", {P::BattleBuff}},
        {"RemoveAdventureBuff", {P::LevelBuffType}},
        {"RemoveCombatBuff", {P::BattleBuffType}},
        {"AttackTarget", {P::Int}},
        {"MCTalk", {P::Text}},
        {"CheckRateApp", {}},
        {"RateApp", {}},
        {"Transport", {P::Checkpoint}},
        {"RemoveItemGroup", {P::ItemGroup}},
        {"FinishQuest", {}},
    };
    return FindParams(t, name);
}

ContentCheck::ContentCheck(DataManager& data, ContentReport& report, std::string tablesFolder)
    : _data(data), _report(report), _tablesFolder(std::move(tablesFolder)) {
    // A category must be collected here before CheckRef can use it; otherwise each key of that
    // category would be reported as missing. Tables that no checked field refers to, such as
    // TaskList, are left out.
    CollectKeys<InventoryItemList>(_data, _keys, _tableOf);
    CollectKeys<EquipmentList>(_data, _keys, _tableOf);
    CollectKeys<ItemGroupList>(_data, _keys, _tableOf);
    CollectKeys<CardList>(_data, _keys, _tableOf);
    CollectKeys<CardGroupList>(_data, _keys, _tableOf);
    CollectKeys<DeckList>(_data, _keys, _tableOf);
    CollectKeys<LevelList>(_data, _keys, _tableOf);
    CollectKeys<RecipeList>(_data, _keys, _tableOf);
    CollectKeys<MonsterList>(_data, _keys, _tableOf);
    CollectKeys<MonsterGroupList>(_data, _keys, _tableOf);
    CollectKeys<MonsterTypeList>(_data, _keys, _tableOf);
    CollectKeys<SkillList>(_data, _keys, _tableOf);
    CollectKeys<ShardList>(_data, _keys, _tableOf);
    CollectKeys<ArtifactList>(_data, _keys, _tableOf);
    CollectKeys<LevelBuffList>(_data, _keys, _tableOf);
    CollectKeys<BattleBuffList>(_data, _keys, _tableOf);
    CollectKeys<HeroList>(_data, _keys, _tableOf);
    CollectKeys<CheckpointList>(_data, _keys, _tableOf);
    // Some rules name a buff by its type instead of its key, so the types are gathered separately.
    // Several rows may share one type.
    for (const auto& b : _data.Table<LevelBuffList>().Items()) _levelBuffTypes.insert(b.type);
    for (const auto& b : _data.Table<BattleBuffList>().Items()) _battleBuffTypes.insert(b.type);
}

std::string ContentCheck::File(const std::string& table) const {
    return (std::filesystem::path(_tablesFolder) / (table + ".json")).string();
}

// For faults in the tables, whose file follows from the table name. Layout and tile set faults go
// straight to the report because they bring their own file.
void ContentCheck::Fault(const std::string& table, const std::string& row, const std::string& field,
                         const std::string& what) {
    _report.Add(File(table), row, field, what);
}

// A category that was never collected counts as having no keys.
bool ContentCheck::HasKey(const std::string& category, const std::string& key) const {
    auto it = _keys.find(category);
    return it != _keys.end() && it->second.count(key) != 0;
}

// Reports a key that names no row of the category. An empty key passes only where the caller says
// the reference is optional.
void ContentCheck::CheckRef(const std::string& table, const std::string& row, const std::string& field,
                            const std::string& category, const std::string& key, bool emptyAllowed) {
    if (key.empty() && emptyAllowed) return;
    if (HasKey(category, key)) return;
    // Messages name the table an author edits, not the runtime category; the category itself is
    // the fallback.
    auto named = _tableOf.find(category);
    const std::string tableName = named == _tableOf.end() ? category : named->second;
    Fault(table, row, field, key.empty() ? "empty; names no " + tableName + " row"
                                         : "\"" + key + "\" is not a key of the " + tableName + " table");
}

// Checks a rule's parameters one by one against the expected kinds. The rule's name must have been
// looked up already, as the caller supplies the matching list.
void ContentCheck::CheckParams(const std::string& table, const std::string& row, const std::string& field,
                               const ActionRecord& rule, const std::vector<Param>& params) {
    const auto& ps = rule.parameters;
    if (ps.size() != params.size()) {
        Fault(table, row, field,
              rule.action + " takes " + Num(params.size()) + " parameter(s), " + Num(ps.size()) + " given");
        // The loop below indexes the given parameters by the expected count, so too few must stop
        // here. With too many, the expected ones are still checked.
        if (ps.size() < params.size()) return;
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The path leads to the exact string, for example _onSuccess[0].parameters[1].
        const std::string f = field + ".parameters[" + Num(i) + "]";
        const std::string& s = ps[i];
        int iv = 0;
        float fv = 0;
        switch (params[i]) {
            case P::Int:
                if (!EventArgs::ParseInt(s, iv)) Fault(table, row, f, "\"" + s + "\" is not a whole number");
                break;
            case P::Float:
                if (!EventArgs::ParseFloat(s, fv)) Fault(table, row, f, "\"" + s + "\" is not a number");
                break;
            case P::Text:
                if (s.empty()) Fault(table, row, f, "empty text key");
                break;
            case P::ItemOrRandom:
                // The word random stands in place of an item key, so it is not looked up.
                if (s != "random") CheckRef(table, row, f, CategoryOf(params[i]), s);
                break;
            case P::LevelBuffType:
                if (!_levelBuffTypes.count(s)) Fault(table, row, f, "\"" + s + "\" is not the type of any level buff");
                break;
            case P::BattleBuffType:
                if (!_battleBuffTypes.count(s)) Fault(table, row, f, "\"" + s + "\" is not the type of any battle buff");
                break;
            case P::CraftKind:
                if (s != "alchemy" && s != "blacksmith" && s != "survival")
                    Fault(table, row, f, "\"" + s + "\" is not one of alchemy, blacksmith, survival");
                break;
            case P::Species:
                if (!ParseCharacterSpecie(s)) Fault(table, row, f, "\"" + s + "\" is not a monster species");
                break;
            default:
                // The remaining kinds each name a row, and CategoryOf has a category for each of
                // them.
                CheckRef(table, row, f, CategoryOf(params[i]), s);
                break;
        }
    }
    // Rule-specific bounds the owners rely on.
    int a = 0, b = 0;
    // The size is tested again because a rule with too many parameters also gets this far. A value
    // that does not parse was reported above and is skipped here.
    if (rule.action == "Dice" && ps.size() == 2 && EventArgs::ParseInt(ps[1], b) && b < 1)
        Fault(table, row, field, "Dice needs an \"out of\" of at least 1");
    // The upper bound is exclusive: 1 and 2 always give 1, 2 and 5 give 2 to 4, and 1 and 1 leave
    // nothing to draw.
    if (rule.action == "ToNextFloor" && ps.size() == 3 && EventArgs::ParseInt(ps[1], a) && EventArgs::ParseInt(ps[2], b) &&
        (a < 1 || b <= a))
        Fault(table, row, field, "ToNextFloor draws from [" + ps[1] + ", " + ps[2] + "): it needs 1 <= first < second");
}

// Checks one rule in three stages: the game knows the name, it is of the sort this slot takes, and
// its parameters fit. Each of the first two failures ends the check, so a misplaced rule gives one
// fault and not a string of them.
void ContentCheck::CheckGameRule(const std::string& table, const std::string& row, const std::string& field,
                                 const ActionRecord& rule, bool condition) {
    const auto* form = GameAction::FindRule(rule.action);
    if (!form) {
        Fault(table, row, field, "\"" + rule.action + "\" is not a rule the game knows");
        return;
    }
    // The two sides differ when a condition sits among actions or an action is used as a
    // condition: HaveItem in _onSuccess is reported, as is GetItem in _condition.
    if ((form->kind == GameAction::RuleKind::Condition) != condition) {
        Fault(table, row, field,
              "\"" + rule.action + "\" is " + (condition ? "an action, not a condition" : "a condition, not an action"));
        return;
    }
    if (const auto* params = GameRuleParams(rule.action)) CheckParams(table, row, field, rule, *params);
}

// Checks a weighted list: the keys must exist, no weight may be negative and the weights must add
// up to more than 0. A single weight of 0 is accepted as long as another is positive.
void ContentCheck::CheckGroupPairs(const std::string& table, const std::string& row, const std::string& field,
                                   const std::string& category, const std::vector<StrIntPair>& pairs) {
    int total = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        CheckRef(table, row, field + "[" + Num(i) + "].key", category, pairs[i].key);
        // A negative weight is left out of the sum so that it can not hide a good one: 5 and -5
        // give one fault for the -5 and a total of 5, not a second fault for an empty group.
        if (pairs[i].val < 0) Fault(table, row, field + "[" + Num(i) + "].val", "a weight can not be negative");
        else total += pairs[i].val;
    }
    if (total <= 0) Fault(table, row, field, "the group is empty: nothing can be drawn from it");
}

// Runs the checks that need nothing but the tables. None of them changes the collected keys, so
// their order only decides the order of the faults in the report.
void ContentCheck::CheckTables() {
    CheckCards();
    CheckGroups();
    CheckDecks();
    CheckLevels();
    CheckMonsters();
    CheckBuffs();
    CheckItems();
    CheckRecipes();
    CheckProgression();
    CheckFixedKeys();
}

void ContentCheck::CheckCards() {
    const std::string t = "CardList";
    for (const auto& c : _data.Table<CardList>().Items()) {
        // An empty condition name is allowed because CardItem::GetInfo turns it into True.
        // Parameters without a name would have no rule to belong to, so they are a fault.
        if (!c._condition.action.empty()) CheckGameRule(t, c.key, "_condition", c._condition, true);
        else if (!c._condition.parameters.empty())
            Fault(t, c.key, "_condition", "parameters without a condition name");
        auto actions = [&](const std::vector<ActionRecord>& list, const char* field) {
            for (std::size_t i = 0; i < list.size(); ++i)
                CheckGameRule(t, c.key, std::string(field) + "[" + Num(i) + "]", list[i], false);
        };
        actions(c._onFlip, "_onFlip");
        actions(c._onSuccess, "_onSuccess");
        actions(c._onFail, "_onFail");
        auto parallel = [&](const std::vector<std::string>& dialogs, const char* field, std::size_t n, const char* of) {
            // Only a shorter array is a fault: 1 dialog for 2 actions is reported, while 3 for 2
            // passes. Empty strings fill the place of actions that show nothing.
            if (dialogs.size() < n)
                Fault(t, c.key, field, "has " + Num(dialogs.size()) + " entries for the " + Num(n) + " actions of " + of);
        };
        parallel(c._succActionDialogs, "_succActionDialogs", c._onSuccess.size(), "_onSuccess");
        parallel(c._succActionDialogDescs, "_succActionDialogDescs", c._onSuccess.size(), "_onSuccess");
        parallel(c._failActionDialogs, "_failActionDialogs", c._onFail.size(), "_onFail");
        parallel(c._failActionDialogDescs, "_failActionDialogDescs", c._onFail.size(), "_onFail");
        CheckCardFlow(c);
    }
}

// Looks at how a card's condition, actions and dialogs work together, which the checks of single
// rules can not see.
void ContentCheck::CheckCardFlow(const CardItem& c) {
    const std::string t = "CardList";
    // RemoveItem reads the item the condition left behind: HaveItem's own, or none after these (then its
    // key is used); a check or an advertisement leaves numbers there instead.
    static const std::set<std::string> kLeavesItem = {"", "True", "Dice", "False", "AllExplored", "HaveItem"};
    static const std::set<std::string> kFloorChange = {"ToNextFloor", "Transport", "FinishQuest"};
    // Both flags gather over the success and failure lists, because the question in _dialog
    // belongs to the card as a whole.
    bool leaves = false, station = false;
    auto scan = [&](const std::vector<ActionRecord>& list, const std::vector<std::string>& dialogs, const char* field) {
        // These two are kept for each list on its own: a success that changes the floor may stand
        // beside a failure that shows dialogs.
        bool changes = false, shows = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string& a = list[i].action;
            // The test uses the authored condition name, so the empty string in the set covers a
            // card without a condition.
            if (a == "RemoveItem" && !kLeavesItem.count(c._condition.action))
                Fault(t, c.key, std::string(field) + "[" + Num(i) + "]",
                      "RemoveItem after the condition " + c._condition.action + ", which leaves no item to remove");
            changes = changes || kFloorChange.count(a) > 0;
            station = station || a == "CraftOpened";
            // Only dialogs that have an action at the same index count. One beyond the last action
            // is never shown, as ReadActions drops it.
            shows = shows || (i < dialogs.size() && !dialogs[i].empty());
        }
        leaves = leaves || changes;
        // The dialog need not belong to the action that changes the floor; any action dialog in
        // the same list is enough for a fault.
        if (changes && shows)
            Fault(t, c.key, std::string(field) == "_onSuccess" ? "_succActionDialogs" : "_failActionDialogs",
                  "an action dialog beside a change of floor would outlive the floor");
    };
    scan(c._onSuccess, c._succActionDialogs, "_onSuccess");
    scan(c._onFail, c._failActionDialogs, "_onFail");
    // Runs after both scans, since either list may have set a flag: stairs found only in _onFail
    // still forbid a question.
    if ((leaves || station) && !c._dialog.empty())
        Fault(t, c.key, "_dialog", "stairs, exits, gates and stations go on without a question");
    if (c._conditionRemain && !c._noCost)
        Fault(t, c.key, "_noCost", "a card that stays after a failed condition must cost no light, or each try costs one");
}

// The three group tables have the same form and differ only in the category their keys must belong
// to.
void ContentCheck::CheckGroups() {
    for (const auto& g : _data.Table<CardGroupList>().Items())
        CheckGroupPairs("CardGroupList", g.key, "cardlist", "CardInfo", g.cardlist);
    for (const auto& g : _data.Table<ItemGroupList>().Items())
        CheckGroupPairs("ItemGroupList", g.key, "itemList", "InventoryItemInfo", g.itemList);
    for (const auto& g : _data.Table<MonsterGroupList>().Items())
        CheckGroupPairs("MonsterGroupList", g.key, "monster", "MonsterInfo", g.monster);
}

// A deck mixes two sorts of lists. The filling groups are weights to draw by, while entrance and
// special cards are numbers of cards to place, so each of those must be at least 1.
void ContentCheck::CheckDecks() {
    const std::string t = "DeckList";
    for (const auto& d : _data.Table<DeckList>().Items()) {
        CheckGroupPairs(t, d.key, "fillingGroups", "CardGroupInfo", d.fillingGroups);
        auto counts = [&](const std::vector<StrIntPair>& list, const char* field) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                CheckRef(t, d.key, std::string(field) + "[" + Num(i) + "].key", "CardGroupInfo", list[i].key);
                if (list[i].val < 1)
                    Fault(t, d.key, std::string(field) + "[" + Num(i) + "].val", "a card count must be at least 1");
            }
        };
        // An empty entrance list is no fault here, because the layout may bring its own entrance;
        // CheckLayouts compares the two.
        counts(d.entranceCard, "entranceCard");
        counts(d.specialCard, "specialCard");
    }
}

void ContentCheck::CheckLevels() {
    const std::string t = "LevelList";
    const auto& levels = _data.Table<LevelList>();
    // An empty table has no row to blame, so the row and field stay blank.
    if (levels.Count() == 0) Fault(t, "", "", "empty: row 0 is the world every run starts in");
    for (const auto& l : levels.Items()) {
        if (l.depth < 1) Fault(t, l.key, "depth", "a world needs at least one floor");
        if (l.MonsterLevelup < 1) Fault(t, l.key, "MonsterLevelup", "must be at least 1 (floors per monster level step)");
        // Pairs each field name with its value so that one test serves all three. Zero is accepted
        // and means no growth is refused here.
        for (const auto& [field, v] : {std::pair<const char*, int>{"HpLevelup", l.HpLevelup}, {"AtkLevelup", l.AtkLevelup},
                                       {"DefLevelup", l.DefLevelup}})
            if (v < 0) Fault(t, l.key, field, "can not be negative");
        // With every nextWorld resolving and every depth positive, the floor walk never leaves the table.
        CheckRef(t, l.key, "nextWorld", "LevelInfo", l.nextWorld);
        if (l.deckNames.empty()) Fault(t, l.key, "deckNames", "a world needs a deck group for its floors");
        // In a deck entry the key is a layout name and the val a deck key. Only the deck can be
        // looked up here; whether the layout exists is tested in CheckLayouts, which skips empty
        // names since they are reported here.
        for (std::size_t g = 0; g < l.deckNames.size(); ++g) {
            const auto& decks = l.deckNames[g].decks;
            std::string field = "deckNames[" + Num(g) + "].decks";
            if (decks.empty()) Fault(t, l.key, field, "a deck group needs at least one (layout, deck) entry");
            for (std::size_t i = 0; i < decks.size(); ++i) {
                if (decks[i].key.empty()) Fault(t, l.key, field + "[" + Num(i) + "].key", "empty layout name");
                CheckRef(t, l.key, field + "[" + Num(i) + "].val", "DeckInfo", decks[i].val);
            }
        }
    }
}

// Checks the skill rows first and then the monsters that use them. A monster's action names a
// SkillList row, that row's action names the kind, and the kind decides which parameters the
// monster must give.
void ContentCheck::CheckMonsters() {
    bool attackSkill = false;
    for (const auto& s : _data.Table<SkillList>().Items()) {
        if (!FindParams(SkillKindParams(), s.action))
            Fault("SkillList", s.key, "action", "\"" + s.action + "\" is not a skill kind the battle code knows");
        if (s.key == "Attack") attackSkill = true;
    }
    // The row is wanted by its key. A row of another name whose kind is Attack does not satisfy
    // this.
    if (!attackSkill) Fault("SkillList", "", "key", "no row \"Attack\": the hero's basic attack uses it");
    // Returns the kind behind a skill key as a pointer into the table, or null if no row has the
    // key.
    auto kindOf = [this](const std::string& key) -> const std::string* {
        for (const auto& s : _data.Table<SkillList>().Items())
            if (s.key == key) return &s.action;
        return nullptr;
    };
    const std::string t = "MonsterList";
    for (const auto& m : _data.Table<MonsterList>().Items()) {
        CheckRef(t, m.key, "monsterType", "MonsterTypeInfo", m.monsterType);
        bool attacks = false;
        auto skills = [&](const std::vector<ActionRecord>& list, const char* field) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::string f = std::string(field) + "[" + Num(i) + "]";
                const std::string* kind = kindOf(list[i].action);
                if (!kind) {
                    Fault(t, m.key, f + ".action", "\"" + list[i].action + "\" is not a key of the SkillList table");
                    continue;
                }
                // The kind is compared, not the key, so a skill of any name serves if its kind is
                // Attack. One in any of the three lists is enough.
                if (*kind == "Attack") attacks = true;
                // A kind the battle code does not know was reported once at its SkillList row, so
                // it is passed over here instead of being repeated for each monster.
                if (const auto* params = FindParams(SkillKindParams(), *kind)) CheckParams(t, m.key, f, list[i], *params);
            }
        };
        skills(m.OnRoundStart, "OnRoundStart");
        skills(m.OnAttack, "OnAttack");
        skills(m.OnDead, "OnDead");
        if (!attacks) Fault(t, m.key, "OnAttack", "no Attack-kind skill: the monster would deal no normal damage");
    }
}

// Checks both buff tables. Besides each row's own values it demands the Haunted row, which the
// game looks for by name.
void ContentCheck::CheckBuffs() {
    bool haunted = false;
    for (const auto& b : _data.Table<LevelBuffList>().Items()) {
        if (b.key == "Haunted") {
            haunted = true;
            // The key and the type have to agree because the buff is added by its key but removed
            // by its type.
            if (b.type != "Haunted")
                Fault("LevelBuffList", b.key, "type", "must be \"Haunted\": light coming back removes buffs of that type");
        }
        if (b.stack < 1) Fault("LevelBuffList", b.key, "stack", "must be at least 1");
        for (std::size_t i = 0; i < b.actions.size(); ++i) {
            std::string f = "actions[" + Num(i) + "]";
            const auto* params = FindParams(LevelBuffParams(), b.actions[i].action);
            if (!params) Fault("LevelBuffList", b.key, f + ".action", "\"" + b.actions[i].action + "\" is not a level-buff action");
            else CheckParams("LevelBuffList", b.key, f, b.actions[i], *params);
        }
    }
    if (!haunted) Fault("LevelBuffList", "", "key", "no row \"Haunted\": darkness adds it");
    const auto& names = BattleBuffActionNames();
    for (const auto& b : _data.Table<BattleBuffList>().Items()) {
        if (b.stack < 1) Fault("BattleBuffList", b.key, "stack", "must be at least 1");
        for (std::size_t i = 0; i < b.actions.size(); ++i) {
            std::string f = "actions[" + Num(i) + "]";
            if (std::find(names.begin(), names.end(), b.actions[i].action) == names.end())
                Fault("BattleBuffList", b.key, f + ".action", "\"" + b.actions[i].action + "\" is not a battle-buff action");
            // Every battle buff action takes two numbers, whatever its name, so the parameters are
            // checked even after an unknown name.
            CheckParams("BattleBuffList", b.key, f, b.actions[i], {P::Float, P::Float});
        }
        // A counterbuff entry names a type, so it is looked up among the types collected by the
        // constructor and not among the keys.
        for (std::size_t i = 0; i < b.counterbuff.size(); ++i)
            if (!_battleBuffTypes.count(b.counterbuff[i]))
                Fault("BattleBuffList", b.key, "counterbuff[" + Num(i) + "]",
                      "\"" + b.counterbuff[i] + "\" is not the type of any battle buff");
    }
}

// An item's rules run without a card around them. They must all be actions, and those that lean on
// a condition or a target get extra tests.
void ContentCheck::CheckItems() {
    for (const auto& it : _data.Table<InventoryItemList>().Items()) {
        if (it.stack < 1) Fault("InventoryItemList", it.key, "stack", "a slot must hold at least 1");
        for (std::size_t i = 0; i < it.actions.size(); ++i) {
            std::string f = "actions[" + Num(i) + "]";
            CheckGameRule("InventoryItemList", it.key, f, it.actions[i], false);
            // This is tested in one direction only: an item may ask for a target without having an
            // AttackTarget action.
            if (it.actions[i].action == "AttackTarget" && !it.requireTarget)
                Fault("InventoryItemList", it.key, f, "AttackTarget needs a target: set requireTarget");
            if (it.actions[i].action == "RemoveItem")
                Fault("InventoryItemList", it.key, f, "RemoveItem in an item has no condition to read the item from");
        }
    }
    for (const auto& e : _data.Table<EquipmentList>().Items())
        if (e.durability < 1) Fault("EquipmentList", e.key, "durability", "must be at least 1");
}

// Checks that a recipe's lists match in length as well as in content. Products are indexed by
// level and upgrade costs by step, so the first list must be longer than the second by at least
// one.
void ContentCheck::CheckRecipes() {
    const std::string t = "RecipeList";
    const auto& rows = _data.Table<RecipeList>().Items();
    // Finds the row itself and not just its key, because the number of products of a following
    // recipe is needed below.
    auto find = [&rows](const std::string& key) -> const RecipeItem* {
        for (const auto& r : rows)
            if (r.key == key) return &r;
        return nullptr;
    };
    for (const auto& r : rows) {
        for (std::size_t i = 0; i < r.products.size(); ++i)
            CheckRef(t, r.key, "products[" + Num(i) + "]", "InventoryItemInfo", r.products[i]);
        if (r.products.empty()) Fault(t, r.key, "products", "a recipe must make something");
        for (std::size_t i = 0; i < r.recipe.size(); ++i) {
            CheckRef(t, r.key, "recipe[" + Num(i) + "].key", "InventoryItemInfo", r.recipe[i].key);
            if (r.recipe[i].val < 1) Fault(t, r.key, "recipe[" + Num(i) + "].val", "a reagent count must be at least 1");
        }
        // With 3 upgrade costs the levels run from 0 to 3, which takes 4 products. More than that
        // is accepted.
        if (r.products.size() < r.upgradeCosts.size() + 1)
            Fault(t, r.key, "products", "has " + Num(r.products.size()) + " entries; " + Num(r.upgradeCosts.size()) +
                                             " upgrade steps need " + Num(r.upgradeCosts.size() + 1));
        // Here the lengths must be equal, one description for each step.
        if (r.upgradeDesc.size() != r.upgradeCosts.size())
            Fault(t, r.key, "upgradeDesc", "has " + Num(r.upgradeDesc.size()) + " entries for " +
                                               Num(r.upgradeCosts.size()) + " upgrade steps");
        for (std::size_t i = 0; i < r.alsoUpgrade.size(); ++i) {
            std::string f = "alsoUpgrade[" + Num(i) + "]";
            const RecipeItem* follower = find(r.alsoUpgrade[i]);
            if (!follower) {
                Fault(t, r.key, f, "\"" + r.alsoUpgrade[i] + "\" is not a key of the RecipeList table");
                continue;
            }
            // A follower rises with the leading recipe, so it needs a product for each level the
            // leader can reach: a leader with 2 costs needs a follower with at least 3 products.
            if (follower->products.size() < r.upgradeCosts.size() + 1)
                Fault(t, r.key, f, r.alsoUpgrade[i] + " has " + Num(follower->products.size()) + " products for the " +
                                       Num(r.upgradeCosts.size()) + " upgrade steps it follows");
        }
    }
}

// Checks what lies outside a single run: artifacts and their sets, heroes, tasks, the task levels
// and the tutorials. The difficulties seen on the way are collected for CheckTaskBands.
void ContentCheck::CheckProgression() {
    for (const auto& a : _data.Table<ArtifactList>().Items()) {
        if (a.shardRequired < 1) Fault("ArtifactList", a.key, "shardRequired", "must be at least 1");
        // Negative values count as an effect; only an artifact whose seven values are all 0 is
        // reported.
        if (std::all_of(a.playerAttributes.begin(), a.playerAttributes.end(), [](int v) { return v == 0; }) &&
            std::all_of(a.skillAttributes.begin(), a.skillAttributes.end(), [](int v) { return v == 0; }))
            Fault("ArtifactList", a.key, "playerAttributes", "an artifact gives no bonus at all");
    }
    CheckFirstSteps();
    for (const auto& s : _data.Table<ArtifactSetList>().Items()) {
        CheckRef("ArtifactSetList", s.key, "shard", "ShardInfo", s.shard);
        // The hero is optional, as a set may unlock none, but a key that is given must exist.
        CheckRef("ArtifactSetList", s.key, "player", "HeroInfo", s.player, true);
        if (s.artifacts.empty()) Fault("ArtifactSetList", s.key, "artifacts", "a set needs at least one artifact");
        for (std::size_t i = 0; i < s.artifacts.size(); ++i)
            CheckRef("ArtifactSetList", s.key, "artifacts[" + Num(i) + "]", "ArtifactInfo", s.artifacts[i]);
    }
    for (const auto& h : _data.Table<HeroList>().Items()) {
        for (std::size_t i = 0; i < h.inventory.size(); ++i)
            CheckRef("HeroList", h.key, "inventory[" + Num(i) + "]", "InventoryItemInfo", h.inventory[i]);
        // Equal values are fine: a hero may start with full light.
        if (h.lightMax < h.light) Fault("HeroList", h.key, "lightMax", "is below the starting light");
        for (std::size_t i = 0; i < h.skills.size(); ++i) {
            std::string f = "skills[" + Num(i) + "]";
            const auto* params = FindParams(HeroSkillParams(), h.skills[i].action);
            if (!params) Fault("HeroList", h.key, f + ".action", "\"" + h.skills[i].action + "\" is not a hero skill");
            else CheckParams("HeroList", h.key, f, h.skills[i], *params);
        }
    }
    if (_data.Table<HeroList>().Count() == 0) Fault("HeroList", "", "", "empty: row 0 is the hero of a new account");
    for (const auto& t : _data.Table<TaskList>().Items()) {
        // The kind of task decides which table its targets come from: items, cards for events, and
        // monsters for the rest.
        const char* category = t.targetType == TasksType::ItemTask    ? "InventoryItemInfo"
                               : t.targetType == TasksType::EventTask ? "CardInfo"
                                                                      : "MonsterInfo";
        if (t.targetId.empty()) Fault("TaskList", t.key, "targetId", "a task needs something to count");
        for (std::size_t i = 0; i < t.targetId.size(); ++i)
            CheckRef("TaskList", t.key, "targetId[" + Num(i) + "]", category, t.targetId[i]);
        if (t.progressMin > t.progressMax) Fault("TaskList", t.key, "progressMin", "is above progressMax");
        if (t.targetCount < 1) Fault("TaskList", t.key, "targetCount", "must be at least 1");
        if (t.levelDepth < 1) Fault("TaskList", t.key, "levelDepth", "a task dungeon needs at least one floor");
    }
    std::set<int> difficulties;
    for (const auto& l : _data.Table<TaskLevelList>().Items()) {
        CheckRef("TaskLevelList", l.key, "questWorld", "LevelInfo", l.questWorld);
        CheckRef("TaskLevelList", l.key, "shardType", "ShardInfo", l.shardType);
        // insert reports false when the difficulty is already in the set, so the second row and
        // any later one get the fault and the first does not.
        if (!difficulties.insert(l.questDifficulty).second)
            Fault("TaskLevelList", l.key, "questDifficulty",
                  "repeats difficulty " + Num(static_cast<std::size_t>(l.questDifficulty)) + ": only the first row of a difficulty is used");
        // The size test guards the access to reward[1] in the other branch. Entry 0 holds coins,
        // so its key is not looked up.
        if (l.reward.size() < 2) Fault("TaskLevelList", l.key, "reward", "needs an entry for coins (0) and for shards (1)");
        else CheckRef("TaskLevelList", l.key, "reward[1].key", "ShardInfo", l.reward[1].key);
    }
    for (const auto& tu : _data.Table<TutorialList>().Items())
        CheckRef("TutorialList", tu.key, "tutorialLevel", "LevelInfo", tu.tutorialLevel, true);
    // Must follow the loop above, which fills the set of difficulties.
    CheckTaskBands(difficulties);
}

void ContentCheck::CheckFirstSteps() {
    // What a new account meets first: its hero is free, the tutorial's bread is eaten without a target,
    // its one shard completes an artifact of the first set, and its cleanup pays a room of floor 0.
    const auto& heroes = _data.Table<HeroList>().Items();
    // The checks below read the first hero, and an empty table is already reported by
    // CheckProgression.
    if (heroes.empty()) return;
    for (const auto& s : _data.Table<ArtifactSetList>().Items())
        if (s.player == heroes.front().key)
            Fault("ArtifactSetList", s.key, "player", "hero row 0 is every account's first hero; no set unlocks it");
    const auto& kit = heroes.front().inventory;
    const InventoryItem* first = nullptr;
    // If the kit is empty or its first key matches no item, first stays null and the test below is
    // passed over; CheckProgression reports the unknown key.
    for (const auto& it : _data.Table<InventoryItemList>().Items())
        if (!kit.empty() && it.key == kit.front()) first = &it;
    if (first && (first->actions.empty() || first->requireTarget))
        Fault("HeroList", heroes.front().key, "inventory[0]", "the tutorial uses this item: it must be usable without a target");
    const auto& sets = _data.Table<ArtifactSetList>().Items();
    if (!sets.empty())
        for (const auto& key : sets.front().artifacts)
            for (const auto& a : _data.Table<ArtifactList>().Items())
                if (a.key == key && a.shardRequired != 1)
                    Fault("ArtifactList", a.key, "shardRequired", "the first set's artifacts need exactly 1 shard: the tutorial's one shard completes one");
    const auto& layers = _data.Table<LayerList>().Items();
    // Equality passes: a room that costs exactly what the tutorial leaves can still be paid for.
    if (!layers.empty() && layers.front().gridCost > kTutorialCleanupCoins)
        Fault("LayerList", layers.front().key, "gridCost",
              "floor 0's rooms must cost at most " + Num(static_cast<std::size_t>(kTutorialCleanupCoins)) + " coins, what the tutorial leaves the player");
}

// Takes the difficulties that have a dungeon and checks that each one play can ask for has a
// dungeon and a task of every kind.
void ContentCheck::CheckTaskBands(const std::set<int>& levels) {
    // Heroes unlocked through sets raise the difficulties drawn, up to one more than there are sets.
    const int top = _data.Table<ArtifactSetList>().Count() + 1;
    const std::pair<TasksType, const char*> kinds[] = {
        {TasksType::ItemTask, "item"}, {TasksType::EventTask, "event"}, {TasksType::MonsterTask, "monster"}};
    // With 4 sets the difficulties run from 1 to 5, so 5 dungeon rows are looked for and 15 pairs
    // of difficulty and kind.
    for (int d = 1; d <= top; ++d) {
        if (!levels.count(d))
            Fault("TaskLevelList", "", "questDifficulty", "no row for difficulty " + Num(static_cast<std::size_t>(d)) +
                                                              ": a task of that difficulty has no dungeon");
        for (const auto& [kind, name] : kinds) {
            const auto& tasks = _data.Table<TaskList>().Items();
            if (std::none_of(tasks.begin(), tasks.end(), [&, kind = kind](const TaskItem& t) {
                    // Both ends of the band count: a task from 2 to 4 serves difficulties 2, 3 and
                    // 4.
                    return t.targetType == kind && t.progressMin <= d && d <= t.progressMax;
                }))
                Fault("TaskList", "", "progressMin", std::string("no ") + name + " task for difficulty " +
                                                         Num(static_cast<std::size_t>(d)) + ": the board would have an empty slot");
        }
    }
}

void ContentCheck::CheckFixedKeys() {
    // Code builds these keys from row positions ("shard" + (i + 1), "SavePoint" + two digits), so each row
    // must carry the key of its position.
    const auto& shards = _data.Table<ShardList>().Items();
    // Row 0 must be shard1, row 1 shard2 and so on, so a row put in the middle shifts the key
    // wanted of each row after it.
    for (std::size_t i = 0; i < shards.size(); ++i)
        if (shards[i].key != "shard" + Num(i + 1))
            Fault("ShardList", shards[i].key, "key", "row " + Num(i) + " must be \"shard" + Num(i + 1) + "\"");
    const auto& points = _data.Table<CheckpointList>().Items();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Pads the number to two digits: row 0 wants SavePoint01, row 8 SavePoint09 and row 9
        // SavePoint10.
        std::string want = std::string("SavePoint") + (i + 1 < 10 ? "0" : "") + Num(i + 1);
        if (points[i].key != want) Fault("CheckpointList", points[i].key, "key", "row " + Num(i) + " must be \"" + want + "\"");
    }
    const auto& iaps = _data.Table<IapList>().Items();
    if (iaps.size() < 3) Fault("IapList", "", "", "the store sells three coin packs: rows coin0, coin1 and a third");
    // Only the first two rows have a fixed key; the third pack may have any.
    for (std::size_t i = 0; i < iaps.size() && i < 2; ++i)
        if (iaps[i].key != "coin" + Num(i)) Fault("IapList", iaps[i].key, "key", "row " + Num(i) + " must be \"coin" + Num(i) + "\"");
}

// Works in two passes. The first checks each layout's cells and notes how many are open to the
// deck and whether one is a fixed entrance. The second goes through the decks each level pairs
// with a layout and compares their card counts with those notes.
void ContentCheck::CheckLayouts(const std::map<std::string, LayoutData>& layouts) {
    // The nodes themselves.
    struct Slots {
        // Open cells without a card group, which the deck fills.
        int random = 0;
        // Set when an open cell with a valid card group is marked as the entrance.
        bool fixedEntrance = false;
    };
    std::map<std::string, Slots> slots;
    for (const auto& [name, layout] : layouts) {
        Slots s;
        std::set<std::pair<int, int>> seen;
        if (layout.nodes.empty()) _report.Add(layout.file, "", "", "no TileController nodes: the floor has no cells");
        for (const auto& n : layout.nodes) {
            if (n.x < 0) _report.Add(layout.file, n.path, "_x", "can not be negative");
            if (n.y < 0) _report.Add(layout.file, n.path, "_y", "can not be negative");
            // A set of coordinates finds a second node on the same cell, blocked ones included,
            // because this runs before blocked nodes are skipped.
            if (!seen.insert({n.x, n.y}).second)
                _report.Add(layout.file, n.path, "_x", "another node already sits at (" + Num(static_cast<std::size_t>(std::max(n.x, 0))) +
                                                           ", " + Num(static_cast<std::size_t>(std::max(n.y, 0))) + ")");
            // A blocked cell counts neither as a deck cell nor as an entrance.
            if (n.blocked) {
                if (!n.cardGroup.empty()) _report.Add(layout.file, n.path, "_cardGroup", "a blocked cell never holds a card");
                continue;
            }
            if (n.cardGroup.empty()) {
                ++s.random;
                if (n.entrance)
                    _report.Add(layout.file, n.path, "_entrance",
                                "only cells with a card group can be entrances; deck cells get theirs from the deck");
                continue;
            }
            if (!HasKey("CardGroupInfo", n.cardGroup))
                _report.Add(layout.file, n.path, "_cardGroup", "\"" + n.cardGroup + "\" is not a key of the CardGroupList table");
            if (n.entrance) s.fixedEntrance = true;
        }
        slots[name] = s;
    }
    // Every layout a level names exists and fits the decks drawn on it.
    const auto& decks = _data.Table<DeckList>().Items();
    // Adds up the cards a deck places. False means no deck has the key, which leaves both numbers
    // untouched; CheckLevels reports that case.
    auto deckCounts = [&decks](const std::string& key, int& entrance, int& special) {
        for (const auto& d : decks)
            if (d.key == key) {
                entrance = special = 0;
                // A negative count is a fault elsewhere and is taken as 0 here, so it can not make
                // an overfull deck seem to fit.
                for (const auto& e : d.entranceCard) entrance += std::max(e.val, 0);
                for (const auto& e : d.specialCard) special += std::max(e.val, 0);
                return true;
            }
        return false;
    };
    for (const auto& l : _data.Table<LevelList>().Items())
        for (std::size_t g = 0; g < l.deckNames.size(); ++g)
            for (std::size_t i = 0; i < l.deckNames[g].decks.size(); ++i) {
                const auto& entry = l.deckNames[g].decks[i];
                std::string field = "deckNames[" + Num(g) + "].decks[" + Num(i) + "]";
                auto it = slots.find(entry.key);
                if (it == slots.end()) {
                    if (!entry.key.empty()) Fault("LevelList", l.key, field + ".key", "no layout \"" + entry.key + "\"");
                    continue;
                }
                int entrance = 0, special = 0;
                if (!deckCounts(entry.val, entrance, special)) continue;
                const Slots& s = it->second;
                // Filling cards are not counted, as they only take what cells remain: 1 entrance
                // and 4 special cards need 5 deck cells, and a layout with 4 is reported.
                if (entrance + special > s.random)
                    Fault("LevelList", l.key, field, "deck " + entry.val + " draws " + Num(static_cast<std::size_t>(entrance)) +
                                                         " entrance and " + Num(static_cast<std::size_t>(special)) +
                                                         " special cards, but layout " + entry.key + " has " +
                                                         Num(static_cast<std::size_t>(s.random)) + " deck cells");
                // Together with the next test this keeps a floor to one source of entrances,
                // either the layout or the deck.
                if (entrance == 0 && !s.fixedEntrance)
                    Fault("LevelList", l.key, field, "neither deck " + entry.val + " nor layout " + entry.key +
                                                         " has an entrance: the floor could never be entered");
                if (entrance > 0 && s.fixedEntrance)
                    Fault("LevelList", l.key, field, "layout " + entry.key + " has its own entrance, and deck " + entry.val +
                                                         " adds entrance cards too");
            }
}

// What play can put in front of the hero: the cards a world's floors draw, the groups on the way, and the
// monsters and items those cards call up and hand out.
struct ContentCheck::Reach {
    // Keys as the content names them, whether or not a row exists for each; code that follows them
    // must allow for a failed lookup.
    std::set<std::string> cards, cardGroups, monsters, monsterGroups, items, itemGroups;
    void Add(const Reach& other) {
        // Joins each set with its counterpart. A set added to the struct must be added to this
        // list too, or its keys are lost when worlds are merged.
        for (auto [to, from] : {std::pair{&cards, &other.cards}, {&cardGroups, &other.cardGroups},
                                {&monsters, &other.monsters}, {&monsterGroups, &other.monsterGroups},
                                {&items, &other.items}, {&itemGroups, &other.itemGroups}})
            to->insert(from->begin(), from->end());
    }
};

namespace {

// Returns the first row with the key, or null. The pointer leads into the table's vector, so it
// holds only while that vector is unchanged.
template <typename Row>
const Row* RowOf(const std::vector<Row>& rows, const std::string& key) {
    for (const auto& r : rows)
        if (r.key == key) return &r;
    return nullptr;
}

}  // namespace

// Follows one world's content from its layouts and decks to card groups, cards, monster groups and
// monsters, and lastly to items. Each step reads the sets the step before it filled, so their
// order matters. An unknown world gives an empty result.
ContentCheck::Reach ContentCheck::WorldReach(const std::string& world, const std::map<std::string, LayoutData>& layouts) const {
    Reach r;
    const LevelItem* level = RowOf(_data.Table<LevelList>().Items(), world);
    if (!level) return r;
    for (const auto& group : level->deckNames)
        for (const auto& entry : group.decks) {
            if (auto it = layouts.find(entry.key); it != layouts.end())
                for (const auto& n : it->second.nodes)
                    if (!n.cardGroup.empty() && !n.blocked) r.cardGroups.insert(n.cardGroup);
            if (const DeckItem* deck = RowOf(_data.Table<DeckList>().Items(), entry.val))
                for (const auto* list : {&deck->fillingGroups, &deck->entranceCard, &deck->specialCard})
                    for (const auto& p : *list) r.cardGroups.insert(p.key);
        }
    // An entry of weight 0 is never drawn, so it brings no card into play.
    for (const auto& g : r.cardGroups)
        if (const auto* group = RowOf(_data.Table<CardGroupList>().Items(), g))
            for (const auto& p : group->cardlist)
                if (p.val > 0) r.cards.insert(p.key);
    // The rules' parameters that name groups and items, in cards and then in the items they give.
    auto scan = [&r](const ActionRecord& rule) {
        const auto* params = GameRuleParams(rule.action);
        if (!params) return;
        // Bounded by both lists, because a rule with too few parameters is reported elsewhere but
        // still passes through here.
        for (std::size_t i = 0; i < params->size() && i < rule.parameters.size(); ++i) {
            const std::string& v = rule.parameters[i];
            switch ((*params)[i]) {
                case Param::MonsterGroup: r.monsterGroups.insert(v); break;
                case Param::ItemGroup: r.itemGroups.insert(v); break;
                case Param::Item:
                case Param::ItemOrRandom:
                    // RemoveItem takes an item and HaveItem asks for one, so neither makes it
                    // obtainable. The word random names no particular item.
                    if (v != "random" && rule.action != "RemoveItem" && rule.action != "HaveItem") r.items.insert(v);
                    break;
                default: break;
            }
        }
    };
    for (const auto& key : r.cards)
        if (const CardItem* card = RowOf(_data.Table<CardList>().Items(), key))
            for (const auto* list : {&card->_onFlip, &card->_onSuccess, &card->_onFail})
                for (const auto& rule : *list) scan(rule);
    for (const auto& g : r.monsterGroups)
        if (const auto* group = RowOf(_data.Table<MonsterGroupList>().Items(), g))
            for (const auto& p : group->monster)
                if (p.val > 0) r.monsters.insert(p.key);
    // Items hand out items and the crafts turn what is held into more, until nothing new comes.
    for (std::size_t before = 0; before != r.items.size() + r.itemGroups.size();) {
        before = r.items.size() + r.itemGroups.size();
        for (const auto& g : std::set<std::string>(r.itemGroups))
            if (const auto* group = RowOf(_data.Table<ItemGroupList>().Items(), g))
                for (const auto& p : group->itemList)
                    if (p.val > 0) r.items.insert(p.key);
        // Loops over a copy because scan adds to the same set; keys found in this pass have their
        // actions read in the next one.
        for (const auto& key : std::set<std::string>(r.items))
            if (const InventoryItem* item = RowOf(_data.Table<InventoryItemList>().Items(), key))
                for (const auto& rule : item->actions) scan(rule);
        // A recipe counts once all its reagents can be had, whatever the amounts or the skill it
        // needs, and then the products of all its levels are added. A product that is itself a
        // reagent opens further recipes on a later pass.
        for (const auto& recipe : _data.Table<RecipeList>().Items())
            if (std::all_of(recipe.recipe.begin(), recipe.recipe.end(), [&r](const StrIntPair& p) { return r.items.count(p.key) > 0; }))
                r.items.insert(recipe.products.begin(), recipe.products.end());
    }
    return r;
}

// Finds the worlds play can reach, merges what they hold, and reports rows that nothing leads to.
// It also holds task and tutorial worlds to their stricter floor rules and checks that task
// targets can be found.
void ContentCheck::CheckPaths(const std::map<std::string, LayoutData>& layouts) {
    const auto& levels = _data.Table<LevelList>().Items();
    if (levels.empty()) return;
    // The worlds play can reach: the start world's chain, the tutorial's, and the task levels'.
    std::set<std::string> tutorial, task, reached;
    for (const auto& tu : _data.Table<TutorialList>().Items())
        if (!tu.tutorialLevel.empty()) tutorial.insert(tu.tutorialLevel);
    for (const auto& l : _data.Table<TaskLevelList>().Items()) task.insert(l.questWorld);
    // Row 0 is the start world. These keys are only the beginnings; the walk below adds the worlds
    // that follow each of them.
    std::vector<std::string> open = {levels.front().key};
    open.insert(open.end(), tutorial.begin(), tutorial.end());
    open.insert(open.end(), task.begin(), task.end());
    while (!open.empty()) {
        const std::string key = open.back();
        open.pop_back();
        const LevelItem* level = RowOf(levels, key);
        // A world seen before is skipped, so a chain that runs in a circle ends: from A to B and
        // back to A, the second A is dropped. An unknown key ends its chain as well.
        if (!level || !reached.insert(key).second) continue;
        open.push_back(level->nextWorld);
    }
    Reach all;
    for (const auto& l : levels) {
        // An unreached world adds nothing to the merged sets, so cards and groups that only it
        // uses are reported as unused too.
        if (!reached.count(l.key)) {
            Fault("LevelList", l.key, "key", "no path of play leads here: not on row 0's nextWorld chain, nor a tutorial or task world");
            continue;
        }
        Reach world = WorldReach(l.key, layouts);
        // A task or tutorial run counts its floors one by one: no stairs that skip floors there.
        if (tutorial.count(l.key) || task.count(l.key))
            for (const auto& key : world.cards)
                if (const CardItem* card = RowOf(_data.Table<CardList>().Items(), key))
                    for (const auto* list : {&card->_onSuccess, &card->_onFail})
                        for (const auto& rule : *list)
                            if (rule.action == "ToNextFloor" && rule.parameters.size() >= 3 &&
                                (rule.parameters[1] != "1" || rule.parameters[2] != "2"))
                                Fault("CardList", key, "_onSuccess", "world " + l.key +
                                      " is a task or tutorial world: its cards go down exactly one floor (ToNextFloor(d,1,2))");
        // Stricter than CheckLayouts, which accepts open cells without a group and leaves them to
        // the deck.
        if (tutorial.count(l.key))
            for (const auto& group : l.deckNames)
                for (const auto& entry : group.decks)
                    if (auto it = layouts.find(entry.key); it != layouts.end())
                        for (const auto& n : it->second.nodes)
                            if (!n.blocked && n.cardGroup.empty())
                                _report.Add(it->second.file, n.path, "_cardGroup",
                                            "the tutorial's floor is laid out in full: every open cell names its group");
        all.Add(world);
    }
    // Starting packs belong to no world, so they are added once, for all heroes.
    for (const auto& h : _data.Table<HeroList>().Items()) all.items.insert(h.inventory.begin(), h.inventory.end());
    // Reports the rows whose key is missing from the reached set. It must run after all worlds are
    // merged, or rows used by a later world would be reported.
    auto unused = [this](const char* table, const auto& rows, const std::set<std::string>& reach, const char* what) {
        for (const auto& row : rows)
            if (!reach.count(row.key)) Fault(table, row.key, "key", what);
    };
    unused("CardList", _data.Table<CardList>().Items(), all.cards, "no world's decks or layouts can draw this card");
    unused("CardGroupList", _data.Table<CardGroupList>().Items(), all.cardGroups, "no deck or layout of a world in play uses this group");
    unused("MonsterGroupList", _data.Table<MonsterGroupList>().Items(), all.monsterGroups, "no card in play calls up this group");
    unused("MonsterList", _data.Table<MonsterList>().Items(), all.monsters, "no monster group in play holds this monster");
    unused("ItemGroupList", _data.Table<ItemGroupList>().Items(), all.itemGroups, "no card or item in play draws from this group");
    unused("InventoryItemList", _data.Table<InventoryItemList>().Items(), all.items,
           "nothing in play gives this item: no group, card, item, recipe or starting pack");
    // A task's target must turn up in the worlds of the levels its difficulties use.
    for (const auto& t : _data.Table<TaskList>().Items()) {
        // Gathers the worlds of all difficulties within the task's band: a task from 2 to 3 looks
        // at the levels of difficulty 2 and 3. A target passes if any one of these worlds holds
        // it.
        Reach band;
        for (const auto& l : _data.Table<TaskLevelList>().Items())
            if (t.progressMin <= l.questDifficulty && l.questDifficulty <= t.progressMax) band.Add(WorldReach(l.questWorld, layouts));
        // Picks the set that fits the kind of task, with the same split as the category choice in
        // CheckProgression.
        const auto& found = t.targetType == TasksType::ItemTask ? band.items : t.targetType == TasksType::EventTask ? band.cards : band.monsters;
        for (std::size_t i = 0; i < t.targetId.size(); ++i)
            if (!found.count(t.targetId[i]))
                Fault("TaskList", t.key, "targetId[" + Num(i) + "]",
                      t.targetId[i] + " can not be had in the task worlds of difficulties " + Num(static_cast<std::size_t>(std::max(0, t.progressMin))) +
                          " to " + Num(static_cast<std::size_t>(std::max(0, t.progressMax))));
    }
}

// Checks that each level names a known tile set, and that each tile set has something to draw from
// and names room templates that exist.
void ContentCheck::CheckTileSets(const std::map<std::string, TileSetData>& tileSets, const std::set<std::string>& rooms) {
    std::set<std::string> used;
    for (const auto& l : _data.Table<LevelList>().Items()) {
        if (tileSets.find(l.builderName) == tileSets.end())
            Fault("LevelList", l.key, "builderName", "no tile set \"" + l.builderName + "\"");
        used.insert(l.builderName);
    }
    for (const auto& [name, set] : tileSets)
        for (const auto& [field, list] : set.lists) {
            if (list.empty()) _report.Add(set.file, "builder", field, "empty: a cell draws one of these");
            // Just these two lists hold room template names; the others are only checked for being
            // empty.
            if (field != "tiles" && field != "blockedTiles") continue;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (!rooms.count(list[i]))
                    _report.Add(set.file, "builder", field + "[" + Num(i) + "]", "no room template \"" + list[i] + "\"");
        }
}

}  // namespace cq
