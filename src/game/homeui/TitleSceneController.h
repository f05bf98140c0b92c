// The title screen's buttons: the start button takes the player into the home (the first entry, over
// the title), the settings button opens the settings, and the back key asks whether to quit. It sits on
// the "title" panel, whose buttons send it their messages.
//
// Messages for buttons: "OnGoToHome", "OnSettings".
#pragma once

#include <string_view>

#include "game/frame/BehaviourEx.h"

namespace cq {

class EventArgs;

class TitleSceneController final : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // Raises EnterHome (1); a second press while the home is on its way does nothing.
    void OnGoToHome();
    void OnSettings();
    bool OnEscapeKey(const EventArgs& args);

private:
    bool _escapeRegistered = false;
    bool _entering = false;
};

}  // namespace cq
