// The video-ad test window of the cheat panel: its play button can be pressed only while the ad service
// has an advertisement loaded, and then shows the run-end placement; its other buttons only write a log
// line.
//
// Authored fields: "videoPlay" {"ref"} Button (its first Text child shows the placement). Messages for
// buttons: "PlayVideo", "Load", "ShowInterstitial".
#pragma once

#include <string_view>

#include "game/frame/BehaviourEx.h"

namespace eng {
class Button;
}

namespace cq {

class UICheatVideoAd final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

private:
    eng::Button* _videoPlay = nullptr;
};

}  // namespace cq
