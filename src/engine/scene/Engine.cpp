/*
 * Drives a frame over the loaded scenes in three calls: BeginFrame, Draw, EndFrame. The first
 * advances time and applies scene operations before it starts and updates components, then resumes
 * the tasks waiting for the update. Drawing walks each tree from the sorted roots, and the end of
 * the frame resumes its own tasks before flushing destroyed objects. Until that flush a destroyed
 * object can still be in the tree, so the walks test for it.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Task.h"

namespace eng {
namespace {

// Parents come before their children, and an inactive or destroyed object ends the walk for its
// whole subtree.
void Collect(GameObject* o, std::vector<Component*>& out) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    for (auto& c : o->Components())
        if (c->Enabled()) out.push_back(c.get());
    for (auto& ch : o->Children()) Collect(ch.get(), out);
}

std::vector<Component*> ActiveComponents() {
    std::vector<Component*> out;
    for (auto& s : SceneManager::Scenes())
        for (auto& r : s->Roots()) Collect(r.get(), out);
    return out;
}

int OrderOf(const GameObject& o) {
    for (auto& c : o.Components())
        if (int order = c->DrawOrder()) return order;
    return 0;
}

// Appends the objects of `objects` that are drawn (active, not being destroyed), in their order.
template <typename List>
void AppendDrawn(const List& objects, std::vector<GameObject*>& out) {
    for (auto& o : objects)
        if (o->ActiveSelf() && !o->IsDestroyed()) out.push_back(o.get());
}

// Lifts objects with a draw order above their siblings, keeping the rest in tree order; each object's
// order is read once, and lists where no object has one are left as they are.
void SortByDrawOrder(std::vector<GameObject*>& objects) {
    std::vector<std::pair<int, GameObject*>> keyed;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const int order = OrderOf(*objects[i]);
        // The first non-zero order brings in the earlier siblings with order 0. For a, b, c, d
        // with orders 0, 0, 5, 0 the list becomes a, b, d, c.
        if (order != 0 && keyed.empty())
            for (std::size_t j = 0; j < i; ++j) keyed.emplace_back(0, objects[j]);
        if (order != 0 || !keyed.empty()) keyed.emplace_back(order, objects[i]);
    }
    if (keyed.empty()) return;
    // The sort must be stable to keep equal orders in tree order; negative orders end up below the
    // unordered siblings.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].second;
}

}  // namespace

void Engine::ChildrenInDrawOrder(const GameObject& object, std::vector<GameObject*>& out) {
    out.clear();
    AppendDrawn(object.Children(), out);
    SortByDrawOrder(out);
}

void Engine::DrawTree(GameObject& o, Canvas& canvas) {
    // The list is fixed before drawing, so a component that gets disabled halfway still receives
    // the EndDrawTree that matches its BeginDrawTree.
    std::vector<Component*> live;
    for (auto& c : o.Components())
        if (c->IsActiveAndEnabled()) live.push_back(c.get());
    for (Component* c : live) c->BeginDrawTree(canvas);
    for (Component* c : live) c->Draw(canvas);
    std::vector<GameObject*> children;
    Engine::ChildrenInDrawOrder(o, children);
    for (GameObject* ch : children) DrawTree(*ch, canvas);
    // Runs in reverse so that nested state unwinds properly: what was pushed last is popped first.
    for (auto it = live.rbegin(); it != live.rend(); ++it) (*it)->EndDrawTree(canvas);
}

void Engine::BeginFrame(float unscaledDelta) {
    Time::Advance(unscaledDelta);
    SceneManager::ProcessOperations();
    // A snapshot: objects made during the updates start next frame, destroyed ones are skipped.
    auto components = ActiveComponents();
    // All starts run before any update, so an Update can count on the components started here. The
    // state is tested again for each one because an earlier Start may have disabled or destroyed
    // it.
    for (Component* c : components) {
        if (c->_started || !c->IsActiveAndEnabled() || c->Object()->IsDestroyed()) continue;
        c->_started = true;
        c->Start();
    }
    for (Component* c : components) {
        // A component enabled by another's Start after its own turn had passed is still unstarted,
        // and waits for the next frame.
        if (!c->_started || !c->IsActiveAndEnabled() || c->Object()->IsDestroyed()) continue;
        c->Update();
    }
    Tasks::Resume(Tasks::Phase::Update);
}

void Engine::RootsInDrawOrder(std::vector<GameObject*>& out) {
    out.clear();
    // Roots of all scenes are sorted as one list, so a draw order also ranks a root against those
    // of other scenes.
    for (auto& s : SceneManager::Scenes()) AppendDrawn(s->Roots(), out);
    SortByDrawOrder(out);
}

void Engine::Draw(Canvas& canvas) {
    std::vector<GameObject*> roots;
    RootsInDrawOrder(roots);
    for (GameObject* r : roots) DrawTree(*r, canvas);
}

void Engine::EndFrame() {
    // These tasks run before the flush, so they can still act on objects destroyed earlier in the
    // frame.
    Tasks::Resume(Tasks::Phase::EndOfFrame);
    SceneManager::FlushDestroyed();
}

void Engine::Shutdown() {
    SceneManager::UnloadAll();
    Tasks::Clear();
    Time::Reset();
    // Cleared so that a later run in the same process does not begin with an old quit request.
    _quitRequested = false;
}

}  // namespace eng
