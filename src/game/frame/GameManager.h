// The top-level singleton through which every part of the game reaches the long-lived managers. The
// managers are created by their own scenes and referenced from the scene data.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "game/frame/AttributionTracker.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SceneSingleton.h"
#include "game/frame/ServiceControls.h"

namespace cq {

class BattleManager;
class BackgroundMusic;
class DataManager;
class GeneralSharing;
class IAPManager;
class LevelManager;
class LootManager;
class MapManager;
class PlayerManager;
class TasksManager;

// What the music switch and the title ask of the background music, which lives in the audio layer above.
class MusicControl {
public:
    virtual void PlayTitleMusic() = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;

protected:
    ~MusicControl() = default;
};

class GameManager final : public SceneSingleton<GameManager> {
public:
    // The accessors name each manager's class; a caller that uses one includes that manager's header.
    template <typename T = ::cq::MapManager> T* MapManager() const { return dynamic_cast<T*>(_mapManager); }
    template <typename T = ::cq::LevelManager> T* LevelManager() const { return dynamic_cast<T*>(_levelManager); }
    template <typename T = ::cq::PlayerManager> T* PlayerManager() const { return dynamic_cast<T*>(_playerManager); }
    template <typename T = ::cq::BattleManager> T* BattleManager() const { return dynamic_cast<T*>(_battleManager); }
    template <typename T = ::cq::LootManager> T* LootManager() const { return dynamic_cast<T*>(_lootManager); }
    template <typename T = ::cq::TasksManager> T* TasksManager() const { return dynamic_cast<T*>(_tasksManager); }
    template <typename T = ::cq::IAPManager> T* IAPManager() const { return dynamic_cast<T*>(_iapManager); }
    template <typename T = ::cq::GeneralSharing> T* ShareController() const { return dynamic_cast<T*>(_shareController); }

    // The back-key test the UI manager polls each frame: the key went down in this frame and the
    // tutorial is over (while it runs, the key does nothing).
    template <typename P = ::cq::PlayerManager, typename D = ::cq::DataManager>
    bool GetEscapeKeyDown() const {
        if (!eng::Input::Instance().GetBackKeyDown()) return false;
        const P* player = PlayerManager<P>();
        const D* data = D::Instance();
        return player && data && player->Tutorial() >= data->TutorialListCount();
    }

    void ReadFields(eng::FieldReader& reader) override;
    // Seeds the shared generator, registers the home entry and the purchase handlers, reads the music
    // and sound switches ("Music", "Sound", 1 when absent), chooses the language, notes whether the
    // device reports touch pressure, and starts the attribution service and the video-ad controller.
    // (The rate-the-app rules are registered for it by the level actions: the rules engine sits above
    // this layer.)
    void Init(ElementPool* pool) override;
    void Release() override;

    // The interface language is chosen when the game is set up; the texts live in a layer above this
    // one, which installs the choice.
    static void SetLanguageChooser(std::function<void()> choose) { _chooseLanguage = std::move(choose); }
    // Whether the save data is in; the progression lives above this layer, and a game played on screen
    // installs the answer. Once it answers true the start task opens the title (EnterTitle 1); without
    // it no title is opened.
    static void SetAccountCheck(std::function<bool()> loaded) { _accountLoaded = std::move(loaded); }
    // How links (the store page, the help mail) are opened: the app installs the desktop opener when it
    // has a window. Without one a link is only written to the log.
    using LinkOpener = std::function<bool(const std::string& link, std::string& error)>;
    static void SetLinkOpener(LinkOpener opener) { _openLink = std::move(opener); }
    // Opens a link through the opener; false (logged) when there is none or it refused.
    static bool OpenLink(const std::string& link);
    // Whether this platform has an application store: the rate-the-app rule then opens the store page,
    // else the project's page (a desktop).
    static void SetStorePlatform(bool hasStore) { _hasStore = hasStore; }
    static std::string RatePageLink();
    // A stepped session (headless or scripted) keeps the generator's fixed first state instead of seeding
    // it from the clock, so that its pictures repeat however many frames the loading takes.
    static void SetRepeatableStart(bool on) { _repeatableStart = on; }
    // The rules engine is above this layer; the app installs how it is discarded on a restart.
    static void SetRulesReset(std::function<void()> reset) { _resetRules = std::move(reset); }

