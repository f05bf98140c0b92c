#include "game/homeui/TitleSceneController.h"

#include "game/frame/EventNames.h"
#include "game/homeui/HomeUIParts.h"
#include "game/ui/PanelMotion.h"
#include "game/ui/UIManager.h"

namespace cq {

void TitleSceneController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    ListenForEscape<&TitleSceneController::OnEscapeKey>(this, true, _escapeRegistered);
}

void TitleSceneController::Release() {
    ListenForEscape<&TitleSceneController::OnEscapeKey>(this, false, _escapeRegistered);
    BehaviourEx::Release();
}

bool TitleSceneController::AcceptsMessage(std::string_view message) const {
    return message == "OnGoToHome" || message == "OnSettings";
}

void TitleSceneController::HandleMessage(std::string_view message, std::string_view) {
    if (message == "OnGoToHome") OnGoToHome();
    else if (message == "OnSettings") OnSettings();
}

void TitleSceneController::OnGoToHome() {
    if (_entering) return;
    _entering = true;
    homeui::Raise(EventNames::EnterHome, EventArgs1Int(1));
}

void TitleSceneController::OnSettings() {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI("setting");
}

bool TitleSceneController::OnEscapeKey(const EventArgs&) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI("dialog_quit_game");
    return true;
}

}  // namespace cq
