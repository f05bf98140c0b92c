/*
 * Checks a floor's nodes against its deck, deals cards to them, and then tracks which tiles are
 * flipped and explored. InitMapSizeFromNodes must succeed before FlipEntrance opens the entrances.
 * From there a tap or a forced exploration marks a tile explored, raises the counters and flips
 * its four neighbours, which makes those tappable in turn. CheckFloor leaves its findings in
 * members that the dealing step reads, so the two always run as a pair.
 */
#include "game/dungeon/MapManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataManager.h"
#include "game/data/DeckList.h"
#include "game/data/GroupLists.h"
#include "game/dungeon/TileController.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/rules/GameAction.h"

namespace cq {

namespace {

constexpr int kPriority = 200;
const std::string kAllExplored = "AllExplored";

EventDispatcher* Bus() { return GameEventDispatcher::Instance(); }

}  // namespace

void MapManager::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    if (_listeners.Empty()) {
        _listeners.Add(EventNames::ClickCard, EventHandler::Bind<&MapManager::OnCardClicked>(this), kPriority);
        _listeners.Add(EventNames::ForceExplorTile, EventHandler::Bind<&MapManager::OnForceExplorTile>(this), kPriority);
    }
    // The lambda holds a bare `this`, so the condition has to be unregistered in Release before
    // the object goes away.
    GameAction::Instance().RegisterCondition(
        kAllExplored, [this](const EventArgs* args, EventArgsPtr& result) { return AllExplored(args, result); });
}

void MapManager::Release() {
    _listeners.Clear();
    GameAction::Instance().UnregisterCondition(kAllExplored);
    BehaviourEx::Release();
}

// Finds every fault before a tile is made: on false, _map, _tiles and _entries still hold what
// they held before, and only the working lists _rows, _slots and _fixedGroups have changed.
// Blocked nodes need sound coordinates too, but take no further part.
bool MapManager::CheckFloor(const std::vector<TileController*>& tileCtrls, const DeckInfo& deck, std::string& fault) {
    // Grid extent: one [min, max] per row, over the open nodes in node order.
    _rows.clear();
    _slots.clear();
    _fixedGroups.clear();
    for (const TileController* node : tileCtrls) {
        if (node->_x < 0 || node->_y < 0) {
            fault = eng::Format("node {0} has the coordinate ({1}, {2}); coordinates are 0 or more",
                                node->Object()->Name(), node->_x, node->_y);
            return false;
        }
        if (node->_blocked) continue;
        const int x = node->_x, y = node->_y;
        while (static_cast<int>(_rows.size()) < y + 1) _rows.emplace_back(-1, -1);
        // Both ends start at -1, meaning no node yet. Nodes at x = 2 and then x = 4 give (2, 2)
        // and then (2, 4); the row spans x = 3 as well, even if no node stands there.
        auto& [mn, mx] = _rows[static_cast<std::size_t>(y)];
        if (x < mn) {
            mn = x;
            if (mx == -1) mx = mn;
        } else if (mx < x) {
            mx = x;
            if (mn == -1) mn = mx;
        }
    }
    // A row that received no node holds no cells at all.
    for (auto& r : _rows)
        if (r.first < 0) r = {0, -1};

    // Two open nodes on one cell would leave one of them without a tile.
    std::size_t cells = 0;
    // An untouched row is {0, -1} and adds -1 - 0 + 1 = 0 cells.
    for (const auto& r : _rows) cells += static_cast<std::size_t>(r.second - r.first + 1);
    _seen.assign(cells, 0);
    for (TileController* node : tileCtrls) {
        if (node->_blocked) continue;
        // The flat index is the width of all rows above plus the offset within the row. With rows
        // [2, 4] and [0, 1], node (1, 1) lands at 3 + 1 = 4.
        std::size_t at = 0;
        for (int y = 0; y < node->_y; ++y) at += static_cast<std::size_t>(_rows[static_cast<std::size_t>(y)].second - _rows[static_cast<std::size_t>(y)].first + 1);
        at += static_cast<std::size_t>(node->_x - _rows[static_cast<std::size_t>(node->_y)].first);
        if (_seen[at]) {
            fault = eng::Format("node {0} repeats the coordinate ({1}, {2})", node->Object()->Name(), node->_x, node->_y);
            return false;
        }
        _seen[at] = 1;
        if (node->_cardGroup.empty()) {
            _slots.push_back(node);
            continue;
        }
        const DataManager* data = DataManager::Instance();
        const int groupId = data ? data->GetId<CardGroupInfo>(node->_cardGroup) : -1;
        const CardGroupInfo* group = data ? data->GetData<CardGroupInfo>(groupId) : nullptr;
        if (!group) {
            fault = eng::Format("node {0}: _cardGroup {1} names no card group", node->Object()->Name(), node->_cardGroup);
            return false;
        }
        if (group->group.Length() == 0) {
            fault = eng::Format("node {0}: card group {1} is empty", node->Object()->Name(), node->_cardGroup);
            return false;
        }
        // Stored in node order without the node itself; the placing loop must skip the same nodes
        // in the same order to pair each group with its node.
        _fixedGroups.push_back(group);
    }

    const int slots = static_cast<int>(_slots.size());
    const int entrances = deck.EntranceCount();
    const int specials = deck.SpecialCardCount();
    if (entrances + specials > slots) {
        fault = eng::Format("the deck draws {0} entrance and {1} special cards for {2} random slots", entrances,
                            specials, slots);
        return false;
    }
    auto checkEntries = [&fault, &deck](const std::vector<IntIntPair>& entries, const char* field) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int g = entries[i].key;
            // An entry that draws no cards may name a bad group without failing the floor.
            if (entries[i].val <= 0) continue;
            if (g < 0 || g >= static_cast<int>(deck.groupRefs.size()) ||
                deck.groupRefs[static_cast<std::size_t>(g)].Length() == 0) {
                fault = eng::Format("{0} entry {1} draws from an empty or unknown card group", field, i);
                return false;
            }
        }
        return true;
    };
    if (!checkEntries(deck.entranceCard, "entranceCard") || !checkEntries(deck.specialCard, "specialCard")) return false;
    // The filling matters only when slots remain: 10 slots with 2 entrance and 8 special cards
    // pass with an empty fillingGroups.
    if (slots - entrances - specials > 0) {
        if (deck.fillGroups.Length() == 0) {
            fault = "fillingGroups is empty, so the random slots have nothing to draw from";
            return false;
        }
        for (int g : deck.fillGroups.Pool()) {
            if (g < 0 || g >= static_cast<int>(deck.groupRefs.size()) ||
                deck.groupRefs[static_cast<std::size_t>(g)].Length() == 0) {
                fault = "fillingGroups names an empty or unknown card group";
                return false;
            }
        }
    }
    return true;
}

