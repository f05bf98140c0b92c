// The cloud-sync dialogs: the choice between this device's save and the cloud copy, the wait while the
// cloud answers, and the outcomes (failed, uploaded, taken from the cloud, the cloud unreachable, a save
// on its way). Each panel carries this behaviour with the buttons its situation needs.
//
// Authored fields: those of UIPanel. Button messages: "RestartGame", "RetryCloud", "UseLocalWhenInit",
// "UseCloudWhenInit", "Close".
#pragma once

#include "game/ui/UIPanel.h"

namespace cq {

class UICloudDialog final : public UIPanel {
public:
    static constexpr const char* kWaiting = "iCloud_Sync_dialog2";

    // Lets the progression open and close the dialogs by name.
    static void Connect();

    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // Starts the game again from its first scene, with the save the player chose.
    void RestartGame();
    void RetryCloud();
    void UseLocalWhenInit();
    void UseCloudWhenInit();

private:
    void Choose(int choice);
};

}  // namespace cq
