/*
 * Records the material and visibility chosen for each part of a room, using the Part value as the
 * index of both the looks and the child names.
 */
#include "game/dungeon/RoomDressing.h"

#include "engine/scene/GameObject.h"

namespace cq {

const std::array<std::string_view, RoomDressing::kPartCount>& RoomDressing::PartNames() {
    static const std::array<std::string_view, kPartCount> names = {
        "back", "front", "floor", "ceil", "hornEdgeLeft", "hornEdgeRight",
        "verticalLeft", "verticalRight", "leftSide", "rightSide"};
    return names;
}

void RoomDressing::SetMaterial(Part part, std::string material) {
    _looks[static_cast<std::size_t>(part)].material = std::move(material);
}

void RoomDressing::Show(Part part, bool shown) {
    _looks[static_cast<std::size_t>(part)].shown = shown;
    // The choice is already stored, so it is kept when there is no object or no such child.
    if (!Object()) return;
    if (eng::GameObject* o = Object()->FindChild(PartNames()[static_cast<std::size_t>(part)])) o->SetActive(shown);
}

}  // namespace cq
