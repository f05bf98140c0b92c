/*
 * Turns the frame's pointer events into presses, clicks, long presses and drags for the handlers
 * under the pointer. One press is followed at a time: Begin finds its handlers by a hit test and
 * stores them, and the later moves and release go to those stored lists wherever the pointer has
 * gone. Because the lists hold plain pointers across frames, every handler registers itself while
 * it exists, and Send checks that register before each call. The press and the world handler live
 * in one state shared by all of the routing.
 */
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr float kClickSlop = 12;         // reference pixels
constexpr float kLongPressSeconds = 0.45f;
constexpr float kTimeEpsilon = 1e-4f;    // frame times summed in floats

// Handlers that exist now, entered by their constructor and removed by their destructor. As a
// function's static it is ready for whichever handler is built first.
std::unordered_set<PointerHandler*>& Live() {
    static std::unordered_set<PointerHandler*> live;
    return live;
}

using Handlers = std::vector<PointerHandler*>;

// The object that takes the press, and the pass-through objects met in front of it, front to back.
// Both can be filled, or neither.
struct Hit {
    GameObject* stop = nullptr;
    std::vector<GameObject*> passes;
};

// One press from down to release. The pressed list hears down, up, click and long press; the
// dragged list hears the drag calls. They may be the same handlers.
struct Press {
    bool active = false;
    int id = 0;
    Vec2 pressPosition;
    Vec2 last;
    float held = 0;
    bool longFired = false;
    bool dragging = false;
    bool upSent = false;
    GameObject* stop = nullptr;  // compared only, never followed
    Handlers pressed;
    Handlers dragged;
};

struct RouterState {
    PointerHandler* world = nullptr;
    Press press;
};

RouterState& State() {
    static RouterState state;
    return state;
}

bool Usable(PointerHandler* h) {
    // The register must be asked first: until then the pointer may belong to a destroyed handler,
    // and the cast below would read it. A handler that is not a component counts as usable for as
    // long as it exists.
    if (!h || !Live().count(h)) return false;
    if (auto* c = dynamic_cast<Component*>(h)) return c->IsActiveAndEnabled() && !c->Object()->IsDestroyed();
    return true;
}

// Returns true once an object has stopped the search, which ends the walk at every level above.
// Children are tried before their parent and the last drawn first, so what lies on top wins.
bool Visit(GameObject& o, Vec2 p, Vec2 screen, Hit& hit) {
    if (!o.ActiveSelf() || o.IsDestroyed()) return false;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled() && !g->blocksRaycasts) return false;
    auto* rt = o.GetComponent<RectTransform>();
    // A disabled rectangle counts as none: the object cannot be hit, nor does it clip, but its
    // children are still tried.
    if (rt && !rt->Enabled()) rt = nullptr;
    bool inside = rt && rt->ScreenRect(screen).Contains(p);
    if (!rt || inside || !rt->clipChildren) {
        std::vector<GameObject*> children;
        Engine::ChildrenInDrawOrder(o, children);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Visit(**it, p, screen, hit)) return true;
    }
    if (!inside) return false;
    switch (rt->EffectiveRaycast()) {
    case RectTransform::Raycast::Stop: hit.stop = &o; return true;
    // Noted, yet the answer is false, so the search goes on to whatever lies behind.
    case RectTransform::Raycast::Pass: hit.passes.push_back(&o); return false;
    default: return false;
    }
}

Hit HitAt(Vec2 p) {
    Hit hit;
    Vec2 screen = RectTransform::ScreenSize();
    std::vector<GameObject*> roots;
    Engine::RootsInDrawOrder(roots);
    for (auto r = roots.rbegin(); r != roots.rend(); ++r)
        if (Visit(**r, p, screen, hit)) return hit;
    return hit;
}

// Leaving out unusable handlers matters to Nearest: an object with only disabled ones adds
// nothing, and the search climbs on to its parent.
void AddHandlersOf(const GameObject& o, Handlers& out, bool dragOnly = false) {
    for (auto& c : o.Components()) {
        auto* h = dynamic_cast<PointerHandler*>(c.get());
        if (!h || !Usable(h) || (dragOnly && !h->WantsDrag())) continue;
        if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    }
}

// The handlers of the nearest object, from `o` up, that has any (or any that takes drags).
Handlers Nearest(GameObject* o, bool dragOnly) {
    Handlers out;
    for (; o && out.empty(); o = o->Parent()) AddHandlersOf(*o, out, dragOnly);
    return out;
}

// Usable is asked right before each call, since an earlier handler in the same list may have
// disabled or destroyed a later one.
template <typename F>
void Send(const Handlers& handlers, F call) {
    for (PointerHandler* h : handlers)
        if (Usable(h)) call(*h);
}

