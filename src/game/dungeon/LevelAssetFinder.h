// The dungeon scene's anchor for the floor: the object under which each floor's layout is laid out.
// One per dungeon scene, reachable through Instance().
#pragma once

#include "engine/scene/GameObject.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class LevelAssetFinder final : public SceneSingleton<LevelAssetFinder> {
public:
    void ReadFields(eng::FieldReader& reader) override;

    // The parent of the floor layout; the finder's own object when the scene names none.
    eng::GameObject* Root() const { return _cardMapRoot ? _cardMapRoot : Object(); }

private:
    eng::GameObject* _cardMapRoot = nullptr;
};

}  // namespace cq
