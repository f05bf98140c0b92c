// Task difficulty levels: the dungeon a task of that difficulty runs in, what entering costs and what
// finishing pays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/Pairs.h"

namespace cq {

struct TaskLevelFields {
    int questDifficulty = 0;
    int startDisplayLevel = 0;
    std::string questWorld;  // level key
    std::string shardType;   // shard key
    int shardCount = 0;
    std::vector<StrStrIntPair> reward;  // indexed by RewardType

    void Read(RowReader& reader);
};

struct TaskLevelItemInfo : DataItemInfo, TaskLevelFields {
    static constexpr std::string_view kCategory = "TaskLevelItemInfo";
};

class TaskLevelItem : public DataItem, public TaskLevelFields {
public:
    using InfoType = TaskLevelItemInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class TaskLevelList final : public DataListObject<TaskLevelItem> {
public:
    TaskLevelList() : DataListObject("TaskLevelList") {}
    std::string GetClassName() const override { return std::string(TaskLevelItemInfo::kCategory); }

    // The record of the first row, in table order, of difficulty `diff`; none when no row has it.
    const TaskLevelItemInfo* GetLevelInfoByDiff(int diff);
};

}  // namespace cq
