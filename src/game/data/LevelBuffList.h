// Level buffs (effects that stay with the hero over several explored tiles) and battle buffs (effects
// inside fights): their group, rank, count and the actions they run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/ActionRecord.h"
#include "game/data/DataListObject.h"
#include "game/frame/EventInfo.h"

namespace cq {

struct BuffFields {
    std::string buffname;
    int stack = 0;
    std::string type;
    int priority = 0;
    std::string sfx;
    std::string effect;

    void Read(RowReader& reader);
};

struct LevelBuffInfo : DataItemInfo, BuffFields {
    static constexpr std::string_view kCategory = "LevelBuffInfo";
    std::vector<EventInfo> actions;
};

class LevelBuffItem : public DataItem, public BuffFields {
public:
    using InfoType = LevelBuffInfo;
    std::vector<ActionRecord> actions;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class LevelBuffList final : public DataListObject<LevelBuffItem> {
public:
    LevelBuffList() : DataListObject("LevelBuffList") {}
    std::string GetClassName() const override { return std::string(LevelBuffInfo::kCategory); }
};

struct BattleBuffInfo : DataItemInfo, BuffFields {
    static constexpr std::string_view kCategory = "BattleBuffInfo";
    std::vector<EventInfo> actions;
    std::vector<std::string> counterbuffs;  // buff types this buff counters when applied
};

class BattleBuffItem : public DataItem, public BuffFields {
public:
    using InfoType = BattleBuffInfo;
    std::vector<ActionRecord> actions;
    std::vector<std::string> counterbuff;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class BattleBuffList final : public DataListObject<BattleBuffItem> {
public:
    BattleBuffList() : DataListObject("BattleBuffList") {}
    std::string GetClassName() const override { return std::string(BattleBuffInfo::kCategory); }
};

}  // namespace cq
