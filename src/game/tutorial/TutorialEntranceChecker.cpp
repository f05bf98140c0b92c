/*
 * Switches a group of objects on or off by whether the current step is in a list. Init turns the
 * keys into ids, and Check compares the step with them at the start, after each finished step, and
 * after a late registration.
 */
#include "game/tutorial/TutorialEntranceChecker.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "game/frame/EventArgs.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/PanelFields.h"

namespace cq {

void TutorialEntranceChecker::ReadFields(eng::FieldReader& reader) {
    reader.Field("tutorialKeyList", tutorialKeyList);
    ReadObjectRefs(reader, "objects", objects);
}

void TutorialEntranceChecker::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _listening = tutorial::Listen(EventHandler::Bind<&TutorialEntranceChecker::OnTutorialCompleted>(this), true);
    _wantsListen = !_listening;
    keyIds.clear();
    for (const std::string& key : tutorialKeyList) keyIds.push_back(tutorial::StepId(key));
    Check(tutorial::CurrentStep());
}

void TutorialEntranceChecker::Release() {
    if (_listening)
        _listening = !tutorial::Listen(EventHandler::Bind<&TutorialEntranceChecker::OnTutorialCompleted>(this), false);
    _wantsListen = false;
    BehaviourEx::Release();
}

// Tries again each update until the bus takes the registration, then checks at once, since steps
// may have finished unheard meanwhile.
void TutorialEntranceChecker::LocalUpdate(float) {
    if (!_wantsListen || !tutorial::Listen(EventHandler::Bind<&TutorialEntranceChecker::OnTutorialCompleted>(this), true))
        return;
    _wantsListen = false;
    _listening = true;
    Check(tutorial::CurrentStep());
}

bool TutorialEntranceChecker::OnTutorialCompleted(const EventArgs& args) {
    const int current = tutorial::CurrentStep();
    // With no current step to read, the one after the finished step is taken: 7 finished gives
    // Check(8).
    Check(current >= 0 ? current : args.Int(0) + 1);
    return false;
}

void TutorialEntranceChecker::Check(int step) {
    // A negative step hides the objects even if keyIds holds the same negative number.
    const bool shown = step >= 0 && std::find(keyIds.begin(), keyIds.end(), step) != keyIds.end();
    for (eng::GameObject* o : objects)
        if (o) o->SetActive(shown);
}

}  // namespace cq
