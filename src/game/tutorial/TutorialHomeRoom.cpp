#include "game/tutorial/TutorialHomeRoom.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/home/HomeTowerView.h"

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
    auto* rect = Object()->GetComponent<eng::RectTransform>();
    const eng::GameObject* parent = Object()->Parent();
    const auto* parentRect = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    eng::Rect room;
    if (!tower || !rect || !parentRect || !tower->RoomRect(floor, cell, room)) return false;
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->offsetMin = parentRect->FromScreen({room.x, room.y}, screen);
    rect->offsetMax = parentRect->FromScreen({room.Right(), room.Bottom()}, screen);
    return true;
}

}  // namespace cq
