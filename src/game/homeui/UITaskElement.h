// One task on the task board: what it asks (kind, target picture and name, count, the description), what
// it gives (coins or shards), how hard it is (stars), what it costs to enter (shards), and its go button,
// usable only while the task is open and the shards suffice. A finished task shows its seal.
//
// Authored fields: "_index" (the board slot), "tTaskType", "tTargetName", "tTargetCount",
// "tRewardCount", "tDes", "tShardCount" {"ref"} (Text), "rTargetPic", "rRewardShards", "rShardPic"
// {"ref"} (Image), "gRewardCoin", "gSealPic" {"ref"}, "gStars", "gUnStars" [{"ref"}], "bGobtn" {"ref"}
// (Button). Message for buttons: "GoBtnClick" with the slot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/frame/BehaviourEx.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class TaskStruct;
struct TaskItemInfo;
class UITasks;

class UITaskElement final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Refresh(const TaskStruct& task);
    // Pays the entry of the task of slot `index` and starts its run.
    void GoBtnClick(int index);

    const std::string& TaskKey() const { return nTaskId; }
    int Index() const { return _index; }
    bool GoUsable() const;
    bool SealShown() const;
    void SetBoard(UITasks* board) { _board = board; }

    eng::Text* tTaskType = nullptr;
    eng::Image* rTargetPic = nullptr;
    eng::Text* tTargetName = nullptr;
    eng::Text* tTargetCount = nullptr;
    eng::Image* rRewardShards = nullptr;
    eng::GameObject* gRewardCoin = nullptr;
    eng::Text* tRewardCount = nullptr;
    std::vector<eng::GameObject*> gStars;
    std::vector<eng::GameObject*> gUnStars;
    eng::Text* tDes = nullptr;
    eng::Image* rShardPic = nullptr;
    eng::Text* tShardCount = nullptr;
    eng::GameObject* gSealPic = nullptr;
    eng::Button* bGobtn = nullptr;

private:
    std::string nTaskId;
    int _index = 0;
    UITasks* _board = nullptr;
};

// The target picture of a task: an item's icon for an item task, an event's for the others; an error
// "task parm is wrong" for a kind the game does not know.
void ShowTaskTarget(eng::Image* picture, const TaskItemInfo& task);
// The reward picture: the shard's for a shard reward (coin mark hidden), the coin mark for coins; "tasks
// parm is wrong" for another kind. Answers the reward's amount.
int ShowTaskReward(eng::Image* shardPicture, eng::GameObject* coinMark, const TaskItemInfo& task,
                   const struct TaskLevelItemInfo& level);

}  // namespace cq
