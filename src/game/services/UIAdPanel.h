// The local ad back end's advertisement on screen: a full-screen panel for one of the game's own features
// with a countdown. The close button appears once the advertisement may be skipped and stays at the end;
// a rewarded one tells its back end it was watched only when the countdown has run out. The back key
// does what the close button would, and nothing while there is none.
//
// Authored fields: those of UIPanel, "_creatives" [{"ref"}] (one object per advertisement, only the
// shown one active), "_countdown" {"ref"} Text (seconds left), "_close" {"ref"} (the close button),
// "_rewardHint" {"ref"} (shown while a reward is still to be earned), "_rewardDone" {"ref"} (shown once
// it is).
#pragma once

#include <vector>

#include "game/services/LocalAdService.h"
#include "game/ui/UIPanel.h"

namespace eng {
class Text;
}

namespace cq {

class UIAdPanel final : public UIPanel {
public:
    static constexpr const char* kPanelName = "ad_video";

    // Shows the advertisement in the panel "ad_video"; false when there is no interface or no such panel.
    static bool Open(AdShowing showing);

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Play(AdShowing showing);
    // The close button: ends the advertisement, watched whole or not.
    void CloseAd();
    bool CanClose() const { return _elapsed >= _showing.skipSeconds || _elapsed >= _showing.seconds; }
    bool Watched() const { return _elapsed >= _showing.seconds; }

private:
    bool OnAdEscape(const EventArgs& args);
    void Refresh();

    std::vector<eng::GameObject*> _creatives;
    eng::Text* _countdown = nullptr;
    eng::GameObject* _close = nullptr;
    eng::GameObject* _rewardHint = nullptr;
    eng::GameObject* _rewardDone = nullptr;
    AdShowing _showing;
    float _elapsed = 0;
    bool _playing = false;
    BusListeners _adEscapeListener;
};

}  // namespace cq
