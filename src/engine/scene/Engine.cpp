#include "engine/scene/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/Task.h"

namespace eng {
namespace {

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

}  // namespace

void Engine::ChildrenInDrawOrder(const GameObject& object, std::vector<GameObject*>& out) {
    out.clear();
    bool sorted = true;
    for (auto& ch : object.Children()) {
        if (!ch->ActiveSelf() || ch->IsDestroyed()) continue;
        out.push_back(ch.get());
        sorted = sorted && OrderOf(*ch) == 0;
    }
    if (!sorted)
        std::stable_sort(out.begin(), out.end(),
                         [](const GameObject* a, const GameObject* b) { return OrderOf(*a) < OrderOf(*b); });
}

void Engine::DrawTree(GameObject& o, Canvas& canvas) {
    std::vector<Component*> live;
    for (auto& c : o.Components())
        if (c->IsActiveAndEnabled()) live.push_back(c.get());
    for (Component* c : live) c->BeginDrawTree(canvas);
    for (Component* c : live) c->Draw(canvas);
    std::vector<GameObject*> children;
    Engine::ChildrenInDrawOrder(o, children);
    for (GameObject* ch : children) DrawTree(*ch, canvas);
    for (auto it = live.rbegin(); it != live.rend(); ++it) (*it)->EndDrawTree(canvas);
}

void Engine::BeginFrame(float unscaledDelta) {
    Time::Advance(unscaledDelta);
    SceneManager::ProcessOperations();
    // A snapshot: objects made during the updates start next frame, destroyed ones are skipped.
    auto components = ActiveComponents();
    for (Component* c : components) {
        if (c->_started || !c->IsActiveAndEnabled() || c->Object()->IsDestroyed()) continue;
        c->_started = true;
        c->Start();
    }
    for (Component* c : components) {
        if (!c->_started || !c->IsActiveAndEnabled() || c->Object()->IsDestroyed()) continue;
        c->Update();
    }
    Tasks::Resume(Tasks::Phase::Update);
}

void Engine::RootsInDrawOrder(std::vector<GameObject*>& out) {
    out.clear();
    bool sorted = true;
    for (auto& s : SceneManager::Scenes()) {
        for (auto& r : s->Roots()) {
            if (!r->ActiveSelf() || r->IsDestroyed()) continue;
            out.push_back(r.get());
            sorted = sorted && OrderOf(*r) == 0;
        }
    }
    if (!sorted)
        std::stable_sort(out.begin(), out.end(),
                         [](const GameObject* a, const GameObject* b) { return OrderOf(*a) < OrderOf(*b); });
}

void Engine::Draw(Canvas& canvas) {
    std::vector<GameObject*> roots;
    RootsInDrawOrder(roots);
    for (GameObject* r : roots) DrawTree(*r, canvas);
}

void Engine::EndFrame() {
    Tasks::Resume(Tasks::Phase::EndOfFrame);
    SceneManager::FlushDestroyed();
}

void Engine::Shutdown() {
    SceneManager::UnloadAll();
    Tasks::Clear();
    Time::Reset();
}

}  // namespace eng
