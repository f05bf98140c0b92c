/*
 * Shows the stored settings on the panel's controls and writes the player's changes back as button
 * messages arrive. Init sets the toggles silently; the plain click handlers then read the state a
 * toggle has reached and pass it to the owner of that setting. Cloud actions take two steps: a
 * click opens a confirmation box, and the confirming message closes it and starts the action.
 * Cloud events lead to UpdateCloudStatus, which reads the state afresh from the player manager.
 */
#include "game/systemui/UISettings.h"

#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiPreferences.h"
#include "engine/ui/UiSettings.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/home/PlayerManager.h"
#include "game/services/AnalyticeManager.h"
#include "game/services/UICloudDialog.h"
#include "game/ui/PanelFields.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

// Each of these only prompts a fresh look at the cloud state; the data they carry is not read.
constexpr std::string_view kCloudEvents[] = {EventNames::CloudEnabled, EventNames::CloudDisabled,
                                             EventNames::CloudDownload};

PlayerManager* Player() {
    GameManager* game = GameManager::Instance();
    return game ? game->PlayerManager() : nullptr;
}

void ShowOnly(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Sets a toggle to the state it stands for without telling its listeners (nothing changed).
void Mirror(eng::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOn(on, false);
}

}  // namespace

void UISettings::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("music", music);
    reader.Ref("sound", sound);
    reader.Ref("cloud", cloud);
    reader.Ref("reduceMotion", reduceMotion);
    reader.Ref("analytics", analytics);
    reader.RefObject("upload", upload);
    reader.RefObject("enableCloud", enableCloud);
    reader.RefObject("disableCloud", disableCloud);
    reader.RefObject("uploadCloud", uploadCloud);
    reader.Ref("credits", credits);
    ReadObjectRefs(reader, "uiScaleOptions", uiScaleOptions);
    reader.Field("uiScaleValues", uiScaleValues);
    // Options and percentages are matched by index, so lists of different lengths are reported as
    // a fault of the authored data.
    if (uiScaleValues.size() != uiScaleOptions.size())
        reader.Fail("uiScaleValues", "needs one percentage per entry of uiScaleOptions");
}

void UISettings::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    const GameManager* game = GameManager::Instance();
    // Without a game manager the music and sound switches show as on.
    Mirror(music, game ? game->IsMusicOn() : true);
    Mirror(sound, game ? game->IsSoundOn() : true);
    Mirror(reduceMotion, eng::UiSettings::ReduceMotion());
    Mirror(analytics, AnalyticeManager::Consent());
    ShowScale();
    UpdateCloudStatus(EventArgs());
    // A box left open earlier must not greet the player when the panel is set up again.
    CancelConfirm();
    if (credits) credits->SetNormalizedPosition({0, 0});
    // The check keeps a repeated Init from registering the cloud events twice.
    if (_listeners.Empty())
        for (std::string_view e : kCloudEvents) _listeners.Add(e, EventHandler::Bind<&UISettings::UpdateCloudStatus>(this), kPriority);
}

void UISettings::Release() {
    _listeners.Clear();
    UIPanel::Release();
}

bool UISettings::AcceptsMessage(std::string_view message) const {
    // This list and the chain in HandleMessage have to name the same messages; one added only
    // there would be refused here unless UIPanel accepts it.
    static constexpr std::string_view kMessages[] = {
        "OnClickMusic", "OnClickSound", "OnClickCloud", "OnClickMail", "OnConfirmEnableCloud",
        "OnConfirmDisabledCloud", "OnClickUpload", "OnConfirmUpload", "OnClickReduceMotion", "OnClickAnalytics",
        "SetUiScale", "CancelConfirm"};
    for (std::string_view m : kMessages)
        if (m == message) return true;
    return UIPanel::AcceptsMessage(message);
}

