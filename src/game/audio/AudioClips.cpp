/*
 * Fetches sound assets from the archives, decodes them as Ogg Vorbis, and builds playback channels
 * from authored JSON.
 */
#include "game/audio/AudioClips.h"


#include "game/assets/AssetBundleLoader.h"
#include "game/frame/Log.h"

namespace cq {

eng::AudioClipPtr AudioClips::Load(Kind kind, const std::string& name, bool& found) {
    eng::AssetPtr asset = kind == Kind::Sfx ? AssetBundleLoader::GetSfxClip(name) : AssetBundleLoader::GetMusicClip(name);
    // Set before decoding, so a clip that is there but fails to decode returns none with `found`
    // true. Callers cache that none, which keeps the error below from repeating.
    found = asset != nullptr;
    if (!asset) return nullptr;
    std::string error;
    eng::AudioClipPtr clip = eng::AudioClip::FromOggVorbis(asset->Path(), asset->Bytes(), error);
    if (!clip) Log::Error("audio clip {0} cannot be played: {1}", name, error);
    return clip;
}

std::unique_ptr<eng::AudioChannel> AudioClips::ReadChannel(eng::FieldReader& reader, const std::string& field,
                                                           const nlohmann::json* data) {
    auto channel = std::make_unique<eng::AudioChannel>();
    // Absent data means default settings. Every path returns a channel, so callers can use the
    // result without a null check.
    if (!data) return channel;
    if (!data->is_object()) {
        reader.Fail(field, "must be an object like {\"volume\": 1}");
        return channel;
    }
    // Each setting is checked by itself: a volume of 1.5 is reported and leaves the default volume
    // in place.
    for (const auto& [key, value] : data->items()) {
        if (key != "volume") {
            reader.Fail(field, "unknown channel setting '" + key + "'");
        } else if (!value.is_number() || value.get<float>() < 0 || value.get<float>() > 1) {
            reader.Fail(field, "volume must be a number from 0 to 1");
        } else {
            channel->SetVolume(value.get<float>());
        }
    }
    return channel;
}

}  // namespace cq
