// Names the piece a world's dungeon scene plays. When the scene comes in, the world's own music takes
// over from whatever plays (the plain dungeon piece the run started); the next floor of the same world
// loads the scene again and the piece goes on where it is.
#pragma once

#include <string>

#include "game/frame/BehaviourEx.h"

namespace cq {

class WorldMusic final : public BehaviourEx {
public:
    std::string musicName;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
};

}  // namespace cq
