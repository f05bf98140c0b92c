/*
 * Settles a task run when its result panel opens and signals the end of the run when the panel is
 * released. Init gathers the quest, the current task and the tables, has the TasksManager finish
 * the task, and then draws the outcome, the count and the reward. Release raises ExitLevel only
 * while the run still has a player.
 */
#include "game/homeui/UITasksResult.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/QuestManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/home/TasksManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/homeui/UITaskElement.h"
#include "game/save/TaskStruct.h"

namespace cq {

namespace {

LevelManager* Run() {
    GameManager* game = GameManager::Instance();
    return game ? game->LevelManager() : nullptr;
}

}  // namespace

void UITasksResult::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("targetPic", targetPic);
    reader.Ref("targetName", targetName);
    reader.Ref("targetCount", targetCount);
    reader.RefObject("succ", succ);
    reader.RefObject("fail", fail);
    reader.RefObject("rewardCoin", rewardCoin);
    reader.Ref("rewardShards", rewardShards);
    reader.Ref("rewardCount", rewardCount);
    reader.RefObject("starParticle", starParticle);
}

void UITasksResult::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    GameManager* game = GameManager::Instance();
    TasksManager* tasks = game ? game->TasksManager() : nullptr;
    LevelManager* run = Run();
    const QuestManager* quest = run ? run->Quest() : nullptr;
    const TaskItemInfo* task = tasks ? tasks->GetCurrentTaskInfo() : nullptr;
    DataManager* data = homeui::Data();
    // Leaves before FinishTask, so with any of these missing nothing is settled and the widgets
    // are not filled in.
    if (!quest || !task || !data) return;
    // The reward is granted here, once: a second result panel of the same run grants nothing more.
    const auto result = tasks->FinishTask(quest->IsNormal(), quest->Count());
    // An absent result is shown as a loss.
    isWin = result && result->won;
    ShowTaskTarget(targetPic, *task);
    homeui::SetKeyText(targetName, task->targetIds);
    homeui::Show(succ, isWin);
    homeui::Show(starParticle, isWin);
    homeui::Show(fail, !isWin);
    // Only the counted part is coloured. A lost run with 3 of 5 gives
    // "<color=#cc2c2cff>3</color>/5".
    homeui::SetText(targetCount, std::string(isWin ? "<color=#5edb4dff>" : "<color=#cc2c2cff>") +
                                     std::to_string(quest->Count()) + "</color>/" + std::to_string(task->targetCount));
    const TaskStruct* entry = nullptr;
    if (PlayerManager* player = homeui::Player()) entry = player->GetTaskByKey(tasks->CurrentTaskKey());
    // The level row is found through the player's own entry for the current task. A missing
    // player, entry, key or row leaves level null and the reward at 0.
    const int levelId = entry && entry->taskLevelKey ? data->GetId<TaskLevelItemInfo>(*entry->taskLevelKey) : -1;
    const TaskLevelItemInfo* level = levelId >= 0 ? data->GetData<TaskLevelItemInfo>(levelId) : nullptr;
    // Called after a loss too, because it also sets the reward pictures; the amount it returns is
    // then replaced by "0".
    const int reward = level ? ShowTaskReward(rewardShards, rewardCoin, *task, *level) : 0;
    homeui::SetText(rewardCount, isWin ? std::to_string(reward) : "0");
}

void UITasksResult::Release() {
    UIPanel::Release();
    // The run ends when its result goes; a panel cleared with the scene after the run ended ends
    // nothing, and neither does one that goes with the whole interface (the game stopping).
    const eng::GameObject* root = Object()->Parent();
    // A destroyed parent is the sign that the whole interface is going, so the method stops before
    // it looks up the run.
    if (root && root->IsDestroyed()) return;
    LevelManager* run = Run();
    // A run that no longer has a player counts as already over, so the event is not raised for it.
    if (run && run->Player()) homeui::Raise(EventNames::ExitLevel, EventArgs());
}

}  // namespace cq
