/*
 * Queues events between frames and turns them, at each BeginFrame, into that frame's event list
 * and touch table. Push and Script only store; Apply later updates the touches, back key and
 * gravity, first from pushed events, then from scripted ones that are due. A touch that ends stays
 * listed for the rest of its frame and is erased by the next BeginFrame. Nothing here takes a
 * lock, so pushing and frame stepping belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

Input& Input::Instance() {
    static Input input;
    return input;
}

void Input::Push(const InputEvent& event) { _pending.push_back(event); }

// A multimap keeps events with equal frame keys in insertion order, which is what preserves the
// scripted order.
void Input::Script(int frame, const InputEvent& event) { _scripted.emplace(frame, event); }

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Unlike FindTouch, this skips touches that have ended, so a late move or second release cannot
// revive or end them again.
Touch* Input::Find(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::BeginFrame(int frame) {
    _events.clear();
    _backKeyDown = false;
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   _touches.end());
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::vector<InputEvent> pending;
    // Swapping leaves _pending empty before anything is applied.
    pending.swap(_pending);
    for (const InputEvent& e : pending) Apply(e);
    // The bound lies past all keys up to and including this frame, so at frame 5 an event scripted
    // for 3 is still delivered.
    auto end = _scripted.upper_bound(frame);
    for (auto it = _scripted.begin(); it != end; ++it) Apply(it->second);
    _scripted.erase(_scripted.begin(), end);
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::PointerDown: {
        if (Touch* held = Find(event.fingerId)) {
            // The release was lost (focus change, a backend hiccup): end the old press first so that
            // listeners always see down/up in pairs.
            held->phase = TouchPhase::Canceled;
            InputEvent cancel = InputEvent::Cancel(event.fingerId);
            cancel.position = held->position;
            _events.push_back(cancel);
        }
        Touch t;
        t.fingerId = event.fingerId;
        t.position = event.position;
        t.pressure = event.pressure;
        t.phase = TouchPhase::Began;
        // A finger id may be reused in the frame it was released: the ended entry gives way.
        _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                      [&](const Touch& o) { return o.fingerId == event.fingerId; }),
                       _touches.end());
        _touches.push_back(t);
        _events.push_back(event);
        break;
    }
    case InputEvent::Kind::PointerMove: {
        Touch* t = Find(event.fingerId);
        if (!t) return;
        // Deltas add up over several moves in one frame: x going 10, 14, 20 gives 4 + 6 = 10.
        t->deltaPosition = t->deltaPosition + (event.position - t->position);
        t->position = event.position;
        t->pressure = event.pressure;
        // A touch that began this frame keeps Began even when it moves, so the press stays visible
        // to readers of the phase.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        _events.push_back(event);
        break;
    }
    case InputEvent::Kind::PointerUp:
    case InputEvent::Kind::PointerCancel: {
        Touch* t = Find(event.fingerId);
        if (!t) return;
        bool up = event.kind == InputEvent::Kind::PointerUp;
        if (up) {
            t->deltaPosition = t->deltaPosition + (event.position - t->position);
            t->position = event.position;
        }
        t->pressure = 0;
        t->phase = up ? TouchPhase::Ended : TouchPhase::Canceled;
        InputEvent recorded = event;
        // A cancel is built without a position, so listeners get the pointer's last known one.
        if (!up) recorded.position = t->position;
        _events.push_back(recorded);
        break;
    }
    case InputEvent::Kind::BackKey:
        _backKeyDown = true;
        _events.push_back(event);
        break;
    case InputEvent::Kind::Gravity:
        _gravity = event.gravity;
        _events.push_back(event);
        break;
    case InputEvent::Kind::Text:
        if (!event.text.empty()) _events.push_back(event);
        break;
    }
}

void Input::Clear() {
    _pending.clear();
    _scripted.clear();
    _events.clear();
    _touches.clear();
    _backKeyDown = false;
    _textInput = false;
    _gravity = {0, -1, 0};
}

}  // namespace eng
