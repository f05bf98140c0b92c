/*
 * Builds world records from level rows and maps an overall floor number to a world and a floor
 * within it. GetInfo turns deck keys into ids once, so GetDeckID later only has to choose a group
 * and draw an entry. GetLevelCount works on the raw rows, following nextWorld keys through the row
 * dictionary.
 */
#include "game/data/LevelList.h"

#include "engine/core/Random.h"
#include "game/data/DeckList.h"

namespace cq {

int LevelInfo::GetDeckID(int level, std::string& mapname) const {
    if (decks.empty()) {
        mapname.clear();
        return -1;
    }
    const int n = static_cast<int>(decks.size());
    // The double remainder keeps the index in 0..n-1 for negative levels too: with 3 groups, level
    // 4 gives 1 and level -1 gives 2.
    const auto& group = decks[static_cast<std::size_t>(((level % n) + n) % n)].decks;
    if (group.empty()) {
        mapname.clear();
        return -1;
    }
    // Range must leave out its upper bound here, or the draw could index one past the end.
    const auto& pick = group[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(group.size())))];
    mapname = pick.key;
    return pick.val;
}

void LevelItem::DeckGroup::Read(RowReader& reader) { reader.Field("decks", decks); }

void LevelItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("sceneName", sceneName);
    reader.Field("builderName", builderName);
    reader.Field("depth", depth);
    reader.Field("nextWorld", nextWorld);
    reader.Field("MonsterStartLevel", MonsterStartLevel);
    reader.Field("MonsterLevelup", MonsterLevelup);
    reader.Field("HpLevelup", HpLevelup);
    reader.Field("AtkLevelup", AtkLevelup);
    reader.Field("DefLevelup", DefLevelup);
    reader.Field("deckNames", deckNames);
}

std::unique_ptr<DataItemInfo> LevelItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<LevelInfo>();
    info->scene = sceneName;
    info->builder = builderName;
    info->depth = depth;
    info->nextWorld = nextWorld;
    // The runtime start level counts from zero: an authored 1 is stored as 0.
    info->monsterStartLevel = MonsterStartLevel - 1;
    info->monsterLevelup = MonsterLevelup;
    info->HPLevelup = HpLevelup;
    info->AtkLevelup = AtkLevelup;
    info->DefLevelup = DefLevelup;
    info->decks.reserve(deckNames.size());
    for (const auto& g : deckNames) {
        LevelInfo::DeckGroup out;
        out.decks.reserve(g.decks.size());
        for (const auto& d : g.decks) out.decks.emplace_back(d.key, center ? center->GetId<DeckInfo>(d.val) : -1);
        info->decks.push_back(std::move(out));
    }
    return info;
}

IntIntPair LevelList::GetLevelCount(int level) {
    int a = level;
    int world = Count() > 0 ? 0 : -1;
    int idle = 0;  // worlds passed without floors since the last one that had some
    while (world >= 0) {
        const LevelItem& row = _dataList[static_cast<std::size_t>(world)];
        // With depths 3 and 5 chained, floor 4 fails this test for the first world, drops to 1 and
        // is returned as floor 1 of the second.
        if (a < row.depth) return {world, a};
        if (row.depth > 0) idle = 0;
        else if (++idle > Count()) break;
        a -= row.depth;
        auto it = _dataDict.find(row.nextWorld);
        world = it == _dataDict.end() ? -1 : it->second;
    }
    Log::Error("can not find level config of {0}", level);
    return {-1, -1};
}

}  // namespace cq
