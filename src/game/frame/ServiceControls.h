// What the game manager asks of the video advertisements, the store and the sharing, which live in the
// services layer above the frame: the manager forwards to them and knows nothing of their back ends.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace cq {

class VideoAdPlayer {
public:
    virtual ~VideoAdPlayer() = default;
    // A rewarded advertisement; the callback, when given, runs with true once a reward comes. False when
    // nothing could be started (the callback then never runs).
    virtual bool PlayIncentivizedAd(std::function<void(bool)> callback) = 0;
    // The full-screen advertisement between runs; nothing when none is ready.
    virtual void PlayInterstitialAd() = 0;
};

// The game manager makes its video-ad controller when it is set up, with the publisher id of the settings.
using VideoAdPlayerMaker = std::function<std::unique_ptr<VideoAdPlayer>(const std::string& publisherId)>;

// The store's entry point for a purchase the player asked for (the shop's pack buttons).
class Purchaser {
public:
    virtual void Purchase(const std::string& id) = 0;

protected:
    ~Purchaser() = default;
};

// The store listener exists once the save data does; the maker answers none until then.
using IAPManagerMaker = std::function<eng::Component*(eng::GameObject* owner)>;

class ShareControl {
public:
    virtual void OnShareTextWithImage(const std::string& path, const std::string& message, const std::string& url) = 0;

protected:
    ~ShareControl() = default;
};

}  // namespace cq
