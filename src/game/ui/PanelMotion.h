// The open and close motion every panel and dialog shares: "fadein" when it is set up, "fadeout" when it
// is asked to close, and the end of "fadeout" as the moment the panel really goes. A panel authored
// without an animator (or without a "fadeout" state) closes at once.
#pragma once

#include <functional>

#include "game/frame/BusListeners.h"
#include "game/frame/EventNames.h"

namespace eng {
class Animator;
}

namespace cq {

// Registers (on) `Method` of `self` for the back key at the panels' priority, at most once, into
// `escape`, or removes it (off).
template <auto Method, typename T>
void ListenForEscape(T* self, bool on, BusListeners& escape) {
    constexpr int kEscapePriority = 200;
    if (!on) escape.Clear();
    else if (escape.Empty()) escape.Add(EventNames::EscapeKey, EventHandler::Bind<Method>(self), kEscapePriority);
}

class PanelMotion final {
public:
    PanelMotion() = default;
    PanelMotion(const PanelMotion&) = delete;
    PanelMotion& operator=(const PanelMotion&) = delete;
    ~PanelMotion();

    void SetAnimator(eng::Animator* animator) { _animator = animator; }
    eng::Animator* Animator() const { return _animator; }

    // Plays "fadein"; a close in progress is forgotten.
    void Open();
    // Plays "fadeout" and calls `closed` once when it has ended. Later requests are ignored until the
    // next Open, so a double tap cannot close a panel twice.
    void Close(std::function<void()> closed);
    bool Closing() const { return static_cast<bool>(_closed); }
    // Drops the listener (the panel is going away).
    void Stop();

private:
    void Finish();

    eng::Animator* _animator = nullptr;
    int _listener = 0;
    std::function<void()> _closed;
    bool _closedOnce = false;
};

}  // namespace cq
