// The buttons of the tutorial's steps: each does what its step asks (raises the step's event, opens or
// closes a panel) and then ends the step in play. They sit on objects that only show during their step.
//
// Messages for buttons: TutorialEventSender "SendString" (argument: the step's parameter), authored
// field "eventName"; TutorialOpenUI "OpenUI" and TutorialCloseUI "CloseUI" (argument: the panel).
#pragma once

#include <string>
#include <string_view>

#include "game/frame/BehaviourEx.h"

namespace cq {

class TutorialEventSender final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override { return message == "SendString"; }
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // Raises eventName with the one string `param`, then ends the step in play.
    void SendString(const std::string& param);

    std::string eventName;
};

class TutorialOpenUI final : public BehaviourEx {
public:
    bool AcceptsMessage(std::string_view message) const override { return message == "OpenUI"; }
    void HandleMessage(std::string_view message, std::string_view argument) override;
    // Shows panel `ui`, then ends the step in play.
    void OpenUI(const std::string& ui);
};

class TutorialCloseUI final : public BehaviourEx {
public:
    bool AcceptsMessage(std::string_view message) const override { return message == "CloseUI"; }
    void HandleMessage(std::string_view message, std::string_view argument) override;
    // Closes the first panel of that name, then ends the step in play.
    void CloseUI(const std::string& ui);
};

}  // namespace cq
