// The daily tasks: when the list of three is renewed (03:00 local time, or at start when it is stale or
// names rows the tables no longer have), the time left until then, the task of a board slot, and the two
// ends of a task run: paying the entry in shards when a task is taken, and the result and its reward
// when the run ends. The list and its renewal moment live in the account.
#pragma once

#include <optional>
#include <string>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SharedEnums.h"

namespace cq {

class Account4;
class PlayerManager;
class TaskStruct;
struct TaskItemInfo;
struct TaskLevelItemInfo;

class TasksManager final : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void Release() override;

    // Renews the list when it is due, missing or broken; the manager runs it itself once the account is
    // in.
    void InitTasks();
    // Time left until the renewal, "hh:mm:ss"; renews the list first (and raises RefreshAllTasks) when the
    // moment has come.
    std::string RefreshTime();
    // The task at a board slot; an index beyond the list logs "input index is wrong" and answers none.
    const TaskStruct* GetTaskStructByIndex(int index) const;
    // The task row of the task run in progress; none outside a task run.
    const TaskItemInfo* GetCurrentTaskInfo() const;
    bool IsFinishAllTasks() const;
    bool IsMistake() const;
    bool isExistTasksLevelInfo(const std::string& key) const;
    bool isExistTasksInfo(const std::string& key) const;

    // ---- a task run's two ends ----
    // Why the task of a board slot cannot be entered now (finished, shards short, rows missing), or empty.
    std::string EnterRefusal(int index) const;
    // Pays the entry shards and raises EnterTasksDungeon (world, start floor, task id); false, changing
    // nothing, when refused.
    bool EnterTask(int index);

    struct TaskResult {
        bool won = false;
        int count = 0;           // what the run counted
        int targetCount = 0;     // what the task asks
        RewardType rewardType = RewardType::Coin;
        int reward = 0;          // coins or shards granted; 0 when lost
        std::string shardKey;    // the shard rewarded, for a shard reward
    };
    // Ends the task run in progress with what it counted: when won (ended normally and count reached)
    // the task is marked finished and its reward granted, once. None outside a task run.
    std::optional<TaskResult> FinishTask(bool endedNormally, int count);

    // The task key and its level row of the task run in progress.
    const std::string& CurrentTaskKey() const { return _currentTask; }

private:
    static PlayerManager* Player();
    eng::Task StartUp();
    bool OnEnterTasksDungeon(const EventArgs& args);
    bool OnLoadHome(const EventArgs& args);

    // Which task the run in progress is for: set when a task run starts, cleared when home is entered.
    std::string _currentTask;
    int _currentTaskId = -1;
    bool _granted = false;
    BusListeners _listeners;
};

}  // namespace cq
