// What the run asks of the subsystems that sit above the dungeon: the text of a localization key, sound
// effects and the dungeon music, the card dialogs and panels of the screens, the full-screen and video
// advertisements, and analytics events. Whoever owns them plugs them in here at start-up; until then a
// key reads as itself (as a missing translation does), sounds are silent, no advertisement shows, no event
// is sent, no panel opens, and a card's event dialog is taken as answered with 1 at once, so that the card
// resolves as one without dialogs does.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/AssetArchive.h"
#include "game/data/Pairs.h"
#include "game/frame/EventArgs.h"

namespace cq {

class DungeonServices final {
public:
    // A card's event dialog: its name, the localised description, the card's icon (none when the archives
    // hold none), whether the card's condition held, and where the player's answer goes (0 or less: the
    // dialog was dismissed). The answer may come on a later frame.
    struct EventDialogRequest {
        std::string dialogName;
        std::string description;
        eng::AssetPtr icon;
        bool success = false;
        std::function<void(int answer)> answer;
    };

    using TextSource = std::function<std::string(const std::string& key)>;
    using SoundPlayer = std::function<void(const std::string& sfx)>;
    using Request = std::function<void()>;
    using Check = std::function<bool()>;
    // An analytics event name and its named values, in order; an event with one plain value carries a
    // single entry with an empty name.
    using EventSender = std::function<void(const std::string& name, const std::vector<StrStrPair>& values)>;
    using EventDialog = std::function<void(EventDialogRequest request)>;
    // The dialog that shows what one card action did: its name, its text key and the action's result.
    using ActionDialog = std::function<void(const std::string& dialogName, const std::string& content, const EventArgsPtr& result)>;
    using PanelOpener = std::function<void(const std::string& panel)>;
    using Count = std::function<int()>;

    static void SetTextSource(TextSource source) { _text = std::move(source); }
    static void SetSoundPlayer(SoundPlayer player) { _sound = std::move(player); }
    static void SetDungeonMusic(Request play) { _music = std::move(play); }
    static void SetInterstitialAd(Request play) { _ad = std::move(play); }
    // Whether a video advertisement can be shown now, and playing one (the run asks for no completion).
    static void SetVideoAd(Check canShow, Request play) {
        _videoAdReady = std::move(canShow);
        _videoAd = std::move(play);
    }
    static void SetEventSender(EventSender send) { _analytics = std::move(send); }
    static void SetEventDialog(EventDialog open) { _eventDialog = std::move(open); }
    static void SetActionDialog(ActionDialog open) { _actionDialog = std::move(open); }
    static void SetPanelOpener(PanelOpener open) { _panel = std::move(open); }
    // Told when a run had to be left because its scene or floor could not be had (the run ends as a left
    // one; the screen owes the player a word about it).
    static void SetRunFailedNotice(Request notice) { _runFailed = std::move(notice); }
    static const Request& RunFailedNotice() { return _runFailed; }
    static void NoticeRunFailed() {
        if (_runFailed) _runFailed();
    }
    // How many action dialogs the interface still shows or holds back for their turn.
    static void SetActionDialogCount(Count count) { _actionDialogCount = std::move(count); }
    // What is plugged in now, for whoever wraps it.
    static const EventDialog& EventDialogOpener() { return _eventDialog; }
    static const ActionDialog& ActionDialogOpener() { return _actionDialog; }

    static std::string Text(const std::string& key) { return _text ? _text(key) : key; }
    static void PlaySfx(const std::string& sfx) {
        if (_sound && !sfx.empty()) _sound(sfx);
    }
    static void PlayDungeonMusic() {
        if (_music) _music();
    }
    static void PlayInterstitialAd() {
        if (_ad) _ad();
    }
    static bool CanShowVideoAd() { return _videoAdReady && _videoAdReady(); }
    static void PlayVideoAd() {
        if (_videoAd) _videoAd();
    }
    static void SendEvent(const std::string& name, const std::vector<StrStrPair>& values) {
        if (_analytics) _analytics(name, values);
    }
    static bool HasEventDialog() { return static_cast<bool>(_eventDialog); }
    static void OpenEventDialog(EventDialogRequest request) {
        if (_eventDialog) _eventDialog(std::move(request));
        else if (request.answer) request.answer(1);
    }
    static void OpenActionDialog(const std::string& dialogName, const std::string& content, const EventArgsPtr& result) {
        if (_actionDialog) _actionDialog(dialogName, content, result);
    }
    static int ActionDialogsShown() { return _actionDialogCount ? _actionDialogCount() : 0; }
    static void DisplayUI(const std::string& panel) {
        if (_panel) _panel(panel);
    }

private:
    static inline TextSource _text;
    static inline SoundPlayer _sound;
    static inline Request _music;
    static inline Request _ad;
    static inline Check _videoAdReady;
    static inline Request _videoAd;
    static inline EventSender _analytics;
    static inline EventDialog _eventDialog;
    static inline ActionDialog _actionDialog;
    static inline PanelOpener _panel;
    static inline Count _actionDialogCount;
    static inline Request _runFailed;
};

}  // namespace cq
