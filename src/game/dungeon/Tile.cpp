/*
 * Guards the steps between face down, face up and entered, so that Explore refuses a tile that was
 * never flipped.
 */
#include "game/dungeon/Tile.h"

namespace cq {

void Tile::Init() {
    _content = -1;
    _flipped = false;
    _explored = false;
}

bool Tile::Flip() {
    if (_flipped) return false;
    _flipped = true;
    return true;
}

bool Tile::Explore() {
    if (!_flipped || _explored) return false;
    _explored = true;
    return true;
}

void Tile::SetUnexplored() {
    if (_flipped) _explored = false;
}

}  // namespace cq
