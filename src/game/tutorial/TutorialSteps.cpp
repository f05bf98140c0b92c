/*
 * Moves the tutorial forward by matching a requested step number against the one the player's
 * progress holds. Complete and CompleteCurrent hand the number to Advance, which runs one move at
 * a time and queues those requested meanwhile, and MoveOn checks it against the progress again
 * before the player manager moves. The queue and its flag are shared by every caller.
 */
#include "game/tutorial/TutorialSteps.h"

#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"

namespace cq::tutorial {

namespace {

constexpr int kPriority = 200;

PlayerManager* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->PlayerManager() : nullptr;
}

}  // namespace

int CurrentStep() {
    const PlayerManager* player = Player();
    return player ? player->Tutorial() : -1;
}

// With 12 rows, steps 0 to 11 are in play and 12 is finished. Missing row data counts as finished
// too, which keeps MoveOn from dereferencing it.
bool Finished() {
    const DataManager* data = DataManager::Instance();
    const int step = CurrentStep();
    return !data || step < 0 || step >= data->TutorialListCount();
}

int StepId(const std::string& key) {
    const DataManager* data = DataManager::Instance();
    return data && !key.empty() ? data->GetId<TutorialInfo>(key) : -1;
}

namespace {

// A step reached and passed at once within the news of the step before it ends after that news has
// gone round, so every listener hears the steps in order and the analytics report them in order.
bool g_advancing = false;
std::vector<int> g_pending;

// A queued step may have been passed by the time its turn comes, hence the second comparison; a
// step whose row is not found moves on without saving.
void MoveOn(int step) {
    PlayerManager* player = Player();
    const DataManager* data = DataManager::Instance();
    if (!player || !data || step != player->Tutorial() || Finished()) return;
    const TutorialInfo* row = data->GetData<TutorialInfo>(step);
    player->MoveTutorialStep(row && row->save);
}

void Advance(int step) {
    if (g_advancing) {
        g_pending.push_back(step);
        return;
    }
    g_advancing = true;
    MoveOn(step);
    // If 5 is completed while 4 is moving on, it waits here until the move of 4 returns. The
    // number is copied out and removed first because MoveOn can append to this vector.
    while (!g_pending.empty()) {
        const int next = g_pending.front();
        g_pending.erase(g_pending.begin());
        MoveOn(next);
    }
    g_advancing = false;
}

}  // namespace

void CompleteCurrent() {
    if (!Finished()) Advance(CurrentStep());
}

void Complete(int step) {
    if (step >= 0 && step == CurrentStep()) Advance(step);
}

bool Listen(const EventHandler& handler, bool on) {
    EventDispatcher* bus = GameEventDispatcher::Instance();
    // Without a bus there is nothing to retry, so the caller is told it is done.
    if (!bus) return true;
    const auto* records = bus->Find(EventNames::TutorialCompleted);
    if (records && records->locked) return false;
    if (on) bus->Register(EventNames::TutorialCompleted, handler, kPriority);
    else bus->Unregister(EventNames::TutorialCompleted, handler);
    return true;
}

bool PlaceOver(eng::GameObject* object, const eng::Rect& screen) {
    auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    const eng::GameObject* parent = object ? object->Parent() : nullptr;
    const auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect || !parentRect) return false;
    const eng::Vec2 size = eng::RectTransform::ScreenSize();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->offsetMin = parentRect->FromScreen({screen.x, screen.y}, size);
    rect->offsetMax = parentRect->FromScreen({screen.Right(), screen.Bottom()}, size);
    return true;
}

}  // namespace cq::tutorial
