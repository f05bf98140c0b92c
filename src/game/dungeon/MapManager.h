// The logical grid of the current floor: which card lies on which cell, which cells are face up and
// which have been entered. It fills a freshly loaded layout with cards drawn from a deck, opens the
// entrances, and applies the game's one movement rule: entering a face-up cell turns its four
// neighbours face up.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/dungeon/Tile.h"
#include "game/frame/AAMap.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"

namespace cq {

struct CardGroupInfo;
struct DeckInfo;
class TileController;

class MapManager final : public BehaviourEx {
public:
    struct Coord {
        int x = -1;
        int y = -1;
    };

    void Init(ElementPool* pool) override;
    void Release() override;

    // Builds the grid of a new floor from every tile node of the layout (inactive ones included, in the
    // layout's order) and the floor's deck. A content fault (too many entrance and special cards for the
    // random slots, an empty or unknown card group, a negative or repeated coordinate) leaves the map as
    // it was, answers false and describes the fault in `fault`.
    bool InitMapSizeFromNodes(const std::vector<TileController*>& tileCtrls, const DeckInfo& deck, std::string& fault);

    // Turns the entrances face up and enters them, then forgets them.
    void FlipEntrance();
    void ExploreCard(int x, int y);
    void SetUnExplore(int x, int y);
    bool CheckExplorable(int x, int y) const;
    // The card on the cell; -1 when the cell holds no tile.
    int GetTile(int x, int y) const;
    eng::Vec2 GetTilePos(int x, int y) const;
    eng::Vec2 GetCurrentTilePos() const { return GetTilePos(_currentCardx, _currentCardy); }

    // The tiles explored since the last read, over every floor of the run; reading resets the count.
    int ReadExploredTile();
    int ExploredTile() const { return _tileExplored; }
    int CurrentTileX() const { return _currentCardx; }
    int CurrentTileY() const { return _currentCardy; }
    int TilesInCurrentFloor() const { return _tilesInCurrentFloor; }
    int ExploredTilesInCurrentFloor() const { return _exploredTilesInCurrentFloor; }
    const std::vector<Coord>& Entries() const { return _entries; }
    // The grid of the floor: a row per y, each holding its cells from its first to its last x.
    const AAMap<Tile*>& Grid() const { return _map; }

    bool OnCardClicked(const EventArgs& args);
    bool OnForceExplorTile(const EventArgs& args);

private:
    Tile* TileAt(int x, int y) const { return _map.Get(x, y); }
    // Counts an entered tile and turns its neighbours face up.
    void AfterExplored(int x, int y);
    bool CheckFloor(const std::vector<TileController*>& tileCtrls, const DeckInfo& deck, std::string& fault);
    bool AllExplored(const EventArgs* args, EventArgsPtr& result) const;

    AAMap<Tile*> _map;
    std::vector<std::unique_ptr<Tile>> _tiles;
    std::vector<Coord> _entries;
    int _currentCardx = -1;
    int _currentCardy = -1;
    int _tileExplored = 0;
    int _tilesInCurrentFloor = 0;
    int _exploredTilesInCurrentFloor = 0;

    // Scratch space of the floor build, kept between floors so that a build allocates little.
    std::vector<std::pair<int, int>> _rows;
    std::vector<TileController*> _slots;
    std::vector<int> _cards;
    std::vector<int> _pos;
    std::vector<const CardGroupInfo*> _fixedGroups;  // per node, for the nodes with a card group
    std::vector<char> _seen;
    BusListeners _listeners;
};

}  // namespace cq
