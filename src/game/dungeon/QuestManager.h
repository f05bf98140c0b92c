// The progress of a task run: what the task counts (items held, cards entered or monsters killed, of the
// kinds it names), how far the run has got, and the floor number the run shows.
#pragma once

#include <vector>

#include "game/frame/SharedEnums.h"

namespace cq {

class QuestManager final {
public:
    QuestManager(int id, int level, int count);

    // Reads the task's kind and turns its target keys into ids of that kind's records.
    void InitInfo(int taskId);
    // Counts `num` up (isAdd) or down when the kind and the id are the task's.
    void SetCount(TasksType type, int id, int num, bool isAdd);
    // The count never goes below 0; every change is announced.
    void AddCount(int val);
    void SetTasksLevel(int val) { _level += val; }
    void SetIsNormal() { _isNormal = true; }

    int TaskId() const { return _taskId; }
    int Level() const { return _level; }
    int Count() const { return _count; }
    TasksType Type() const { return taskType; }
    const std::vector<int>& TargetIds() const { return targetIds; }
    bool IsNormal() const { return _isNormal; }

private:
    int _taskId;
    int _level;
    int _count;
    TasksType taskType = TasksType::ItemTask;
    std::vector<int> targetIds;
    bool _isNormal = false;
};

}  // namespace cq
