/*
 * Tracks the progress of one task. Building the object resolves the task's target keys into record
 * ids; reported changes are then filtered by kind and id in SetCount, and those that match reach
 * AddCount, which updates the count and announces it on the event bus. A task without a record
 * leaves the id list empty, so SetCount matches nothing.
 */
#include "game/dungeon/QuestManager.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/Log.h"

namespace cq {

QuestManager::QuestManager(int id, int level, int count) : _taskId(id), _level(level), _count(count) { InitInfo(id); }

void QuestManager::InitInfo(int taskId) {
    targetIds.clear();
    const DataManager* data = DataManager::Instance();
    const TaskItemInfo* task = data ? data->GetData<TaskItemInfo>(taskId) : nullptr;
    if (!task) {
        Log::Error("task {0} has no record; the task run counts nothing", taskId);
        return;
    }
    taskType = task->targetType;
    for (const std::string& key : task->targetId) {
        int id = 0;
        switch (taskType) {
            case TasksType::ItemTask: id = data->GetId<InventoryItemInfo>(key); break;
            case TasksType::EventTask: id = data->GetId<CardInfo>(key); break;
            case TasksType::MonsterTask: id = data->GetId<MonsterInfo>(key); break;
            default: Log::Error("targetType is wrong"); break;
        }
        targetIds.push_back(id);
    }
}

void QuestManager::SetCount(TasksType type, int id, int num, bool isAdd) {
    if (type != taskType) return;
    if (std::find(targetIds.begin(), targetIds.end(), id) == targetIds.end()) return;
    AddCount(isAdd ? num : -num);
}

void QuestManager::AddCount(int val) {
    // With a count of 2, a val of -5 gives max(0, -3) = 0, and a later +1 gives 1.
    _count = std::max(0, _count + val);
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::RefreshTasksCount);
}

}  // namespace cq
