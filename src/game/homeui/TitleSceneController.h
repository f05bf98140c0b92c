// The title screen's buttons: the start button takes the player into the home (the first entry, over
// the title), the settings and help buttons open the settings and a mail to the support address, and
// the back key asks whether to quit. When the game is played with its development features, a row of
// tools shows the cloud operations and the cheat panel. When the account file of this start could not
// be read, the title tells the player once that it was set aside. It sits on the "title" panel, whose
// buttons send it their messages.
//
// Authored fields: "devTools" {"ref"} (the development row, shown only with the development features),
// "version" {"ref"} Text (the program's version).
// Messages for buttons: "OnGoToHome", "OnSettings", "OnGetHelp", "OnFaceBookLogin", "EnableCloud",
// "DisableCloud", "UploadDocument", "DownloadDocument", "RemoveDocument", "OpenCheat".
#pragma once

#include <string_view>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace cq {

class EventArgs;

class TitleSceneController final : public BehaviourEx {
public:
    // The panels the title opens by name.
    static constexpr const char* kQuitDialog = "dialog_quit_game";
    static constexpr const char* kSettings = "setting";
    static constexpr const char* kUnreadableSave = "dialog_save_unreadable";
    static constexpr const char* kSavingHeld = "dialog_save_held";
    static constexpr const char* kCheat = "cheat";

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // Raises EnterHome (1); a second press while the home is on its way does nothing.
    void OnGoToHome();
    void OnSettings();
    // Opens the settings and lets the pressure of that finger grow them in.
    void OpenSettingsIn3D(int pointerId);
    // Opens the help mail (GameConstant::GetMailingContext) with the platform's link opener.
    void OnGetHelp();
    void OnFaceBookLogin();
    void EnableCloud();
    void DisableCloud();
    void UploadDocument();
    void DownloadDocument();
    void RemoveDocument();
    // The cheat panel; nothing without the development features.
    void OpenCheat();
    // Opens the quit dialog; the key is taken.
    bool OnEscapeKey(const EventArgs& args);

protected:
    // The version, the development row and the notice of an unreadable save, once the panel is up.
    void Start() override;

private:
    eng::GameObject* _devTools = nullptr;
    eng::Text* _version = nullptr;
    BusListeners _escapeListener;
    bool _entering = false;
};

}  // namespace cq