bool MapManager::InitMapSizeFromNodes(const std::vector<TileController*>& tileCtrls, const DeckInfo& deck,
                                      std::string& fault) {
    if (!CheckFloor(tileCtrls, deck, fault)) return false;

    // The card pool of the random slots: entrance cards first, then the specials, then the filling.
    const int n = static_cast<int>(_slots.size());
    _cards.assign(static_cast<std::size_t>(n), -1);
    const int e = deck.PickEntranceCards(_cards, 0);
    const int s = deck.PickSpecialCards(_cards, e);
    deck.PickFromGroup(n - e - s, _cards, e + s);

    // The specials go anywhere among the non-entrance positions.
    for (int i = 0; i < s; ++i) {
        // The upper bound has to be exclusive, as r = n - e would index past the end of _cards.
        // With no specials the loop never asks for a number, so an empty range does not come up.
        const int r = eng::Random::Range(0, n - e);
        std::swap(_cards[static_cast<std::size_t>(e + i)], _cards[static_cast<std::size_t>(e + r)]);
    }
    // The entrance cards go anywhere, and _pos follows where each of them ends up. Position i need not
    // hold entrance card i any more when its turn comes (an earlier swap may have moved another entrance
    // card there), so both ends of every swap are looked up.
    _pos.resize(static_cast<std::size_t>(e));
    for (int k = 0; k < e; ++k) _pos[static_cast<std::size_t>(k)] = k;
    for (int i = 0; i < e; ++i) {
        const int r = eng::Random::Range(0, n);
        // Both lookups come before either write; after *atI = r, a search for r could find the
        // wrong entry. With n = 5, e = 2 and _pos {0, 1}: i = 0, r = 1 gives {1, 0}, then i = 1, r
        // = 4 gives {4, 0}, so entrance card 0 lies at 4 and entrance card 1 at 0.
        auto atI = std::find(_pos.begin(), _pos.end(), i);
        auto atR = std::find(_pos.begin(), _pos.end(), r);
        std::swap(_cards[static_cast<std::size_t>(i)], _cards[static_cast<std::size_t>(r)]);
        if (atI != _pos.end()) *atI = r;
        if (atR != _pos.end() && atR != atI) *atR = i;
    }

    _map.InitMapSize(_rows);
    _tiles.clear();
    _entries.clear();
    auto place = [this](const TileController* node, int content) {
        auto tile = Model::Create<Tile>();
        tile->SetContent(content);
        tile->SetPos(node->Object()->Position());
        // The grid gets a bare pointer while _tiles keeps the tile itself, so the two have to be
        // rebuilt together.
        _map.Set(node->_x, node->_y, tile.get());
        _tiles.push_back(std::move(tile));
    };
    for (int idx = 0; idx < n; ++idx) {
        const TileController* node = _slots[static_cast<std::size_t>(idx)];
        place(node, _cards[static_cast<std::size_t>(idx)]);
        // In a random slot the dealt card makes the entrance; the node's own _entrance flag is
        // read only for nodes with a fixed card group.
        if (std::find(_pos.begin(), _pos.end(), idx) != _pos.end()) _entries.push_back({node->_x, node->_y});
    }
    std::size_t fixed = 0;
    for (const TileController* node : tileCtrls) {
        if (node->_blocked || node->_cardGroup.empty()) continue;
        place(node, _fixedGroups[fixed++]->group.RandomPick());
        if (node->_entrance) _entries.push_back({node->_x, node->_y});
    }
    _tilesInCurrentFloor = static_cast<int>(_tiles.size());
    // _tileExplored is left alone here, since it counts across floors until it is read.
    _exploredTilesInCurrentFloor = 0;
    return true;
}

