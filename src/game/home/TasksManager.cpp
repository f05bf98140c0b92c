/*
 * Runs the daily task board from drawing the list to paying the reward. Once an account exists, a
 * list that is outdated or names unknown rows is redrawn through PlayerManager, which owns the
 * list; this class holds only which task is in play and whether its reward was paid. EnterTask
 * spends the shards and raises EnterTasksDungeon, whose handler here records the task. FinishTask
 * then judges the run and pays, and must come before LoadHome, which forgets the task.
 */
#include "game/home/TasksManager.h"

#include "engine/core/Format.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/home/HomeClock.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

DataManager* Data() { return DataManager::Instance(); }
EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

// Finds a row by a key that may be absent. No tables or no key gives null, so callers have to test
// the result.
template <typename Info>
const Info* Row(const std::optional<std::string>& key) {
    DataManager* data = Data();
    if (!data || !key) return nullptr;
    return data->GetData<Info>(data->GetId<Info>(*key));
}

// Whether one of the table's first `count` rows, searched by id from 0, has that key.
template <typename Info>
bool HasRow(int count, const std::string& key) {
    // Data() is used unchecked here, so callers test it first. Ids without a row are skipped
    // rather than ending the search.
    for (int id = 0; id < count; ++id)
        if (const auto* row = Data()->GetData<Info>(id); row && row->key == key) return true;
    return false;
}

}  // namespace

PlayerManager* TasksManager::Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerManager() : nullptr;
}

void TasksManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Listeners are bound once until Release clears them, so a repeated Init does not make a
    // handler run twice for one event.
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::EnterTasksDungeon, EventHandler::Bind<&TasksManager::OnEnterTasksDungeon>(this), kPriority);
        _listeners.Add(EventNames::LoadHome, EventHandler::Bind<&TasksManager::OnLoadHome>(this), kPriority);
    }
    StartTask(StartUp());
}

void TasksManager::Release() {
    _listeners.Clear();
    BehaviourEx::Release();
}

eng::Task TasksManager::StartUp() {
    // The account may come from the cloud some frames later.
    while (!Player() || !Player()->Account()) co_await eng::NextFrame();
    InitTasks();
}

// Redraws the list when it has no renewal moment, names unknown rows or is past its moment. The
// null test has to stay first, since the last condition dereferences `moment`.
void TasksManager::InitTasks() {
    PlayerManager* player = Player();
    Account4* account = player ? player->Account() : nullptr;
    if (!account) return;
    const TimePtr& moment = account->TaskUpdateTime();
    if (!moment || IsMistake() ||
        HomeClock::TimeLeft(moment->ToWallClock(), SerializableTime::WallClockNow()) < 0)
        player->UpdateTaskList();
}

// More than a getter: when the time is up, or no moment is stored, it draws a new list and raises
// RefreshAllTasks. `left` is not computed again after that, so this call still answers the text
// for 0 and the next one counts towards the new moment.
std::string TasksManager::RefreshTime() {
    PlayerManager* player = Player();
    Account4* account = player ? player->Account() : nullptr;
    if (!account) return HomeClock::Text(0);
    std::int64_t left = 0;
    if (const TimePtr& moment = account->TaskUpdateTime())
        left = HomeClock::TimeLeft(moment->ToWallClock(), SerializableTime::WallClockNow());
    if (left <= 0) {
        player->UpdateTaskList();
        if (auto* bus = Bus()) bus->Call(EventNames::RefreshAllTasks, EventArgs());
    }
    // The division rounds down: 90500 left gives 90, and 999 gives 0 although the redraw waits
    // until `left` itself reaches 0. A negative rest is shown as 0.
    return HomeClock::Text(static_cast<int>(std::max<std::int64_t>(0, left) / 1000));
}

// The pointer belongs to the account's list. UpdateTaskList replaces that list, so do not keep the
// pointer across a redraw.
const TaskStruct* TasksManager::GetTaskStructByIndex(int index) const {
    PlayerManager* player = Player();
    const auto& list = player && player->Account() ? player->Account()->TaskList() : nullptr;
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size() || !(*list)[static_cast<std::size_t>(index)]) {
        Log::Error("input index is wrong");
        return nullptr;
    }
    return (*list)[static_cast<std::size_t>(index)].get();
}

const TaskItemInfo* TasksManager::GetCurrentTaskInfo() const {
    DataManager* data = Data();
    return data && _currentTaskId >= 0 ? data->GetData<TaskItemInfo>(_currentTaskId) : nullptr;
}

// A missing or empty list counts as finished, and empty entries are passed over.
bool TasksManager::IsFinishAllTasks() const {
    PlayerManager* player = Player();
    const auto& list = player && player->Account() ? player->Account()->TaskList() : nullptr;
    if (!list) return true;
    for (const auto& task : *list)
        if (task && !task->IsFinish()) return false;
    return true;
}

// Checks the saved keys against the tables and stops at the first that names no row. Without a
// DataManager a listed task counts as a mistake too, but UpdateTaskList then returns early and the
// saved list survives.
bool TasksManager::IsMistake() const {
    PlayerManager* player = Player();
    const auto& list = player && player->Account() ? player->Account()->TaskList() : nullptr;
    if (!list) return false;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& task = (*list)[i];
        if (!task) continue;
        if (!task->taskKey || !isExistTasksInfo(*task->taskKey)) {
            Log::Warn("account: _taskList[{0}].taskKey '{1}' names no task; the list is drawn anew", i,
                      task->taskKey.value_or(""));
            return true;
        }
        if (!task->taskLevelKey || !isExistTasksLevelInfo(*task->taskLevelKey)) {
            Log::Warn("account: _taskList[{0}].taskLevelKey '{1}' names no task level; the list is drawn anew", i,
                      task->taskLevelKey.value_or(""));
            return true;
        }
    }
    return false;
}

