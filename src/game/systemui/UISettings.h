// The settings panel ("setting"): the music and sound switches, cloud sync (switched on or off, and
// the save uploaded, each behind its own confirmation, with the waiting dialog while the cloud
// answers), the interface scale, reduced motion, the player's consent to usage statistics, the support
// mail (the game's help link, opened as the game manager opens links) and the self-scrolling credits. Every setting is stored the moment it changes.
//
// Authored fields: those of UIPanel; "music", "sound", "cloud", "reduceMotion", "analytics" {"ref"}
// Toggles; "upload", "enableCloud", "disableCloud", "uploadCloud" {"ref"} objects; "credits" {"ref"}
// ScrollView; "uiScaleOptions" [{"ref"}] objects, one per entry of "uiScaleValues" (percent), each
// with the children "On" and "Off" showing whether it is the scale now. Messages: "OnClickMusic",
// "OnClickSound", "OnClickCloud", "OnClickMail", "OnConfirmEnableCloud", "OnConfirmDisabledCloud",
// "OnClickUpload", "OnConfirmUpload", "OnClickReduceMotion", "OnClickAnalytics", "SetUiScale" (percent),
// "CancelConfirm", "Close".
#pragma once

#include <string>
#include <vector>

#include "game/frame/BusListeners.h"
#include "game/ui/UIPanel.h"

namespace eng {
class ScrollView;
class Toggle;
}  // namespace eng

namespace cq {

class UISettings final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void OnClickMusic();
    void OnClickSound();
    void OnClickCloud();
    void OnClickMail();
    void OnConfirmEnableCloud();
    void OnConfirmDisabledCloud();
    void OnClickUpload();
    void OnConfirmUpload();
    void OnClickReduceMotion();
    void OnClickAnalytics();
    void SetUiScale(int percent);
    // Hides whichever confirmation is up.
    void CancelConfirm();
    bool UpdateCloudStatus(const EventArgs& args);

private:
    static bool CloudOn();
    void ShowConfirm(eng::GameObject* box);
    void ShowScale();

    eng::Toggle* music = nullptr;
    eng::Toggle* sound = nullptr;
    eng::Toggle* cloud = nullptr;
    eng::Toggle* reduceMotion = nullptr;
    eng::Toggle* analytics = nullptr;
    eng::GameObject* upload = nullptr;
    eng::GameObject* enableCloud = nullptr;
    eng::GameObject* disableCloud = nullptr;
    eng::GameObject* uploadCloud = nullptr;
    eng::ScrollView* credits = nullptr;
    std::vector<eng::GameObject*> uiScaleOptions;
    std::vector<int> uiScaleValues;
    BusListeners _listeners;
};

}  // namespace cq
