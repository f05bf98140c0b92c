// The content pipeline's gate: checks loaded tables, floor layouts and tile sets against everything the
// game relies on (keys that resolve, rules that read, counts that fit) and reports each fault with its
// file, row and field. The game only ever meets content that passed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/data/ContentReport.h"
#include "game/data/Pairs.h"

namespace cq {

class CardItem;
class DataManager;

// One tile node of a floor layout, as its TileController authors it.
struct LayoutNode {
    std::string path;  // the node's object path, for messages
    int x = 0;
    int y = 0;
    bool blocked = false;
    std::string cardGroup;
    bool entrance = false;
};

struct LayoutData {
    std::string file;
    std::vector<LayoutNode> nodes;
};

// A world's tile set, as its TileBuilder authors it.
struct TileSetData {
    std::string file;
    std::map<std::string, std::vector<std::string>> lists;  // field name -> material or room names
};

class ContentCheck {
public:
    // Faults name the table files as <tablesFolder>/<Table>.json.
    ContentCheck(DataManager& data, ContentReport& report, std::string tablesFolder);

    // Every table rule: keys, rules, counts and the keys the code relies on.
    void CheckTables();
    // The layouts every level names, the decks drawn on them, and the nodes themselves.
    void CheckLayouts(const std::map<std::string, LayoutData>& layouts);
    // Every world lies on some path of play; task and tutorial worlds keep to one floor at a time and the
    // tutorial's floors are fully laid out; every task's target can be had in the world of its levels;
    // every card, group, item and monster is reached by something in play.
    void CheckPaths(const std::map<std::string, LayoutData>& layouts);
    // The tile set every level names; `rooms` are the room templates that exist.
    void CheckTileSets(const std::map<std::string, TileSetData>& tileSets, const std::set<std::string>& rooms);

    // The shape of a rule's parameters, as the check reads them.
    enum class Param {
        Int, Float, Text, Item, ItemOrRandom, ItemGroup, MonsterGroup, Shard, Equipment, LevelBuff, BattleBuff,
        LevelBuffType, BattleBuffType, Checkpoint, CraftKind, Species
    };
    // The parameters of a rules-engine rule by name; none for a name the check does not know.
    static const std::vector<Param>* GameRuleParams(const std::string& name);

    // What the tutorial's last step pays: floor 0's rooms must cost no more.
    static constexpr int kTutorialCleanupCoins = 20;

private:
    std::string File(const std::string& table) const;
    void Fault(const std::string& table, const std::string& row, const std::string& field, const std::string& what);
    bool HasKey(const std::string& category, const std::string& key) const;
    void CheckParams(const std::string& table, const std::string& row, const std::string& field,
                     const ActionRecord& rule, const std::vector<Param>& params);
    void CheckGameRule(const std::string& table, const std::string& row, const std::string& field,
                       const ActionRecord& rule, bool condition);
    void CheckRef(const std::string& table, const std::string& row, const std::string& field,
                  const std::string& category, const std::string& key, bool emptyAllowed = false);
    void CheckGroupPairs(const std::string& table, const std::string& row, const std::string& field,
                         const std::string& category, const std::vector<StrIntPair>& pairs);

    void CheckCards();
    void CheckCardFlow(const CardItem& card);
    void CheckFirstSteps();
    void CheckTaskBands(const std::set<int>& levels);
    void CheckGroups();
    void CheckDecks();
    void CheckLevels();
    void CheckMonsters();
    void CheckBuffs();
    void CheckItems();
    void CheckRecipes();
    void CheckProgression();
    void CheckFixedKeys();
    struct Reach;
    Reach WorldReach(const std::string& world, const std::map<std::string, LayoutData>& layouts) const;

    DataManager& _data;
    ContentReport& _report;
    std::string _tablesFolder;
    std::map<std::string, std::set<std::string>, std::less<>> _keys;  // category -> keys
    std::map<std::string, std::string> _tableOf;  // category -> table class name
    std::set<std::string> _levelBuffTypes;
    std::set<std::string> _battleBuffTypes;
};

}  // namespace cq
