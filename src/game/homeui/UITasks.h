// The task board ("tasks"): the shards the player holds of each kind, today's three tasks, and the time
// left until the list is renewed, which it follows every frame (a renewal while it is open redraws the
// tasks).
//
// Authored fields: those of UIPanel, "shards" [{"ref"}] (Text: shard "shard1", "shard2", ... in order),
// "taskElement" [{"ref"}] (UITaskElement per slot), "refreTime" {"ref"} (Text).
#pragma once

#include <vector>

#include "game/frame/BusListeners.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Text;
}

namespace cq {

class UITaskElement;

class UITasks final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    void Refresh();
    bool OnRefreshAllTasks(const EventArgs& args);

    const std::vector<UITaskElement*>& Elements() const { return taskElement; }

    std::vector<eng::Text*> shards;
    std::vector<UITaskElement*> taskElement;
    eng::Text* refreTime = nullptr;

private:
    BusListeners _listeners;
};

}  // namespace cq
