// The end of a task run ("taskresult"): the task's target with what the run counted against what it
// asks (green when reached, red when not), whether it was fulfilled, and the reward, which is granted as
// the panel opens when the task is won. When the panel goes, the task run ends.
//
// Authored fields: those of UIPanel, "targetPic", "rewardShards" {"ref"} (Image), "targetName",
// "targetCount", "rewardCount" {"ref"} (Text), "succ", "fail", "rewardCoin", "starParticle" {"ref"}.
#pragma once

#include "game/ui/UIPanel.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace cq {

class UITasksResult final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    bool IsWin() const { return isWin; }

    eng::Image* targetPic = nullptr;
    eng::Text* targetName = nullptr;
    eng::Text* targetCount = nullptr;
    eng::GameObject* succ = nullptr;
    eng::GameObject* fail = nullptr;
    eng::GameObject* rewardCoin = nullptr;
    eng::Image* rewardShards = nullptr;
    eng::Text* rewardCount = nullptr;

private:
    bool isWin = false;
    eng::GameObject* starParticle = nullptr;
};

}  // namespace cq
