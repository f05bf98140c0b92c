// Daily tasks: what a task counts, how many, in which progress band it is offered and what it pays.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/EnumText.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct TaskFields {
    std::string questName;
    std::string questDes;
    int progressMin = 0;
    int progressMax = 0;
    int levelDepth = 0;
    TasksType targetType{};
    std::vector<std::string> targetId;
    std::string targetImage;
    std::string targetIds;
    int targetCount = 0;
    RewardType rewardType{};

    void Read(RowReader& reader);
};

struct TaskItemInfo : DataItemInfo, TaskFields {
    static constexpr std::string_view kCategory = "TaskItemInfo";
};

class TaskItem : public DataItem, public TaskFields {
public:
    using InfoType = TaskItemInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class TaskList final : public DataListObject<TaskItem> {
public:
    TaskList() : DataListObject("TaskList") {}
    std::string GetClassName() const override { return std::string(TaskItemInfo::kCategory); }
};

}  // namespace cq
