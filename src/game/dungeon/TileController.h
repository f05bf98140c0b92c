// One cell of a floor layout: the authored place of the cell on the grid, whether it is a wall, and the
// card group that fills it when it is not drawn from the floor's deck.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class MapManager;

class TileController : public BehaviourEx {
public:
    // Authored, never changed by code.
    int _x = 0;
    int _y = 0;
    bool _blocked = false;
    std::string _cardGroup;  // card-group key; empty: the cell is filled from the deck
    bool _entrance = false;  // with a card group: the cell is an entrance of the floor

    void ReadFields(eng::FieldReader& reader) override;

    // Hangs the room that dresses this cell under the node, at the node's place and scale, and keeps
    // the map the cell belongs to.
    void LoadResource(eng::GameObject* room, MapManager* manager);
    MapManager* Manager() const { return _manager; }
    // The room attached last, or none.
    eng::GameObject* Room() const { return _room; }

private:
    MapManager* _manager = nullptr;
    eng::GameObject* _room = nullptr;
};

}  // namespace cq
