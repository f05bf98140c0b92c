/*
 * Routes the title panel's button messages to bus events, panels and the link opener. The kButtons
 * table drives both AcceptsMessage and HandleMessage, so a message is accepted exactly when it has
 * an operation. Init and Release attach and detach the back key, and Start fills the panel and
 * shows at most one notice about the save. The login and cloud operations only raise events; their
 * work is done by whoever listens.
 */
#include "game/homeui/TitleSceneController.h"

#include <array>
#include <string>
#include <utility>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/AppVersion.h"
#include "game/frame/DevFeatures.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/homeui/HomeUIParts.h"
#include "game/ui/PanelMotion.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanel.h"

namespace cq {
namespace {

using Operation = void (TitleSceneController::*)();

// A row pairing a message with the member function it runs; it is not the engine's button widget.
struct Button {
    std::string_view message;
    Operation operation;
};

// The size is written out and must follow the rows. With too few rows, the spare entries would
// hold an empty message and a null operation, which HandleMessage could then call.
constexpr std::array<Button, 10> kButtons = {{
    {"OnGoToHome", &TitleSceneController::OnGoToHome},
    {"OnSettings", &TitleSceneController::OnSettings},
    {"OnGetHelp", &TitleSceneController::OnGetHelp},
    {"OnFaceBookLogin", &TitleSceneController::OnFaceBookLogin},
    {"EnableCloud", &TitleSceneController::EnableCloud},
    {"DisableCloud", &TitleSceneController::DisableCloud},
    {"UploadDocument", &TitleSceneController::UploadDocument},
    {"DownloadDocument", &TitleSceneController::DownloadDocument},
    {"RemoveDocument", &TitleSceneController::RemoveDocument},
    {"OpenCheat", &TitleSceneController::OpenCheat},
}};

eng::GameObject* Display(const char* panel) {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->DisplayUI(panel) : nullptr;
}

}  // namespace

void TitleSceneController::ReadFields(eng::FieldReader& reader) {
    BehaviourEx::ReadFields(reader);
    reader.RefObject("devTools", _devTools);
    reader.Ref("version", _version);
}

void TitleSceneController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    ListenForEscape<&TitleSceneController::OnEscapeKey>(this, true, _escapeListener);
}

void TitleSceneController::Release() {
    // Detaches through the same _escapeListener that Init filled, and before the base class
    // releases, the reverse of Init's order.
    ListenForEscape<&TitleSceneController::OnEscapeKey>(this, false, _escapeListener);
    BehaviourEx::Release();
}

void TitleSceneController::Start() {
    BehaviourEx::Start();
    homeui::SetText(_version, AppVersion::Version().ToString());
    homeui::Show(_devTools, DevFeatures());
    PlayerManager* player = homeui::Player();
    // The returned text says where the save was moved; empty means there is nothing to report. It
    // goes to the log only, since the dialog is opened by name alone.
    const std::string aside = player ? player->TakeUnreadableSave() : std::string();
    if (!aside.empty()) {
        Log::Warn("the player is told that the unreadable save was moved to {0}", aside);
        Display(kUnreadableSave);
    } else if (player && player->TakeSavingHeldNotice()) {
        // Reached only when no unreadable save was reported. If one was, TakeSavingHeldNotice is
        // not called at all in this Start.
        Log::Warn("the player is told that this session is not saved");
        Display(kSavingHeld);
    }
}

bool TitleSceneController::AcceptsMessage(std::string_view message) const {
    for (const Button& b : kButtons)
        if (b.message == message) return true;
    return false;
}

void TitleSceneController::HandleMessage(std::string_view message, std::string_view) {
    for (const Button& b : kButtons)
        if (b.message == message) return (this->*b.operation)();
}

void TitleSceneController::OnGoToHome() {
    if (_entering) return;
    // Set before the event is raised, so a press arriving while listeners run is ignored too.
    // Nothing in this class resets it, so one controller raises EnterHome at most once.
    _entering = true;
    homeui::Raise(EventNames::EnterHome, EventArgs1Int(1));
}

void TitleSceneController::OnSettings() { Display(kSettings); }

// The panel must be displayed before the touch effect can start on it. Without a UIPanel component
// the settings simply open in the ordinary way.
void TitleSceneController::OpenSettingsIn3D(int pointerId) {
    if (eng::GameObject* panel = Display(kSettings))
        if (auto* settings = panel->GetComponent<UIPanel>()) settings->Begin3DTouchEffect(pointerId);
}

void TitleSceneController::OnGetHelp() { GameManager::OpenLink(GameConstant::GetMailingContext()); }

void TitleSceneController::OnFaceBookLogin() { homeui::Raise(EventNames::FaceBookLogin, EventArgs()); }

void TitleSceneController::EnableCloud() { homeui::Raise(EventNames::EnableCloud, EventArgs()); }

void TitleSceneController::DisableCloud() { homeui::Raise(EventNames::DisableCloud, EventArgs()); }

void TitleSceneController::UploadDocument() { homeui::Raise(EventNames::UploadDocument, EventArgs()); }

void TitleSceneController::DownloadDocument() { homeui::Raise(EventNames::DownloadDocument, EventArgs()); }

void TitleSceneController::RemoveDocument() { homeui::Raise(EventNames::RemoveDocument, EventArgs()); }

void TitleSceneController::OpenCheat() {
    // Checked again here because AcceptsMessage takes "OpenCheat" even when the development row is
    // hidden.
    if (DevFeatures()) Display(kCheat);
}

bool TitleSceneController::OnEscapeKey(const EventArgs&) {
    Display(kQuitDialog);
    return true;
}

}  // namespace cq
