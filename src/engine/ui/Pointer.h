// The one pointer pipeline. Touches and the mouse (eng::Input) become pointer events: press, release,
// click, long press and drag, each with its finger id and pressure. A press is hit-tested against the
// interface in reverse draw order (the element drawn last is asked first); each element stops, passes
// or ignores it (RectTransform's "raycast"); what no element stops goes to the one world handler.
//
// Rules, in reference pixels and seconds:
// - A click is a release within 12 px of the press, before the long press, over the element that was
//   pressed (the world handler: over no element). A long press fires once at 0.45 s of holding still
//   and no click follows it. Moving more than 12 px starts a drag.
// - Events go to every PointerHandler component of the nearest object, from the hit element up, that
//   has any (an icon inside a button presses the button). A drag goes to the nearest object from the
//   hit element up whose handler WantsDrag (a list around its buttons), else to the pressed handlers;
//   when it goes elsewhere the pressed handlers get OnPointerUp at once and no click.
// - While one pointer is held every other pointer is ignored, down to its release (a second finger).
// - Positions are screen pixels, origin top-left, y down.
#pragma once

#include "engine/core/Vec2.h"

namespace eng {

class GameObject;
class Input;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event of this pointer
    float pressure = 1;
    float maximumPressure = 1;
};

// A mix-in for components (and the world handler) that hear pointers. Handlers are only called while
// they exist: destroying one in the middle of a press is safe.
class PointerHandler {
public:
    PointerHandler();
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;
    virtual ~PointerHandler();
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnLongPress(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // True for handlers that take drags started on their children (scroll views, sliders).
    virtual bool WantsDrag() const { return false; }
};

class PointerRouter final {
public:
    // Turns this frame's pointer events into handler calls and fires long presses; the play loop calls
    // it once per frame after Engine::BeginFrame, with the frame's unscaled delta.
    static void Route(const Input& input, float deltaTime);
    // What no interface element took (the dungeon's rooms): the one hand-off to the game world.
    static void SetWorldHandler(PointerHandler* handler);
    static PointerHandler* WorldHandler();
    // The interface element that would take a press at a screen position, or null (the world's).
    static GameObject* HitTest(Vec2 screenPosition);
    // Forgets the press in progress without calling anyone (a new test, a scene reset).
    static void Reset();
};

}  // namespace eng
