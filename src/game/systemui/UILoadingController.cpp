/*
 * Turns bus events into changes of the overlay and into delayed load events. A scene request goes
 * through CloseCurtain, which shows the curtain and starts a task that raises the load event once
 * the closing time is over. FinishSwitchSceneAnimation later starts a second task that hides the
 * curtain. The tasks agree through the count of closings and the count of loads still waiting.
 */
#include "game/systemui/UILoadingController.h"

#include <algorithm>
#include <utility>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSettings.h"
#include "game/command/CommandSeam.h"
#include "game/command/RunRelays.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"

namespace cq {

namespace {

constexpr int kPriority = 200;

// Pairs an event with the member function that takes it, so Init can register the whole table in
// one loop.
struct Route {
    std::string_view event;
    bool (UILoadingController::*method)(const EventArgs&);
};

constexpr Route kRoutes[] = {
    {EventNames::AssetBundleLoading, &UILoadingController::OnAssetBundleLoading},
    {EventNames::StartLoading, &UILoadingController::OnStartLoading},
    {EventNames::EndLoading, &UILoadingController::OnEndLoading},
    {EventNames::EnterDungeon, &UILoadingController::OnEnterDungeon},
    {EventNames::EnterTasksDungeon, &UILoadingController::OnEnterTasksDungeon},
    {EventNames::EnterHome, &UILoadingController::OnEnterHome},
    {EventNames::SwitchSceneInDungeon, &UILoadingController::OnSwitchSceneInDungeon},
    {EventNames::FinishSwitchSceneAnimation, &UILoadingController::OnFinishSwitchSceneAnimation},
};

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void UILoadingController::ReadFields(eng::FieldReader& reader) {
    reader.Ref("slider", slider);
    reader.RefObject("loadingUI", loadingUI);
    reader.RefObject("assetBundleLoadingUI", assetBundleLoadingUI);
    reader.RefObject("switchScene", switchScene);
    reader.Ref("switchSceneAnimator", switchSceneAnimator);
    reader.Field("switchSceneAnimationLength", switchSceneAnimationLength);
}

void UILoadingController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // A second Init without a Release in between must not register the routes twice.
    if (_listeners.Empty())
        for (const Route& r : kRoutes) _listeners.Add(r.event, EventHandler(this, r.method), kPriority);
    RunRelays::SetCurtainUp(true);
}

void UILoadingController::Release() {
    RunRelays::SetCurtainUp(false);
    _listeners.Clear();
    BehaviourEx::Release();
}

// A negative authored length counts as 0. Reduced motion only shortens: 0.3 becomes 0.1, while
// 0.05 stays as it is.
float UILoadingController::AnimationLength() const {
    const float length = std::max(0.0f, switchSceneAnimationLength);
    return eng::UiSettings::ReduceMotion() ? std::min(length, kReducedMotionLength) : length;
}

bool UILoadingController::IsCurtainShown() const {
    return switchScene && switchScene->ActiveInHierarchy();
}

// The bar is switched on here because OnStartLoading hides it until the first progress value
// arrives.
bool UILoadingController::OnAssetBundleLoading(const EventArgs& args) {
    if (slider) {
        Show(slider->Object(), true);
        slider->SetValue(static_cast<float>(args.Int(0)));
    }
    return false;
}

bool UILoadingController::OnStartLoading(const EventArgs&) {
    Show(loadingUI, true);
    if (slider) Show(slider->Object(), false);
    Show(assetBundleLoadingUI, true);
    return false;
}

// Only the indicator goes; loadingUI stays up until HideWhenOpen takes it down.
bool UILoadingController::OnEndLoading(const EventArgs&) {
    Show(assetBundleLoadingUI, false);
    return false;
}

bool UILoadingController::OnEnterDungeon(const EventArgs& args) {
    CloseCurtain(std::string(EventNames::LoadDungeon), args);
    return false;
}

bool UILoadingController::OnEnterTasksDungeon(const EventArgs& args) {
    CloseCurtain(std::string(EventNames::LoadTaskDungeon), args);
    return false;
}

bool UILoadingController::OnEnterHome(const EventArgs& args) {
    CloseCurtain(std::string(EventNames::LoadHome), args);
    return false;
}

bool UILoadingController::OnSwitchSceneInDungeon(const EventArgs& args) {
    CloseCurtain(std::string(EventNames::LoadSceneInDungeon), args);
    return false;
}

void UILoadingController::CloseCurtain(std::string loadEvent, const EventArgs& args) {
    // Without a screen the seam relays the request itself, at once.
    if (!CommandSeam::Screen()) return;
    // Raised before the new task starts, so a HideWhenOpen already waiting finds a newer number
    // and leaves the curtain up.
    ++_closings;
    ++_pendingLoads;
    Show(loadingUI, true);
    Show(switchScene, true);
    if (switchSceneAnimator) switchSceneAnimator->Play("loadingscene");
    // The caller's record is gone once its dispatch ends: the load event carries a copy of it.
    StartTask(RaiseWhenClosed(std::move(loadEvent), args.Clone()));
}

// Both arguments are taken by value, so the coroutine owns them across the wait.
eng::Task UILoadingController::RaiseWhenClosed(std::string loadEvent, EventArgsPtr record) {
    co_await eng::Seconds{AnimationLength()};
    // Lowered before the call, so a listener that reads PendingLoads no longer counts this load.
    --_pendingLoads;
    if (EventDispatcher* bus = GameEventDispatcher::Instance()) bus->Call(loadEvent, *record);
}

bool UILoadingController::OnFinishSwitchSceneAnimation(const EventArgs&) {
    if (!IsCurtainShown()) return false;
    if (switchSceneAnimator) switchSceneAnimator->Play("finishloadingscene");
    // The task keeps the number as it stands now: started with 3, it ends without hiding anything
    // if a request has made it 4 during the wait.
    StartTask(HideWhenOpen(_closings));
    return false;
}

eng::Task UILoadingController::HideWhenOpen(int closing) {
    co_await eng::Seconds{AnimationLength()};
    // A request that came while the curtain opened closes it again; it stays for that one.
    if (closing != _closings || _pendingLoads > 0) co_return;
    Show(switchScene, false);
    // The download indicator shares the overlay; it keeps it while archives still come in.
    if (!assetBundleLoadingUI || !assetBundleLoadingUI->ActiveSelf()) Show(loadingUI, false);
}

}  // namespace cq
