/*
 * Forwards the "Play" message, with the effect name as its argument, to the SfxManager as a sound
 * that ignores pauses; without a manager nothing happens.
 */
#include "game/audio/SfxTrigger.h"

#include "game/audio/SfxManager.h"

namespace cq {

void SfxTrigger::Play(const std::string& sfxname) {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->Play(sfxname, false);
}

bool SfxTrigger::AcceptsMessage(std::string_view message) const { return message == "Play"; }

void SfxTrigger::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "Play") Play(std::string(argument));
}

}  // namespace cq
