/*
 * Draws one task slot and starts its task on a tap. Refresh looks up the task's two table rows,
 * fills the slot from them and decides whether the go button is usable; GoBtnClick reads that
 * button state back as its gate, so it depends on the last Refresh. ShowTaskTarget and
 * ShowTaskReward take their widgets as parameters, so another panel can draw a target and reward
 * the same way.
 */
#include "game/homeui/UITaskElement.h"

#include <charconv>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/data/DataManager.h"
#include "game/frame/Log.h"
#include "game/homeui/HomeUIParts.h"
#include "game/homeui/UITasks.h"
#include "game/save/TaskStruct.h"
#include "game/ui/PanelFields.h"
#include "game/ui/PanelText.h"

namespace cq {

namespace {

// Goes from key to id to row. Missing data, an absent key and an unknown key all end in null, so a
// caller needs a single test.
template <typename T>
const T* Row(const std::optional<std::string>& key) {
    DataManager* data = homeui::Data();
    const int id = data && key ? data->GetId<T>(*key) : -1;
    return id >= 0 ? data->GetData<T>(id) : nullptr;
}

}  // namespace

void ShowTaskTarget(eng::Image* picture, const TaskItemInfo& task) {
    switch (task.targetType) {
    case TasksType::ItemTask: homeui::SetIcon(picture, AssetBundleLoader::GetItemIcon(task.targetImage)); break;
    case TasksType::EventTask:
    case TasksType::MonsterTask: homeui::SetIcon(picture, AssetBundleLoader::GetEventIcon(task.targetImage)); break;
    // An unknown kind is only logged; the image keeps whatever it showed before.
    default: Log::Error("task parm is wrong"); break;
    }
}

int ShowTaskReward(eng::Image* shardPicture, eng::GameObject* coinMark, const TaskItemInfo& task,
                   const TaskLevelItemInfo& level) {
    // The numeric value of the reward type is also the index of its amount in level.reward, so the
    // enum and the order of the table's rewards must agree.
    const auto kind = static_cast<std::size_t>(task.rewardType);
    if (task.rewardType == RewardType::Shards) {
        homeui::Show(shardPicture ? shardPicture->Object() : nullptr, true);
        homeui::Show(coinMark, false);
        if (level.reward.size() > 1) homeui::SetIcon(shardPicture, AssetBundleLoader::GetShardIcon(level.reward[1].key));
    } else if (task.rewardType == RewardType::Coin) {
        homeui::Show(shardPicture ? shardPicture->Object() : nullptr, false);
        homeui::Show(coinMark, true);
    } else {
        Log::Error("tasks parm is wrong");
        // Neither picture is touched for an unknown kind, and the amount is 0. A reward list too
        // short for the kind also gives 0 below.
        return 0;
    }
    return kind < level.reward.size() ? level.reward[kind].val : 0;
}

void UITaskElement::ReadFields(eng::FieldReader& reader) {
    reader.Field("_index", _index);
    reader.Ref("tTaskType", tTaskType);
    reader.Ref("rTargetPic", rTargetPic);
    reader.Ref("tTargetName", tTargetName);
    reader.Ref("tTargetCount", tTargetCount);
    reader.Ref("rRewardShards", rRewardShards);
    reader.RefObject("gRewardCoin", gRewardCoin);
    reader.Ref("tRewardCount", tRewardCount);
    ReadObjectRefs(reader, "gStars", gStars);
    ReadObjectRefs(reader, "gUnStars", gUnStars);
    reader.Ref("tDes", tDes);
    reader.Ref("rShardPic", rShardPic);
    reader.Ref("tShardCount", tShardCount);
    reader.RefObject("gSealPic", gSealPic);
    reader.Ref("bGobtn", bGobtn);
}

bool UITaskElement::AcceptsMessage(std::string_view message) const { return message == "GoBtnClick"; }

void UITaskElement::HandleMessage(std::string_view, std::string_view argument) {
    // The element's own slot is the fallback: from_chars changes index only when the argument
    // starts with a number that fits.
    int index = _index;
    std::from_chars(argument.data(), argument.data() + argument.size(), index);
    GoBtnClick(index);
}

void UITaskElement::Refresh(const TaskStruct& task) {
    // Set before the rows are looked up, so TaskKey names the task even when the slot ends up
    // shut.
    nTaskId = task.taskKey.value_or("");
    const TaskItemInfo* info = Row<TaskItemInfo>(task.taskKey);
    const TaskLevelItemInfo* level = Row<TaskLevelItemInfo>(task.taskLevelKey);
    if (!info || !level) {
        // A list naming rows the tables lost is drawn anew at the next start; until then the slot is shut.
        Object()->SetActive(false);
        return;
    }
    // An earlier Refresh, or the board finding no task for this slot, may have switched the object
    // off.
    Object()->SetActive(true);
    homeui::SetKeyText(tTaskType, info->questName);
    ShowTaskTarget(rTargetPic, *info);
    homeui::SetKeyText(tTargetName, info->targetIds);
    homeui::SetText(tTargetCount, "x" + std::to_string(info->targetCount));
    homeui::SetText(tRewardCount, std::to_string(ShowTaskReward(rRewardShards, gRewardCoin, *info, *level)));
    // The two lists complement each other by position. With diff 2 and three of each, gStars 0 and
    // 1 are shown and so is gUnStars 2.
    for (std::size_t i = 0; i < gStars.size(); ++i) homeui::Show(gStars[i], static_cast<int>(i) < task.diff);
    for (std::size_t i = 0; i < gUnStars.size(); ++i) homeui::Show(gUnStars[i], static_cast<int>(i) >= task.diff);
    // The target name is localized first because it is inserted into the description as its first
    // argument, followed by the count.
    SetLocalizedText(tDes, info->questDes, {Localize(info->targetIds), info->targetCount});
    homeui::SetIcon(rShardPic, AssetBundleLoader::GetShardIcon(level->shardType));
    homeui::SetText(tShardCount, std::to_string(level->shardCount));
    homeui::Show(gSealPic, task.IsFinish());
    // Holding exactly the entry price is enough, but a finished task keeps the button shut however
    // many shards there are.
    homeui::SetUsable(bGobtn, !task.IsFinish() && homeui::ShardCount(level->shardType) >= level->shardCount);
}

bool UITaskElement::GoUsable() const { return bGobtn && bGobtn->interactable; }

bool UITaskElement::SealShown() const { return gSealPic && gSealPic->ActiveSelf(); }

void UITaskElement::GoBtnClick(int index) {
    // A message or a direct call can get here without regard to the button's state, so that state
    // is checked again.
    if (!GoUsable()) return;
    // A non-empty answer is a refusal, and the board then stays open for another choice.
    if (!homeui::Issue(cmd::TakeTask{index}).empty()) return;
    if (_board) _board->Close();
}

}  // namespace cq
