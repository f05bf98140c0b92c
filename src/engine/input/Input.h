// The player's input as the game sees it in one frame: the events in the order they came, the
// pointers now held (touches and the mouse), the back key's press and the gravity vector. Backends
// push what the device reports; tests and headless runs script events for given frames instead.
#pragma once

#include <map>
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    float pressure = 1;
    float maximumPossiblePressure = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input final {
public:
    // The instance the frame loop feeds and the game reads.
    static Input& Instance();

    // A backend reports an event; it takes effect at the next BeginFrame.
    void Push(const InputEvent& event);
    // Delivers `event` at the start of frame `frame` (the frame's Time::FrameCount(), the first frame
    // being 1), after the backend's events of that frame and in the order scripted. An event scripted
    // for a frame already begun comes at the next frame.
    void Script(int frame, const InputEvent& event);
    bool HasScriptedEvents() const { return !_scripted.empty(); }

    // Starts a frame: touches that ended are dropped, the others become stationary, then the pushed
    // events and those scripted up to `frame` are applied in order. Called once per frame by the loop.
    void BeginFrame(int frame);

    // Every event of this frame, in order. A press and release inside one frame both appear here even
    // though the touch list only shows the end state, so taps are read from here. Moves and releases
    // of a pointer that is not down are left out; a second press of a held pointer first cancels it.
    const std::vector<InputEvent>& Events() const { return _events; }
    // Pointers held in this frame or released during it (phase Ended/Canceled), fingers and mouse alike.
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const Touch* FindTouch(int fingerId) const;
    // True only in the frame in which the back key (Escape on a desktop) went down.
    bool GetBackKeyDown() const { return _backKeyDown; }
    // Whether the device reports real pressure (else every press reads 1).
    bool TouchPressureSupported() const { return _pressureSupported; }
    void SetTouchPressureSupported(bool supported) { _pressureSupported = supported; }
    // The last gravity reported; straight down the screen until a sensor says otherwise.
    Vec3 Gravity() const { return _gravity; }

    // Whether a text field wants typed text now; the backend starts or stops the device's text entry
    // (an on-screen keyboard on phones) to match, and reports what is typed as Text events.
    bool TextInputActive() const { return _textInput; }
    void SetTextInputActive(bool active) { _textInput = active; }

    // Forgets everything held, queued and scripted (a new test, a lost window focus).
    void Clear();

private:
    void Apply(const InputEvent& event);
    Touch* Find(int fingerId);

    std::vector<InputEvent> _pending;
    std::multimap<int, InputEvent> _scripted;
    std::vector<InputEvent> _events;
    std::vector<Touch> _touches;
    bool _backKeyDown = false;
    bool _pressureSupported = false;
    bool _textInput = false;
    Vec3 _gravity{0, -1, 0};
};

}  // namespace eng
