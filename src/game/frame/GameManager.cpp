/*
 * Runs the game's application-level services: it opens the title once the account is loaded,
 * switches to the home scene, and passes purchases, ads, sharing and links to whichever helpers
 * have been supplied. Init registers the bus handlers, reads the sound settings and prepares
 * attribution and ads; Start begins the music and the wait for the account; LocalUpdate creates
 * the store. Most helpers are optional, and without one the request is logged, refused or skipped.
 * Music, sound and rating choices are kept in the stored preferences.
 */
#include "game/frame/GameManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameSettings.h"
#include "game/frame/Log.h"
#include "game/frame/SceneStackManager.h"

namespace cq {

namespace {
// Shared by both bus registrations in Init.
constexpr int kPriority = 200;
constexpr int kFrameRate = 30;
}  // namespace

// Handlers go first, so no event reaches this object while its services are being dropped. The
// store pointer is only forgotten here, not deleted, whereas the ad controller is destroyed.
void GameManager::Release() {
    _listeners.Clear();
    _iapManager = nullptr;
    _videoAdController.reset();
    SceneSingleton<GameManager>::Release();
}

// Handles LoadHome and answers false on every path, even after starting the switch. The callback
// captures this object, so the manager has to outlive the switch.
bool GameManager::OnEnterHome(const EventArgs& args) {
    SceneStackManager* stack = SceneStackManager::Instance();
    if (!stack) return false;
    stack->SwitchScene("home", args.Int(0) != 0, [this] {
        // The bus is looked up when the callback runs, since it may be gone by then.
        if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::FinishSwitchSceneAnimation);
        if (!_firstLoadHome) return;
        // Cleared before looking for the title scene, so the unloading is tried once, after the
        // first switch to home.
        _firstLoadHome = false;
        if (eng::SceneManager::GetSceneByName("title")) eng::SceneManager::UnloadSceneAsync("title");
    });
    return false;
}

void GameManager::ReadFields(eng::FieldReader& reader) {
    reader.RefComponent("_mapManager", "MapManager", _mapManager);
    reader.RefComponent("_levelManager", "LevelManager", _levelManager);
    reader.RefComponent("_playerManager", "PlayerManager", _playerManager);
    reader.RefComponent("_battleManager", "BattleManager", _battleManager);
    reader.RefComponent("_lootManager", "LootManager", _lootManager);
    reader.RefComponent("_tasksManager", "TasksManager", _tasksManager);
    reader.RefComponent("_shareController", "GeneralSharing", _shareController);
    reader.RefComponent("_bgm", "BackgroundMusic", _bgm);
}

// May run again: the listeners are added only while the list is empty, and Release empties it, so
// a repeated Init does not register the handlers twice.
void GameManager::Init(ElementPool* pool) {
    SceneSingleton::Init(pool);
    // With _repeatableStart set, the generator is not reseeded from the clock, so a run can be
    // reproduced.
    if (!_repeatableStart) eng::Random::Seed(static_cast<std::uint32_t>(eng::Clock::Now().millisecond));
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::LoadHome, EventHandler::Bind<&GameManager::OnEnterHome>(this), kPriority);
        _listeners.Add(EventNames::IAP, EventHandler::Bind<&GameManager::OnClickIAP>(this), kPriority);
    }
    // Both settings default to 1, which is on, until the player has stored a choice.
    _music = eng::Preferences::GetInt(std::string(GameConstant::Music), 1);
    _sound = eng::Preferences::GetInt(std::string(GameConstant::Sound), 1);
    if (_chooseLanguage) _chooseLanguage();
    Log::Info("3d touch checking:{0}", eng::Device::SupportsTouchPressure() ? "True" : "False");
    _attribution.Init(GameSettings::Get(GameSettings::kAttributionDevKey), eng::Device::IsDebugBuild(),
                      GameSettings::Get(GameSettings::kAppId));
    _attribution.RequestConversionData();
    // Without a maker no controller is created here, and PlayVideo then answers false.
    if (_videoAdMaker) _videoAdController = _videoAdMaker(GameConstant::VideoAdPublishID());
}

// Answers true only if the opener reports success; a missing opener and a failed one are logged
// differently.
bool GameManager::OpenLink(const std::string& link) {
    if (!_openLink) {
        Log::Info("link (no opener here): {0}", link);
        return false;
    }
    std::string error;
    if (_openLink(link, error)) return true;
    Log::Warn("the link {0} could not be opened: {1}", link, error);
    return false;
}

