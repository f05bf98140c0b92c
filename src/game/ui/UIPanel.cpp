/*
 * Ties a panel's opening and closing motion to its life on screen. The "Close" message and the
 * back key both go through Close, which starts the closing motion; the callback at its end hands
 * the object to UIManager for removal. Apart from that, LocalUpdate scales the panel by touch
 * pressure while a finger is tracked.
 */
#include "game/ui/UIPanel.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/ui/PanelFields.h"
#include "game/ui/UIManager.h"

namespace cq {

void UIPanel::ReadFields(eng::FieldReader& reader) { ReadPanelAnimator(reader, "_animator", _animator); }

void UIPanel::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _3dTouchPointerId = -1;
    _motion.SetAnimator(_animator);
    ListenForEscape<&UIPanel::OnEscapeKey>(this, true, _escapeListener);
    // The motion needs its animator set before it opens.
    _motion.Open();
}

void UIPanel::Release() {
    _motion.Stop();
    ListenForEscape<&UIPanel::OnEscapeKey>(this, false, _escapeListener);
    BehaviourEx::Release();
}

bool UIPanel::AcceptsMessage(std::string_view message) const { return message == "OpenUI" || message == "Close"; }

void UIPanel::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "OpenUI") OpenUI(std::string(argument));
    else if (message == "Close") Close();
}

void UIPanel::Close() {
    _motion.Close([this] { OnCloseAnimationFinished(); });
}

void UIPanel::OnCloseAnimationFinished() {
    // Without a manager the panel destroys its own object, so closing still removes it.
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(Object());
    else eng::GameObject::Destroy(Object());
}

void UIPanel::OpenUI(const std::string& uiname) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(uiname);
}

bool UIPanel::OnEscapeKey(const EventArgs&) {
    // A panel hidden under a covering one cannot be seen taking the key; one already closing lets the
    // next press go on to the panel below.
    if (!Object()->ActiveInHierarchy() || _motion.Closing()) return false;
    Close();
    return true;
}

void UIPanel::Begin3DTouchEffect(int touchId) {
    if (!eng::Input::Instance().TouchPressureSupported()) return;
    _3dTouchPointerId = touchId;
    UpdatePressure();
}

void UIPanel::LocalUpdate(float) {
    if (_3dTouchPointerId >= 0) UpdatePressure();
}

void UIPanel::UpdatePressure() {
    const eng::Touch* touch = eng::Input::Instance().FindTouch(_3dTouchPointerId);
    if (!touch) return;
    // Pressure 2 of a possible 4 gives scale 0.5; a touch that reports no maximum counts as fully
    // pressed, which avoids a division by zero.
    const float p = touch->maximumPossiblePressure > 0 ? touch->pressure / touch->maximumPossiblePressure : 1.0f;
    Object()->localScale = {p, p};
    // Full pressure ends the tracking, so easing the finger afterwards does not shrink the panel
    // again.
    if (p >= 1) _3dTouchPointerId = -1;
}

}  // namespace cq
