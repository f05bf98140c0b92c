// Shows its objects only during the tutorial steps that need them (an entrance, a button, a hint) and
// hides them during every other step and once the tutorial is over.
//
// Authored fields: "tutorialKeyList" (step keys), "objects" [{"ref"}].
#pragma once

#include <string>
#include <vector>

#include "game/frame/BehaviourEx.h"

namespace eng {
class GameObject;
}

namespace cq {

class EventArgs;

class TutorialEntranceChecker final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    bool OnTutorialCompleted(const EventArgs& args);
    // Shows the objects iff `step` is one of the listed steps.
    void Check(int step);
    const std::vector<int>& KeyIds() const { return keyIds; }

    std::vector<std::string> tutorialKeyList;
    std::vector<eng::GameObject*> objects;

private:
    std::vector<int> keyIds;
    bool _listening = false;
    bool _wantsListen = false;
};

}  // namespace cq
