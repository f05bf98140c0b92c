// The tile set of a world: the looks (materials) and room templates that dress each cell of a layout.
// One builder per level builder name, authored as a template holding this component.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class TileBuilder : public BehaviourEx {
public:
    // Authored: material names per part of a room, and the room template names for open and blocked cells.
    std::vector<std::string> _walls;
    std::vector<std::string> _frontdoors;
    std::vector<std::string> _floors;
    std::vector<std::string> _ceilings;
    std::vector<std::string> _verticals;
    std::vector<std::string> tiles;
    std::vector<std::string> blockedTiles;

    void ReadFields(eng::FieldReader& reader) override;

    // Where the room templates are kept.
    static constexpr std::string_view kRoomArchive = "rooms";
    static constexpr std::string_view kRoomFolder = "Assets/Maps/Rooms/";

    // Finds every room template and checks that every list a room draws from has an entry; false, with
    // the fault, when the set cannot dress a floor.
    bool Prepare(std::string& fault);
    // A new room for a cell, its parts dressed and recorded in its RoomDressing: open cells get random
    // door, wall, floor and ceiling looks and side walls on the edges of their row; every room gets
    // random pillar looks and edge pieces. The room is made at the root of the active scene; none when
    // the set cannot be prepared (logged).
    eng::GameObject* GetRandomRoom(bool blocked, bool leftEdge, bool rightEdge);

    // The templates found by Prepare, by the names in `tiles` and `blockedTiles`.
    void SetRoomTemplates(std::vector<std::shared_ptr<const eng::Template>> rooms,
                          std::vector<std::shared_ptr<const eng::Template>> blockedRooms);

private:
    std::vector<std::shared_ptr<const eng::Template>> _rooms;
    std::vector<std::shared_ptr<const eng::Template>> _blockedRooms;
    bool _prepared = false;
};

}  // namespace cq
