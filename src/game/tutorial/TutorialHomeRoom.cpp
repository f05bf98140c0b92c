/*
 * Places its object over a tower room when made and again on each update, because the room's
 * rectangle moves with the tower.
 */
#include "game/tutorial/TutorialHomeRoom.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Rect.h"
#include "game/home/HomeTowerView.h"
#include "game/tutorial/TutorialSteps.h"

namespace cq {

void TutorialHomeRoom::ReadFields(eng::FieldReader& reader) {
    reader.Field("floor", floor);
    reader.Field("cell", cell);
}

void TutorialHomeRoom::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    Follow();
}

void TutorialHomeRoom::LocalUpdate(float) { Follow(); }

bool TutorialHomeRoom::Follow() {
    const HomeTowerView* tower = HomeTowerView::Current();
    eng::Rect room;
    // The order matters: RoomRect has to fill room before PlaceOver reads it.
    return tower && tower->RoomRect(floor, cell, room) && tutorial::PlaceOver(Object(), room);
}

}  // namespace cq