bool TasksManager::isExistTasksLevelInfo(const std::string& key) const {
    return Data() && HasRow<TaskLevelItemInfo>(Data()->TaskLevelCount(), key);
}

bool TasksManager::isExistTasksInfo(const std::string& key) const {
    return Data() && HasRow<TaskItemInfo>(Data()->TaskListCount(), key);
}

// Answers why a task can not be entered, or an empty string when it can, and changes nothing
// itself. EnterTask relies on these checks, so a new condition for entering belongs here.
std::string TasksManager::EnterRefusal(int index) const {
    PlayerManager* player = Player();
    Account4* account = player ? player->Account() : nullptr;
    const auto& list = account ? account->TaskList() : nullptr;
    if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size() || !(*list)[static_cast<std::size_t>(index)])
        return eng::Format("the task board has no task {0}", index);
    const TaskStruct& task = *(*list)[static_cast<std::size_t>(index)];
    if (task.IsFinish()) return eng::Format("task {0} is already done", task.taskKey.value_or(""));
    const auto* info = Row<TaskItemInfo>(task.taskKey);
    const auto* level = Row<TaskLevelItemInfo>(task.taskLevelKey);
    if (!info || !level) return eng::Format("task {0} names rows the tables do not have", index);
    DataManager* data = Data();
    // GetId answers a negative id for a key without a row. Testing it here keeps EnterTask from
    // taking shards for a world that can not be opened.
    if (data->GetId<LevelInfo>(level->questWorld) < 0)
        return eng::Format("task level {0} names world {1}, which has no record", level->key, level->questWorld);
    const int owned = account->GetShardCount(level->shardType);
    // Owning exactly the price is enough: at a cost of 3, 3 owned passes and 2 is refused.
    if (owned < level->shardCount)
        return eng::Format("task {0} costs {1} {2}, {3} owned", info->key, level->shardCount, level->shardType, owned);
    return {};
}

bool TasksManager::EnterTask(int index) {
    const std::string why = EnterRefusal(index);
    if (!why.empty()) {
        Log::Warn("task {0} can not be entered: {1}", index, why);
        return false;
    }
    // The pointers from here on are used without tests because an empty refusal has already proved
    // the player, the account, the list entry and both rows.
    Account4* account = Player()->Account();
    const TaskStruct& task = *(*account->TaskList())[static_cast<std::size_t>(index)];
    const auto* level = Row<TaskLevelItemInfo>(task.taskLevelKey);
    DataManager* data = Data();
    account->UseShard(level->shardType, level->shardCount);
    if (auto* bus = Bus())
        bus->Call(EventNames::EnterTasksDungeon,
                  EventArgs3Int(data->GetId<LevelInfo>(level->questWorld), level->startDisplayLevel,
                                data->GetId<TaskItemInfo>(*task.taskKey)));
    return true;
}

// Answers nothing when no task is in play. A run wins only if it ended normally and reached the
// target: with a target of 5, a count of 5 wins, while 4, or 5 in a run that was broken off, does
// not.
std::optional<TasksManager::TaskResult> TasksManager::FinishTask(bool endedNormally, int count) {
    const TaskItemInfo* info = GetCurrentTaskInfo();
    PlayerManager* player = Player();
    if (!info || !player || !player->Account()) return std::nullopt;
    TaskStruct* task = player->GetTaskByKey(info->key);
    // If the list no longer holds this task there is no level and so no reward; the result can
    // still say `won`, with nothing paid.
    const auto* level = task ? Row<TaskLevelItemInfo>(task->taskLevelKey) : nullptr;
    TaskResult result;
    result.count = count;
    result.targetCount = info->targetCount;
    result.rewardType = info->rewardType;
    result.won = endedNormally && count >= info->targetCount;
    // The reward type doubles as the index into the level's rewards; the size test below turns a
    // type without an entry into no reward.
    const auto slot = static_cast<std::size_t>(info->rewardType);
    const StrStrIntPair* reward = level && slot < level->reward.size() ? &level->reward[slot] : nullptr;
    // Filled in before the win is tested, so a lost run still tells which shard was at stake.
    if (result.rewardType == RewardType::Shards && reward) result.shardKey = reward->key;
    if (!result.won || !reward) return result;
    // The amount is set before the _granted test, so a repeated call shows the same reward without
    // paying it again.
    result.reward = reward->val;
    // The result panel may be rebuilt; the reward of one run is granted once.
    if (_granted) return result;
    _granted = true;
    // Marking the task finished makes EnterRefusal turn it down from now on.
    player->SetTaskStateByKey(info->key, true);
    if (result.rewardType == RewardType::Shards)
        player->Account()->AddShard(reward->key, reward->val);
    else
        player->ChangeCoinAtOther(reward->val);
    return result;
}

// An id without a row leaves no task in play, so FinishTask will answer nothing. Clearing _granted
// lets the new run pay its own reward; answering false lets later handlers react as well.
bool TasksManager::OnEnterTasksDungeon(const EventArgs& args) {
    DataManager* data = Data();
    const TaskItemInfo* info = data ? data->GetData<TaskItemInfo>(args.Int(2)) : nullptr;
    _currentTaskId = info ? args.Int(2) : -1;
    _currentTask = info ? info->key : std::string();
    _granted = false;
    return false;
}

bool TasksManager::OnLoadHome(const EventArgs&) {
    _currentTaskId = -1;
    _currentTask.clear();
    _granted = false;
    return false;
}

}  // namespace cq
