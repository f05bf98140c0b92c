/*
 * Copies the ad service's preload flag to the play button on each update and routes button
 * messages. Playback tests the flag afresh, since a message arrives apart from the update that
 * last set the button.
 */
#include "game/debug/UICheatVideoAd.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/Log.h"
#include "game/services/IMBAD.h"

namespace cq {

void UICheatVideoAd::ReadFields(eng::FieldReader& reader) {
    BehaviourEx::ReadFields(reader);
    reader.Ref("videoPlay", _videoPlay);
}

void UICheatVideoAd::LocalUpdate(float deltaTime) {
    BehaviourEx::LocalUpdate(deltaTime);
    // Authored data may leave the button out, and then there is nothing to refresh.
    if (!_videoPlay) return;
    const IMBAD* ads = IMBAD::_instance;
    const bool loaded = ads && ads->successPreload;
    _videoPlay->interactable = loaded;
    // The label is optional: without a Text child the button still switches.
    if (auto* label = _videoPlay->Object()->GetComponentInChildren<eng::Text>())
        label->text = loaded ? ads->die_id : "no video loaded";
}

bool UICheatVideoAd::AcceptsMessage(std::string_view message) const {
    return message == "PlayVideo" || message == "Load" || message == "ShowInterstitial";
}

void UICheatVideoAd::HandleMessage(std::string_view message, std::string_view) {
    if (message == "PlayVideo") {
        if (IMBAD* ads = IMBAD::_instance; ads && ads->successPreload) ads->PlayAds(ads->die_id);
    } else {
        Log::Info("video-ad test window: {0}", message);
    }
}

}  // namespace cq
