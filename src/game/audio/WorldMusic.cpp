/*
 * Hands the authored piece name to the background music on Init, and does nothing without a
 * GameManager or when its music control is another class.
 */
#include "game/audio/WorldMusic.h"

#include "engine/scene/FieldReader.h"
#include "game/audio/BackgroundMusic.h"
#include "game/frame/GameManager.h"

namespace cq {

void WorldMusic::ReadFields(eng::FieldReader& reader) { reader.Field("musicName", musicName); }

void WorldMusic::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    if (GameManager* game = GameManager::Instance())
        if (auto* music = dynamic_cast<BackgroundMusic*>(game->Music())) music->PlayWorldMusic(musicName);
}

}  // namespace cq
