/*
 * Turns the buttons of the cloud dialogs into a restart of the game or into events on the game's
 * bus. The dialogs themselves are opened and closed by PlayerManager, through the request callback
 * that Connect installs. Both save choices go through Choose, which puts up the waiting panel
 * before raising the download event.
 */
#include "game/services/UICloudDialog.h"

#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/ui/UIManager.h"

namespace cq {

void UICloudDialog::Connect() {
    PlayerManager::SetPanelRequest([](const std::string& panel, bool open) {
        UIManager* ui = UIManager::Instance();
        // A request made while there is no interface is dropped, not kept for later.
        if (!ui) return;
        if (open) ui->DisplayUI(panel);
        else ui->CloseUI(panel);
    });
}

bool UICloudDialog::AcceptsMessage(std::string_view message) const {
    return message == "RestartGame" || message == "RetryCloud" || message == "UseLocalWhenInit" ||
           message == "UseCloudWhenInit" || UIPanel::AcceptsMessage(message);
}

void UICloudDialog::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "RestartGame") RestartGame();
    else if (message == "RetryCloud") RetryCloud();
    else if (message == "UseLocalWhenInit") UseLocalWhenInit();
    else if (message == "UseCloudWhenInit") UseCloudWhenInit();
    else UIPanel::HandleMessage(message, argument);
}

void UICloudDialog::RestartGame() { GameManager::Restart(); }

void UICloudDialog::RetryCloud() {
    // The waiting panel is a separate one and would stay up over the new attempt if only this
    // dialog closed.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(std::string(kWaiting));
    Close();
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::EnableCloud);
}

void UICloudDialog::UseLocalWhenInit() { Choose(0); }
void UICloudDialog::UseCloudWhenInit() { Choose(1); }

// The choice travels as the event's integer: 0 keeps this device's save, 1 takes the cloud copy.
void UICloudDialog::Choose(int choice) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(kWaiting);
    Close();
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::CloudDownload, EventArgs1Int(choice));
}

}  // namespace cq
