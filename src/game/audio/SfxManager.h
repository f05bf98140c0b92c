// Plays named sound effects on a small fixed set of channels: a new effect takes the channel used
// longest ago, so at most as many effects sound at once as there are channels. Clips are loaded from the
// archives on first use and kept.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class SfxManager final : public SceneSingleton<SfxManager> {
public:
    struct AudioSourceInstance {
        eng::AudioChannel* source;
    };

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;

    // Game sounds pass `pausable` true (they stop during a global pause), interface sounds false. Nothing
    // happens while the sound switch is off, for an empty or unknown name, or for a clip that cannot play.
    void Play(const std::string& name, bool pausable);

    // The channels in order of last use, the least recently used first.
    const std::vector<AudioSourceInstance>& AudioSourceInstances() const { return _audioSourceInstances; }
    const std::map<std::string, eng::AudioClipPtr>& AudioCache() const { return _audioCache; }

private:
    eng::AudioClipPtr Clip(const std::string& name);

    std::vector<std::unique_ptr<eng::AudioChannel>> _sfx;
    // Found clips by name; a clip that is there but cannot be decoded is kept as none, so it is
    // reported once. Names not found are not kept and are looked up again.
    std::map<std::string, eng::AudioClipPtr> _audioCache;
    std::vector<AudioSourceInstance> _audioSourceInstances;
    std::set<std::string> _reportedMissing;
};

}  // namespace cq
