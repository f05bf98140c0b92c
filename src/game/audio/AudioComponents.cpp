/*
 * Enters the audio components in the engine's registry under fixed names. Scene data refers to
 * components by these strings, so changing one breaks the scenes that use it.
 */
#include "game/audio/AudioComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/SfxManager.h"
#include "game/audio/SfxTrigger.h"
#include "game/audio/WorldMusic.h"

namespace cq {

void RegisterAudioComponents() {
    eng::ComponentRegistry::Register<SfxManager>("SfxManager");
    eng::ComponentRegistry::Register<BackgroundMusic>("BackgroundMusic");
    eng::ComponentRegistry::Register<SfxTrigger>("SfxTrigger");
    eng::ComponentRegistry::Register<WorldMusic>("WorldMusic");
}

}  // namespace cq
