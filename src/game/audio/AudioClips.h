// Loads the game's clips from the "sound" archive and decodes them. A clip that is there but cannot be
// decoded is reported once, with its name, and stays silent from then on.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldReader.h"

namespace cq {

class AudioClips final {
public:
    enum class Kind { Sfx, Music };
    // None when the archive has no such clip or it cannot be decoded; `found` tells the two apart.
    static eng::AudioClipPtr Load(Kind kind, const std::string& name, bool& found);

    // An authored channel: {"volume": 0..1} (default 1). Faults go to the reader under `field`.
    static std::unique_ptr<eng::AudioChannel> ReadChannel(eng::FieldReader& reader, const std::string& field,
                                                          const nlohmann::json* data);
};

}  // namespace cq
