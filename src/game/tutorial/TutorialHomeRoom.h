// Keeps a tutorial button over one room of the home's tower, wherever the tower is scrolled, so a step
// that asks for a room points at the room itself. Hidden while the tower does not show that room.
//
// Authored fields: "floor", "cell".
#pragma once

#include "game/frame/BehaviourEx.h"

namespace cq {

class TutorialHomeRoom final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;
    // Moves the object over its room as the tower is drawn now; false when there is no such room.
    bool Follow();

    int floor = 0;
    int cell = 0;
};

}  // namespace cq
