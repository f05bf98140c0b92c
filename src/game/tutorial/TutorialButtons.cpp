/*
 * Turns a button's message into one action followed by the end of the tutorial step in play. The
 * message's argument goes to the action unchanged, as the event's parameter or the panel's name.
 * The action comes first, so it is carried out while the step is still the current one.
 */
#include "game/tutorial/TutorialButtons.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/UIManager.h"

namespace cq {

void TutorialEventSender::ReadFields(eng::FieldReader& reader) {
    reader.Field("eventName", eventName);
    const auto& names = EventNames::All();
    // An unknown name is reported while the data is read, not when the button is pressed in the
    // middle of a step.
    if (std::find(names.begin(), names.end(), eventName) == names.end())
        reader.Fail("eventName", "names no event of the game");
}

void TutorialEventSender::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "SendString") SendString(std::string(argument));
}

void TutorialEventSender::SendString(const std::string& param) {
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(eventName, EventArgs1Str(param));
    // Reached even without a bus, so the tutorial cannot stick on this button.
    tutorial::CompleteCurrent();
}

void TutorialOpenUI::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "OpenUI") OpenUI(std::string(argument));
}

void TutorialOpenUI::OpenUI(const std::string& ui) {
    if (UIManager* manager = UIManager::Instance()) manager->DisplayUI(ui);
    tutorial::CompleteCurrent();
}

void TutorialCloseUI::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "CloseUI") CloseUI(std::string(argument));
}

void TutorialCloseUI::CloseUI(const std::string& ui) {
    if (UIManager* manager = UIManager::Instance()) manager->CloseUI(ui);
    tutorial::CompleteCurrent();
}

}  // namespace cq