    // The way back to the first state: reloads "startup" alone, which destroys every object of the
    // game; the rules engine is discarded once the old objects have gone (when the start-up scene comes
    // up, FinishRestart), so that the new ones register afresh.
    static void Restart();
    static void FinishRestart();
    static bool RestartPending() { return _restartPending; }

    // The switches, each stored in the preferences when set. Turning the music off pauses it where it is,
    // turning it on resumes it; the sound switch leaves the music alone.
    bool IsMusicOn() const { return _music > 0; }
    void SetMusicOn(bool on);
    // The rate-the-app rules: whether the player was already sent to rate the game (the stored flag goes
    // into `result`), and sending them (RatePageLink is opened and the flag is stored).
    bool CheckRateApp(EventArgsPtr& result) const;
    EventArgsPtr RateApp();
    bool IsSoundOn() const { return _sound > 0; }
    void SetSoundOn(bool on);

    // The background music of the scene data; none when the scenes have none.
    MusicControl* Music() const { return dynamic_cast<MusicControl*>(_bgm); }

    // The services layer installs how the video-ad controller is made; without it no advertisement plays.
    static void SetVideoAdPlayerMaker(VideoAdPlayerMaker maker) { _videoAdMaker = std::move(maker); }
    // The store listener is made through this once the save data exists; cleared when the manager goes.
    static void SetIAPManagerMaker(IAPManagerMaker maker) { _iapMaker = std::move(maker); }
    void LocalUpdate(float deltaTime) override;
    // Handler of IAP: buys the product named by string 0.
    bool OnClickIAP(const EventArgs& args);

    // A rewarded video; false when none could be started (the callback then never runs).
    bool PlayVideo(std::function<void(bool)> callback);
    void PlayInterstitialAd();
    VideoAdPlayer* VideoAdController() const { return _videoAdController.get(); }
    const AttributionTracker& Attribution() const { return _attribution; }
    // Shares a picture with a message and a link through the sharing component of the scene data.
    void ShareTextWithImage(const std::string& path, const std::string& message, const std::string& url);

    // Handler of LoadHome: the scene stack switches to the home (the first time over the title, later
    // out of the dungeon); later handlers of LoadHome run too.
    bool OnEnterHome(const EventArgs& args);

protected:
    // The start task: 30 frames a second and the title music, then, once the save data is in, the title.
    void Start() override;

private:
    eng::Task OpenTitle();

    static inline std::function<void()> _chooseLanguage;
    static inline std::function<bool()> _accountLoaded;
    static inline VideoAdPlayerMaker _videoAdMaker;
    static inline IAPManagerMaker _iapMaker;
    static inline LinkOpener _openLink;
    static inline bool _hasStore = false;
    static inline std::function<void()> _resetRules;
    static inline bool _restartPending = false;
    static inline bool _repeatableStart = false;
    AttributionTracker _attribution;
    std::unique_ptr<VideoAdPlayer> _videoAdController;
    bool _firstLoadHome = true;

    eng::Component* _mapManager = nullptr;
    eng::Component* _levelManager = nullptr;
    eng::Component* _playerManager = nullptr;
    eng::Component* _battleManager = nullptr;
    eng::Component* _lootManager = nullptr;
    eng::Component* _tasksManager = nullptr;
    eng::Component* _shareController = nullptr;
    eng::Component* _iapManager = nullptr;
    eng::Component* _bgm = nullptr;
    int _music = 1;
    int _sound = 1;
    BusListeners _listeners;
};

}  // namespace cq
