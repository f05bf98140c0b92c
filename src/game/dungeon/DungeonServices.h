// What the run asks of the subsystems that sit above the dungeon: the text of a localization key, sound
// effects and the dungeon music, the full-screen advertisement at the end of some runs, and analytics
// events. Whoever owns them plugs them in here at start-up; until then a key reads as itself (as a
// missing translation does), sounds are silent, no advertisement shows and no event is sent.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cq {

class DungeonServices final {
public:
    using TextSource = std::function<std::string(const std::string& key)>;
    using SoundPlayer = std::function<void(const std::string& sfx)>;
    using Request = std::function<void()>;
    // An analytics event name and its named integer values, in order.
    using EventSender = std::function<void(const std::string& name, const std::vector<std::pair<std::string, int>>& values)>;

    static void SetTextSource(TextSource source) { _text = std::move(source); }
    static void SetSoundPlayer(SoundPlayer player) { _sound = std::move(player); }
    static void SetDungeonMusic(Request play) { _music = std::move(play); }
    static void SetInterstitialAd(Request play) { _ad = std::move(play); }
    static void SetEventSender(EventSender send) { _analytics = std::move(send); }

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
    static void SendEvent(const std::string& name, const std::vector<std::pair<std::string, int>>& values) {
        if (_analytics) _analytics(name, values);
    }

private:
    static inline TextSource _text;
    static inline SoundPlayer _sound;
    static inline Request _music;
    static inline Request _ad;
    static inline EventSender _analytics;
};

}  // namespace cq
