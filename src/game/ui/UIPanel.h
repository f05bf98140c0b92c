// A panel on screen: it opens with "fadein", closes with "fadeout" and is removed by the UI manager only
// once that has ended; the back key closes the newest panel first; a pressure touch can grow it in.
// Screens with their own behaviour derive from it.
//
// Authored fields: "_animator" {"ref"} (optional). Messages for buttons: "OpenUI" (the panel name as
// argument) and "Close".
#pragma once

#include <string>
#include <string_view>

#include "game/frame/BehaviourEx.h"
#include "game/ui/PanelMotion.h"

namespace cq {

class EventArgs;

class UIPanel : public BehaviourEx {
public:
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;
    void ReadFields(eng::FieldReader& reader) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    void Close();
    // The end of the close animation: the manager takes the panel away.
    void OnCloseAnimationFinished();
    void OpenUI(const std::string& uiname);
    // Grows the panel with the pressure of finger `touchId` until it is pressed fully; nothing on a
    // device without pressure.
    void Begin3DTouchEffect(int touchId);
    bool OnEscapeKey(const EventArgs& args);

    int TouchPointerId() const { return _3dTouchPointerId; }

private:
    void UpdatePressure();

    eng::Animator* _animator = nullptr;
    int _3dTouchPointerId = -1;
    BusListeners _escapeListener;
    PanelMotion _motion;
};

}  // namespace cq