void UISettings::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "OnClickMusic") OnClickMusic();
    else if (message == "OnClickSound") OnClickSound();
    else if (message == "OnClickCloud") OnClickCloud();
    else if (message == "OnClickMail") OnClickMail();
    else if (message == "OnConfirmEnableCloud") OnConfirmEnableCloud();
    else if (message == "OnConfirmDisabledCloud") OnConfirmDisabledCloud();
    else if (message == "OnClickUpload") OnClickUpload();
    else if (message == "OnConfirmUpload") OnConfirmUpload();
    else if (message == "OnClickReduceMotion") OnClickReduceMotion();
    else if (message == "OnClickAnalytics") OnClickAnalytics();
    else if (message == "CancelConfirm") CancelConfirm();
    else if (message == "SetUiScale") {
        // Text that is no number is logged and leaves the scale as it was.
        int percent = 0;
        if (EventArgs::ParseInt(argument, percent)) SetUiScale(percent);
        else Log::Warn("UISettings: \"{0}\" is not a scale in percent", argument);
    } else {
        UIPanel::HandleMessage(message, argument);
    }
}

// Without a game manager or a player the cloud counts as off.
bool UISettings::CloudOn() {
    const PlayerManager* player = Player();
    return player && player->Cloud();
}

void UISettings::OnClickMusic() {
    if (GameManager* game = GameManager::Instance(); game && music) game->SetMusicOn(music->IsOn());
}

void UISettings::OnClickSound() {
    if (GameManager* game = GameManager::Instance(); game && sound) game->SetSoundOn(sound->IsOn());
}

void UISettings::OnClickCloud() {
    // The switch moves only once the player has confirmed and the cloud has answered.
    const bool on = CloudOn();
    // Puts the switch back to the real state after the click: with the cloud off it returns to off
    // and the enableCloud box opens.
    Mirror(cloud, on);
    ShowConfirm(on ? disableCloud : enableCloud);
}

void UISettings::OnConfirmEnableCloud() {
    CancelConfirm();
    // The waiting dialog is up before the request goes out, so an answer given within the call
    // finds it open.
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(UICloudDialog::kWaiting);
    if (PlayerManager* player = Player()) player->EnableCloud();
}

void UISettings::OnConfirmDisabledCloud() {
    CancelConfirm();
    if (PlayerManager* player = Player()) player->DisableCloud();
}

void UISettings::OnClickUpload() {
    if (CloudOn()) ShowConfirm(uploadCloud);
}

void UISettings::OnConfirmUpload() {
    CancelConfirm();
    // Asked again, because the cloud may have gone off while the box was open.
    if (!CloudOn()) return;
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(UICloudDialog::kWaiting);
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::CloudDownload, EventArgs1Int(0));
}

void UISettings::OnClickMail() { GameManager::OpenLink(GameConstant::GetMailingContext()); }

void UISettings::OnClickReduceMotion() {
    if (reduceMotion) eng::UiPreferences::SetReduceMotion(reduceMotion->IsOn());
}

void UISettings::OnClickAnalytics() {
    if (analytics) AnalyticeManager::SetConsent(analytics->IsOn());
}

void UISettings::SetUiScale(int percent) {
    // The marks are then drawn from the scale in force and not from the percentage asked for, so
    // they show what was really taken over.
    eng::UiPreferences::SetScalePercent(percent);
    ShowScale();
}

void UISettings::ShowScale() {
    // Rounded because the float product can fall a hair short: 114.99999 has to match the option
    // 115, where a plain cast would give 114.
    const int now = static_cast<int>(std::lround(eng::UiSettings::Scale() * 100));
    for (std::size_t i = 0; i < uiScaleOptions.size() && i < uiScaleValues.size(); ++i) {
        eng::GameObject* option = uiScaleOptions[i];
        if (!option) continue;
        const bool chosen = uiScaleValues[i] == now;
        ShowOnly(option->FindChild("On"), chosen);
        ShowOnly(option->FindChild("Off"), !chosen);
    }
}

// Shows the given box and hides the other two in one pass, so at most one is up. Null hides them
// all; a box that was not authored is null too and compares equal, but ShowOnly passes over it.
void UISettings::ShowConfirm(eng::GameObject* box) {
    for (eng::GameObject* b : {enableCloud, disableCloud, uploadCloud}) ShowOnly(b, b == box);
}

void UISettings::CancelConfirm() { ShowConfirm(nullptr); }

// Also called directly by Init with an empty record, which works because the record is not read.
bool UISettings::UpdateCloudStatus(const EventArgs&) {
    const bool on = CloudOn();
    Mirror(cloud, on);
    ShowOnly(upload, on);
    return false;
}

}  // namespace cq
