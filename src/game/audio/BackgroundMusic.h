// The game's one music player: the title, home and dungeon pieces, changed by fading the old piece out
// and the new one in along two authored volume curves. The music switch pauses and resumes it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "game/audio/VolumeCurve.h"
#include "game/frame/BehaviourEx.h"
#include "game/frame/GameManager.h"

namespace cq {

class BackgroundMusic final : public BehaviourEx, public MusicControl {
public:
    std::string titleMusicName;
    std::string homeMusicName;
    std::string dungeonMusicName;

    void ReadFields(eng::FieldReader& reader) override;

    void PlayTitleMusic() override;
    void PlayHomeMusic();
    void PlayDungeonMusic();
    // A world's own piece (see WorldMusic): nothing changes when that piece already plays or is on its
    // way in; an empty name keeps what plays.
    void PlayWorldMusic(const std::string& name);
    // Pauses the music where it is; Resume goes on from there.
    void Stop() override;
    void Resume() override;

    eng::AudioChannel& AudioSource() { return *_audioSource; }
    bool IsChanging() const { return _musicTask.IsRunning(); }

private:
    void ChangeMusic(const std::string& name);
    eng::Task MusicChange(std::string name);
    eng::AudioClipPtr Clip(const std::string& name);

    std::unique_ptr<eng::AudioChannel> _audioSource = std::make_unique<eng::AudioChannel>();
    VolumeCurve _fadeoutTime{{{0.0f, 1.0f}, {1.0f, 0.0f}}};
    VolumeCurve _fadeinTime{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    eng::TaskHandle _musicTask;
    std::string _wanted;  // the piece of the latest change
    // Decoded pieces by name (a piece that cannot be decoded as none, so it is reported once).
    std::map<std::string, eng::AudioClipPtr> _clips;
};

}  // namespace cq
