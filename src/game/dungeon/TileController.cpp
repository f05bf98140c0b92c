/*
 * Reads a cell's authored fields and attaches its room: LoadResource sets the parent first and
 * then the local position and scale, which are relative to that parent.
 */
#include "game/dungeon/TileController.h"

#include "engine/scene/FieldReader.h"

namespace cq {

void TileController::ReadFields(eng::FieldReader& reader) {
    reader.Field("_x", _x);
    reader.Field("_y", _y);
    reader.Field("_blocked", _blocked);
    reader.Field("_cardGroup", _cardGroup);
    reader.Field("_entrance", _entrance);
}

void TileController::LoadResource(eng::GameObject* room, MapManager* manager) {
    _manager = manager;
    _room = room;
    if (!room) return;
    room->SetParent(Object());
    room->localPosition = {0, 0};
    room->localScale = {1, 1};
}

}  // namespace cq