std::string GameManager::RatePageLink() {
    return GameSettings::Get(_hasStore ? GameSettings::kStorePageURL : GameSettings::kProjectPageURL);
}

// First half of a restart: it sets the flag and asks for the startup scene. The rules are reset
// later, in FinishRestart.
void GameManager::Restart() {
    _restartPending = true;
    eng::SceneManager::LoadSceneAsync("startup", eng::LoadSceneMode::Single);
}

// Does nothing unless Restart was called. The flag is cleared first, so one restart resets the
// rules once.
void GameManager::FinishRestart() {
    if (!_restartPending) return;
    _restartPending = false;
    if (_resetRules) _resetRules();
}

void GameManager::LocalUpdate(float deltaTime) {
    SceneSingleton::LocalUpdate(deltaTime);
    // The store is created on the first update that finds a maker, and a maker that returns null
    // is asked again on the next update.
    if (!_iapManager && _iapMaker) _iapManager = _iapMaker(Object());
}

bool GameManager::OnClickIAP(const EventArgs& args) {
    if (args.StrLen() < 1) return false;
    // The cast gives null both for a store not yet created and for one that is not a Purchaser, so
    // both end in the warning.
    if (auto* store = dynamic_cast<Purchaser*>(_iapManager)) store->Purchase(args.Str(0));
    else Log::Warn("purchase of {0} asked before the store is up; nothing bought", args.Str(0));
    return false;
}

// Without an ad controller the answer is false and the callback never runs, so callers must not
// wait for it.
bool GameManager::PlayVideo(std::function<void(bool)> callback) {
    Log::Debug("奖励广告入口？？");
    return _videoAdController && _videoAdController->PlayIncentivizedAd(std::move(callback));
}

void GameManager::PlayInterstitialAd() {
    Log::Debug("普通广告入口？？");
    if (_videoAdController) _videoAdController->PlayInterstitialAd();
}

void GameManager::ShareTextWithImage(const std::string& path, const std::string& message, const std::string& url) {
    if (auto* share = dynamic_cast<ShareControl*>(_shareController)) share->OnShareTextWithImage(path, message, url);
    else Log::Warn("nothing to share with: the game manager has no sharing component");
}

void GameManager::Start() {
    SceneSingleton::Start();
    eng::Time::SetTargetFrameRate(kFrameRate);
    if (MusicControl* music = Music()) music->PlayTitleMusic();
    // OpenTitle calls _accountLoaded unchecked, so it is started only when that function is set.
    if (_accountLoaded) StartTask(OpenTitle());
}

// Asks once per frame and sends EnterTitle after the first true answer; if the account is already
// loaded, it does not wait a frame.
eng::Task GameManager::OpenTitle() {
    // A cloud copy may take some frames to arrive.
    while (!_accountLoaded()) co_await eng::NextFrame();
    if (auto* bus = GameEventDispatcher::Instance()) bus->Call(EventNames::EnterTitle, EventArgs1Int(1));
}

// The choice is stored even when there is no music component to resume or stop.
void GameManager::SetMusicOn(bool on) {
    _music = on ? 1 : 0;
    if (MusicControl* music = Music()) {
        if (on) music->Resume();
        else music->Stop();
    }
    eng::Preferences::SetInt(std::string(GameConstant::Music), _music);
}

// Fills the result in both cases: a stored 0 or no entry gives a record of 0 and false, a stored 1
// gives 1 and true.
bool GameManager::CheckRateApp(EventArgsPtr& result) const {
    const int rated = eng::Preferences::GetInt(std::string(GameConstant::RateApp), 0);
    result = std::make_shared<const EventArgs1Int>(rated);
    return rated > 0;
}

// Stores the 1 that makes CheckRateApp answer true from now on, and returns an empty record rather
// than null.
EventArgsPtr GameManager::RateApp() {
    OpenLink(RatePageLink());
    eng::Preferences::SetInt(std::string(GameConstant::RateApp), 1);
    return std::make_shared<const EventArgs>();
}

// Unlike SetMusicOn, this touches no player; it changes just the field and the stored preference.
void GameManager::SetSoundOn(bool on) {
    _sound = on ? 1 : 0;
    eng::Preferences::SetInt(std::string(GameConstant::Sound), _sound);
}

}  // namespace cq
