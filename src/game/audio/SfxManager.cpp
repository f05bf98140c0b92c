/*
 * Turns effect names into decoded clips and plays them on the authored channels in rotation.
 * ReadFields builds the channels, Init lists them in order of use, and Play takes the front one
 * and moves it to the back.
 */
#include "game/audio/SfxManager.h"

#include "engine/scene/FieldReader.h"
#include "game/audio/AudioClips.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"

namespace cq {

void SfxManager::ReadFields(eng::FieldReader& reader) {
    const nlohmann::json* sfx = reader.Raw("_sfx");
    if (!sfx) return;
    if (!sfx->is_array()) {
        reader.Fail("_sfx", "must be an array of channels like [{\"volume\": 1}, ...]");
        return;
    }
    _sfx.clear();
    for (size_t i = 0; i < sfx->size(); ++i)
        _sfx.push_back(AudioClips::ReadChannel(reader, "_sfx[" + std::to_string(i) + "]", &(*sfx)[i]));
}

void SfxManager::Init(ElementPool* pool) {
    SceneSingleton::Init(pool);
    _audioSourceInstances.clear();
    // These are raw pointers into _sfx, which keeps ownership. If ReadFields rebuilds the
    // channels, Init has to run again before Play.
    for (auto& channel : _sfx) _audioSourceInstances.push_back({channel.get()});
}

eng::AudioClipPtr SfxManager::Clip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = _audioCache.find(name); it != _audioCache.end()) return it->second;
    bool found = false;
    eng::AudioClipPtr clip = AudioClips::Load(AudioClips::Kind::Sfx, name, found);
    if (found) {
        _audioCache[name] = clip;
    } else if (_reportedMissing.insert(name).second) {
        // A missing name is looked up on every call, but the insert succeeds only the first time,
        // so it warns once.
        Log::Warn("sound effect {0} is not in the archives", name);
    }
    return clip;
}

void SfxManager::Play(const std::string& name, bool pausable) {
    GameManager* game = GameManager::Instance();
    // Without a GameManager, sound counts as switched on.
    if (game && !game->IsSoundOn()) return;
    eng::AudioClipPtr clip = Clip(name);
    // Checked before a channel is touched, so a name that cannot play neither cuts off a sounding
    // effect nor changes the order.
    if (!clip || _audioSourceInstances.empty()) return;
    // A copy, because the erase below shifts the entries. With channels A, B, C the effect plays
    // on A and the order becomes B, C, A.
    AudioSourceInstance instance = _audioSourceInstances.front();
    instance.source->Stop();
    instance.source->SetClip(clip);
    instance.source->SetIgnorePause(!pausable);
    instance.source->Play();
    _audioSourceInstances.erase(_audioSourceInstances.begin());
    _audioSourceInstances.push_back(instance);
}

}  // namespace cq