PointerEventData EventFor(const Press& p, const InputEvent& e, const Input& input) {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = e.position;
    d.pressPosition = p.pressPosition;
    // Measured from the last stored position, so callers must build the event before they update
    // it.
    d.delta = e.position - p.last;
    d.pressure = e.pressure;
    if (const Touch* t = input.FindTouch(p.id)) d.maximumPressure = t->maximumPossiblePressure;
    return d;
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

void Begin(const InputEvent& e, const Input& input) {
    RouterState& st = State();
    Press& p = st.press;
    p = Press{};
    p.active = true;
    p.id = e.fingerId;
    p.pressPosition = p.last = e.position;
    Hit hit = HitAt(e.position);
    p.stop = hit.stop;
    for (GameObject* pass : hit.passes) AddHandlersOf(*pass, p.pressed);
    if (hit.stop) {
        for (PointerHandler* h : Nearest(hit.stop, false))
            if (std::find(p.pressed.begin(), p.pressed.end(), h) == p.pressed.end()) p.pressed.push_back(h);
        // Looked up apart from the press: for a button that takes no drags inside a scrolling
        // parent that does, the button is pressed and the parent gets the drag.
        p.dragged = Nearest(hit.stop, true);
    } else if (st.world) {
        p.pressed.push_back(st.world);
    }
    if (p.dragged.empty()) p.dragged = p.pressed;
    PointerEventData d = EventFor(p, e, input);
    Send(p.pressed, [&](PointerHandler& h) { h.OnPointerDown(d); });
}

void SendUp(Press& p, const PointerEventData& d) {
    if (p.upSent) return;
    // Set before the calls, so each press sends its up at most once, whether a drag or the release
    // comes first.
    p.upSent = true;
    Send(p.pressed, [&](PointerHandler& h) { h.OnPointerUp(d); });
}

void Moved(const InputEvent& e, const Input& input) {
    Press& p = State().press;
    PointerEventData d = EventFor(p, e, input);
    p.last = e.position;
    if (!p.dragging) {
        // The distance is taken from where the press began, not from the last move, so slow
        // movement adds up. At a scale of 2 the pointer has to travel more than 24 pixels.
        if (Distance(e.position, p.pressPosition) <= kClickSlop * UiScale(RectTransform::ScreenSize())) return;
        p.dragging = true;
        // When others take the drag, the pressed handlers get their up now, which also rules out a
        // later click. If the lists are equal, up waits for the release.
        if (p.dragged != p.pressed) SendUp(p, d);
        Send(p.dragged, [&](PointerHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that starts a drag is also its first OnDrag. Its delta covers only the step since
    // the previous event; the whole way is found from pressPosition.
    Send(p.dragged, [&](PointerHandler& h) { h.OnDrag(d); });
}

void Ended(const InputEvent& e, const Input& input, bool released) {
    Press& p = State().press;
    PointerEventData d = EventFor(p, e, input);
    if (p.dragging) Send(p.dragged, [&](PointerHandler& h) { h.OnEndDrag(d); });
    // Decided before SendUp, which sets upSent and would rule out every click. The release must
    // hit the same stopping object as the press; both being null also counts, which lets the world
    // handler be clicked. A cancelled press still gets its up but no click.
    bool click = released && !p.dragging && !p.longFired && !p.upSent && HitAt(e.position).stop == p.stop;
    Handlers pressed = p.pressed;
    SendUp(p, d);
    if (click) Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(d); });
    p = Press{};
}

}  // namespace

PointerHandler::PointerHandler() { Live().insert(this); }

PointerHandler::~PointerHandler() {
    Live().erase(this);
    // The world handler is not owned here, so it is cleared when it goes away.
    if (State().world == this) State().world = nullptr;
}

void PointerRouter::Route(const Input& input, float deltaTime) {
    Press& p = State().press;
    // A press held through this frame's time counts before this frame's events: a release arriving
    // after 0.45 s of holding ends a long press, not a tap.
    if (p.active) p.held += deltaTime;
    // The small allowance lets 27 frames of 1/60 s reach 0.45 s even if their float sum falls just
    // short. A long press fires once per press, and neither after a drag has begun nor after up
    // was sent.
    if (p.active && !p.dragging && !p.longFired && !p.upSent && p.held + kTimeEpsilon >= kLongPressSeconds) {
        p.longFired = true;
        // There is no event behind a long press, so its data comes from the stored press and, if
        // found, the touch.
        PointerEventData d;
        d.pointerId = p.id;
        d.position = p.last;
        d.pressPosition = p.pressPosition;
        if (const Touch* t = input.FindTouch(p.id)) {
            d.pressure = t->pressure;
            d.maximumPressure = t->maximumPossiblePressure;
        }
        Send(p.pressed, [&](PointerHandler& h) { h.OnLongPress(d); });
    }
    for (const InputEvent& e : input.Events()) {
        switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            // Other fingers are ignored while a press is active; their moves and releases fail the
            // id test below.
            if (!p.active) Begin(e, input);
            break;
        case InputEvent::Kind::PointerMove:
            if (p.active && e.fingerId == p.id) Moved(e, input);
            break;
        case InputEvent::Kind::PointerUp:
        case InputEvent::Kind::PointerCancel:
            if (p.active && e.fingerId == p.id) Ended(e, input, e.kind == InputEvent::Kind::PointerUp);
            break;
        default: break;
        }
    }
}

void PointerRouter::SetWorldHandler(PointerHandler* handler) { State().world = handler; }

PointerHandler* PointerRouter::WorldHandler() { return State().world; }

GameObject* PointerRouter::HitTest(Vec2 screenPosition) { return HitAt(screenPosition).stop; }

// Forgets the press without sending up or end of drag; the world handler stays. Later events of
// that finger do nothing until a new down.
void PointerRouter::Reset() { State().press = Press{}; }

}  // namespace eng
