// The loading overlay that lives for the whole session: the download indicator with its progress bar
// while the archives come in, and the curtain over every scene change. A request to change scene
// closes the curtain and, once it has closed, raises the matching load event with a copy of the very
// record it was given; the new scene's FinishSwitchSceneAnimation opens it again. The curtain makes
// these relays only for a game played on screen (a screen seam exists); without one the seam's own
// relays make them.
//
// Authored fields: "slider" {"ref"} Slider (0..100), "loadingUI", "assetBundleLoadingUI", "switchScene"
// {"ref"} objects, "switchSceneAnimator" {"ref"} Animator with the states "loadingscene" and
// "finishloadingscene", "switchSceneAnimationLength" (seconds the curtain takes to close, and to open).
#pragma once

#include <string>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"

namespace eng {
class Animator;
class Slider;
}  // namespace eng

namespace cq {

class UILoadingController final : public BehaviourEx {
public:
    // Under reduced motion the curtain cross-fades in this time instead of its own length.
    static constexpr float kReducedMotionLength = 0.1f;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    bool OnAssetBundleLoading(const EventArgs& args);
    bool OnStartLoading(const EventArgs& args);
    bool OnEndLoading(const EventArgs& args);
    bool OnEnterDungeon(const EventArgs& args);
    bool OnEnterTasksDungeon(const EventArgs& args);
    bool OnEnterHome(const EventArgs& args);
    bool OnSwitchSceneInDungeon(const EventArgs& args);
    bool OnFinishSwitchSceneAnimation(const EventArgs& args);

    // The time the curtain takes now to close or to open.
    float AnimationLength() const;
    // Load events still waiting for the curtain to close.
    int PendingLoads() const { return _pendingLoads; }
    bool IsCurtainShown() const;

private:
    void CloseCurtain(std::string loadEvent, const EventArgs& args);
    eng::Task RaiseWhenClosed(std::string loadEvent, EventArgsPtr record);
    eng::Task HideWhenOpen(int closing);

    eng::Slider* slider = nullptr;
    eng::GameObject* loadingUI = nullptr;
    eng::GameObject* assetBundleLoadingUI = nullptr;
    eng::GameObject* switchScene = nullptr;
    eng::Animator* switchSceneAnimator = nullptr;
    float switchSceneAnimationLength = 0.3f;

    int _pendingLoads = 0;
    // Counts the closings, so an opening that a newer request overtook leaves the curtain shut.
    int _closings = 0;
    BusListeners _listeners;
};

}  // namespace cq
