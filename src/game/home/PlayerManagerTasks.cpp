#include <cstdint>

#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/frame/GameConstant.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/home/HomeClock.h"

namespace cq {

namespace {

struct TaskDraw {
    const TaskItemInfo* task = nullptr;
    const TaskLevelItemInfo* level = nullptr;
    int diff = 0;
};

// A task of `kind` at difficulty `diff`: a row picked at random among those whose band holds it, and
// the first level of that difficulty. None when the tables have no such pair.
TaskDraw DrawAt(DataManager& data, TasksType kind, int diff) {
    std::vector<const TaskItemInfo*> candidates;
    for (int id = 0; id < data.TaskListCount(); ++id) {
        const TaskItemInfo* t = data.GetData<TaskItemInfo>(id);
        if (t && t->targetType == kind && t->progressMin <= diff && diff <= t->progressMax) candidates.push_back(t);
    }
    const TaskLevelItemInfo* level = data.GetTasksLeveInfoByDiff(diff);
    if (candidates.empty() || !level) return {};
    const int pick = eng::Random::Range(0, static_cast<int>(candidates.size()));
    return {candidates[static_cast<std::size_t>(pick)], level, diff};
}

}  // namespace

void PlayerManager::UpdateTaskList() {
    DataManager* data = DataManager::Instance();
    if (!data || !_account) return;
    auto tasks = NewRecordList<TaskStruct>();
    int unlocked = 0;
    if (const auto& sets = _account->UnlockedArtifactSet())
        for (const StoredString& key : *sets) unlocked += key ? 1 : 0;
    const int most = unlocked + 1;
    const int least = (unlocked + 2) / 2;  // ceil((n + 1) / 2)
    for (TasksType kind : {TasksType::ItemTask, TasksType::EventTask, TasksType::MonsterTask}) {
        const int diff = eng::Random::Range(least, most + 1);
        TaskDraw draw = DrawAt(*data, kind, diff);
        // Tables that leave a difficulty uncovered get the nearest easier one, then the nearest harder.
        for (int d = diff - 1; !draw.task && d >= 1; --d) draw = DrawAt(*data, kind, d);
        for (int d = diff + 1; !draw.task && d <= most + 8; ++d) draw = DrawAt(*data, kind, d);
        if (!draw.task) {
            Log::Error("no task of kind {0} and no task level fit difficulty {1}; the list has no task of that kind",
                       static_cast<int>(kind), diff);
            continue;
        }
        if (draw.diff != diff)
            Log::Warn("no task of kind {0} fits difficulty {1}; one of difficulty {2} is offered", static_cast<int>(kind),
                      diff, draw.diff);
        tasks->push_back(std::make_shared<TaskStruct>(draw.task->key, draw.level->key, draw.diff, false));
    }
    _account->SetTaskList(tasks);
    _account->SetTaskUpdateTime(std::make_shared<SerializableTime>(
        SerializableTime::FromWallClock(HomeClock::NextRenewal(SerializableTime::WallClockNow()))));
    // The list is the device's own: it goes to the local file whatever the cloud setting.
    SaveDocument(false, nullptr);
}

TaskStruct* PlayerManager::GetTaskByKey(const std::string& taskkey) const {
    if (!_account || !_account->TaskList()) return nullptr;
    for (const auto& task : *_account->TaskList())
        if (task && task->taskKey && *task->taskKey == taskkey) return task.get();
    return nullptr;
}

void PlayerManager::SetTaskStateByKey(const std::string& key, bool state) {
    if (TaskStruct* task = GetTaskByKey(key)) task->SetIsFinish(state);
}

}  // namespace cq
