#include "engine/scene/Engine.h"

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

}  // namespace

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

void Engine::Draw(Canvas& canvas) {
    for (Component* c : ActiveComponents())
        if (c->IsActiveAndEnabled() && !c->Object()->IsDestroyed()) c->Draw(canvas);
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