void MapManager::FlipEntrance() {
    // A copy, since entering an entrance runs handlers that may start another floor.
    const std::vector<Coord> entries = std::move(_entries);
    // The list is used up, so a second call does nothing until another floor is built.
    _entries.clear();
    for (const Coord& c : entries) {
        Tile* tile = TileAt(c.x, c.y);
        if (!tile || !tile->Flip()) continue;
        if (auto* bus = Bus()) bus->Call(EventNames::TileFlipped, EventArgs3Int(tile->Content(), c.x, c.y));
        ExploreCard(c.x, c.y);
    }
}

void MapManager::ExploreCard(int x, int y) {
    // Set before the event goes out, so that its handlers already find the cell being explored as
    // the current one.
    _currentCardx = x;
    _currentCardy = y;
    Tile* tile = TileAt(x, y);
    if (!tile || !tile->Explore()) return;
    if (auto* bus = Bus()) bus->Call(EventNames::TileExplored, EventArgs3Int(tile->Content(), x, y));
    // A handler may have put the tile back (its card asked to stay); then nothing counts or turns.
    if (TileAt(x, y) != tile || !tile->Explored()) return;
    AfterExplored(x, y);
}

void MapManager::AfterExplored(int x, int y) {
    ++_tileExplored;
    ++_exploredTilesInCurrentFloor;
    // One record for the four notices: handlers copy what they keep.
    EventArgs3Int args;
    // Only the four cells sharing an edge turn, not the diagonals. At x = 0 this asks for x = -1,
    // and a cell without a tile is skipped.
    const int around[4][2] = {{x - 1, y}, {x, y + 1}, {x, y - 1}, {x + 1, y}};
    for (const auto& n : around) {
        Tile* neighbour = TileAt(n[0], n[1]);
        if (!neighbour || !neighbour->Flip()) continue;
        args.arg = {neighbour->Content(), n[0], n[1]};
        if (auto* bus = Bus()) bus->Call(EventNames::TileFlipped, args);
    }
}

// Takes nothing back from the counters. It fits inside the TileExplored call, where the tile has
// not been counted yet; a later call would leave the counts one too high.
void MapManager::SetUnExplore(int x, int y) {
    if (Tile* tile = TileAt(x, y)) tile->SetUnexplored();
}

bool MapManager::CheckExplorable(int x, int y) const {
    const Tile* tile = TileAt(x, y);
    return tile && tile->Flipped() && !tile->Explored();
}

int MapManager::GetTile(int x, int y) const {
    const Tile* tile = TileAt(x, y);
    return tile ? tile->Content() : -1;
}

// A missing tile gives the zero vector, which looks the same as a tile at the origin; use GetTile,
// which answers -1, to tell them apart.
eng::Vec2 MapManager::GetTilePos(int x, int y) const {
    const Tile* tile = TileAt(x, y);
    return tile ? tile->Pos() : eng::Vec2{};
}

// Reading resets the count, so each explored tile is reported once and a second reader gets 0.
int MapManager::ReadExploredTile() {
    const int n = _tileExplored;
    _tileExplored = 0;
    return n;
}

bool MapManager::OnCardClicked(const EventArgs& args) {
    const int x = args.Int(0), y = args.Int(1);
    if (CheckExplorable(x, y)) ExploreCard(x, y);
    return false;
}

// Unlike a tap, this does not ask whether the tile is flipped and raises no TileExplored, so the
// card's own handlers do not run; the tile still counts and its neighbours still turn.
bool MapManager::OnForceExplorTile(const EventArgs& args) {
    const int x = args.Int(0), y = args.Int(1);
    _currentCardx = x;
    _currentCardy = y;
    Tile* tile = TileAt(x, y);
    if (tile && tile->Explore()) AfterExplored(x, y);
    return false;
}

// The argument is how many tiles may be left, 0 without arguments. During TileExplored the card
// being entered is not counted yet: on a floor of 20, entering the last one sees 19, which meets
// the condition with n = 1 but not with n = 0.
bool MapManager::AllExplored(const EventArgs* args, EventArgsPtr& result) const {
    result.reset();
    const int n = args ? args->Int(0) : 0;
    return _exploredTilesInCurrentFloor >= _tilesInCurrentFloor - n;
}

}  // namespace cq
