#include "game/audio/SfxTrigger.h"

#include "game/audio/SfxManager.h"

namespace cq {

void SfxTrigger::Play(const std::string& sfxname) {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->Play(sfxname, false);
}

}  // namespace cq
