/*
 * Plays one looping piece at a time and changes it in a task that runs across frames. The Play
 * methods lead to ChangeMusic, which ends a running change, notes the wanted name and starts
 * MusicChange. That task fades the old piece out, swaps the clip while the channel is stopped, and
 * fades the new one in.
 */
#include "game/audio/BackgroundMusic.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "game/audio/AudioClips.h"
#include "game/frame/Log.h"

namespace cq {

void BackgroundMusic::ReadFields(eng::FieldReader& reader) {
    reader.Field("titleMusicName", titleMusicName);
    reader.Field("homeMusicName", homeMusicName);
    reader.Field("dungeonMusicName", dungeonMusicName);
    if (const nlohmann::json* source = reader.Raw("audioSource"))
        _audioSource = AudioClips::ReadChannel(reader, "audioSource", source);
    // Comes after the channel may have been replaced, so the default and the authored channel both
    // loop.
    _audioSource->SetLoop(true);
    for (auto [field, curve] : {std::pair{"fadeoutTime", &_fadeoutTime}, std::pair{"fadeinTime", &_fadeinTime}}) {
        const nlohmann::json* data = reader.Raw(field);
        std::string why;
        // Read writes the curve only on success, so a faulty field keeps the default one-second
        // ramp.
        if (data && !VolumeCurve::Read(*data, *curve, why)) reader.Fail(field, why);
    }
}

void BackgroundMusic::PlayTitleMusic() { ChangeMusic(titleMusicName); }
void BackgroundMusic::PlayHomeMusic() { ChangeMusic(homeMusicName); }
void BackgroundMusic::PlayDungeonMusic() { ChangeMusic(dungeonMusicName); }

void BackgroundMusic::PlayWorldMusic(const std::string& name) {
    if (!name.empty() && name != _wanted) ChangeMusic(name);
}

void BackgroundMusic::Stop() { _audioSource->Pause(); }
void BackgroundMusic::Resume() { _audioSource->Resume(); }

void BackgroundMusic::ChangeMusic(const std::string& name) {
    // The running change stops at whatever volume it reached; the new one fades out from there.
    _musicTask.Stop();
    // Noted at once, not when the clip starts, so PlayWorldMusic also recognises a piece that is
    // still waiting for the fade-out.
    _wanted = name;
    _musicTask = StartTask(MusicChange(name));
}

eng::AudioClipPtr BackgroundMusic::Clip(const std::string& name) {
    if (auto it = _clips.find(name); it != _clips.end()) return it->second;
    bool found = false;
    eng::AudioClipPtr clip = name.empty() ? nullptr : AudioClips::Load(AudioClips::Kind::Music, name, found);
    // A piece that failed to decode is stored as none. An unknown name is not stored, so each
    // request looks it up and warns again.
    if (found) _clips[name] = clip;
    else if (!name.empty()) Log::Warn("music {0} is not in the archives", name);
    return clip;
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
eng::Task BackgroundMusic::MusicChange(std::string name) {
    eng::AudioChannel& channel = *_audioSource;
    if (channel.Clip()) {
        // The curve scales the volume reached so far. If a fade-in was cut off at 0.4, the default
        // curve gives 0.4 * 0.5 = 0.2 after half a second, with no jump up to full volume.
        const float from = channel.Volume();
        // Time advances before the curve is read, so the last pass lies beyond the last key and
        // sets that key's value. A curve of length 0 still gets one pass.
        for (float t = 0; t <= _fadeoutTime.Length();) {
            t += eng::Time::DeltaTime();
            channel.SetVolume(from * _fadeoutTime.Evaluate(t));
            co_await eng::NextFrame{};
        }
    }
    eng::AudioClipPtr clip = Clip(name);
    channel.Stop();
    // A missing clip is set as well, so the next change finds no clip and skips the fade-out.
    channel.SetClip(clip);
    if (!clip) co_return;
    channel.Play();
    // With music switched off the piece is started and then paused, so that Resume can pick it up
    // later.
    if (GameManager* game = GameManager::Instance(); game && !game->IsMusicOn()) channel.Pause();
    for (float t = 0; t <= _fadeinTime.Length();) {
        t += eng::Time::DeltaTime();
        channel.SetVolume(_fadeinTime.Evaluate(t));
        co_await eng::NextFrame{};
    }
}

}  // namespace cq
