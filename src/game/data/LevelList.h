// Levels: each row is a world, a run of floors with one dungeon scene, one tile set and a deck group per
// floor position; worlds chain through nextWorld into one overall floor numbering.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/Pairs.h"

namespace cq {

struct LevelInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "LevelInfo";

    struct DeckGroup {
        std::vector<StrIntPair> decks;  // map name, deck id
    };

    std::string scene;
    std::string builder;
    int depth = 0;
    std::string nextWorld;  // level key, kept as a key
    int monsterStartLevel = 0;
    int monsterLevelup = 0;
    int HPLevelup = 0;
    int AtkLevelup = 0;
    int DefLevelup = 0;
    std::vector<DeckGroup> decks;

    // The deck id for floor position `level` (deck groups used cyclically), one entry drawn uniformly;
    // `mapname` gets the entry's layout. -1 and "" when the world has no deck to offer.
    int GetDeckID(int level, std::string& mapname) const;
};

class LevelItem : public DataItem {
public:
    using InfoType = LevelInfo;

    struct DeckGroup {
        std::vector<StrStrPair> decks;  // map name, deck key
        void Read(RowReader& reader);
    };

    std::string sceneName;
    std::string builderName;
    int depth = 0;
    std::string nextWorld;
    int MonsterStartLevel = 0;
    int MonsterLevelup = 0;
    int HpLevelup = 0;
    int AtkLevelup = 0;
    int DefLevelup = 0;
    std::vector<DeckGroup> deckNames;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class LevelList final : public DataListObject<LevelItem> {
public:
    LevelList() : DataListObject("LevelList") {}
    std::string GetClassName() const override { return std::string(LevelInfo::kCategory); }

    // Converts an overall floor number into (world id, floor within that world), walking from row 0
    // through nextWorld; (-1, -1) with the error "can not find level config of {0}" when the walk leaves
    // the table. A chain of worlds without floors would walk forever; it ends the same way.
    IntIntPair GetLevelCount(int level);
};

}  // namespace cq
