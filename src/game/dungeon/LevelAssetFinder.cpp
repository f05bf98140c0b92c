/*
 * Takes the floor parent that Root() prefers from scene data.
 */
#include "game/dungeon/LevelAssetFinder.h"

#include "engine/scene/FieldReader.h"

namespace cq {

void LevelAssetFinder::ReadFields(eng::FieldReader& reader) { reader.RefObject("_cardMapRoot", _cardMapRoot); }

}  // namespace cq
