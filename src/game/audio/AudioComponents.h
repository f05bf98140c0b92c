// Registers the audio layer's scene components.
#pragma once

namespace cq {

void RegisterAudioComponents();

}  // namespace cq
