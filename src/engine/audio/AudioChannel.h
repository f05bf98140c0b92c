// One voice of the mixer: plays one clip at a time, once or looping, with its own volume; pauses and
// resumes where it was. A channel keeps its state whether or not a device is open, so what the game
// asks of it reads back the same with or without sound.
#pragma once

#include "engine/audio/AudioClip.h"

namespace eng {

class AudioChannel final {
public:
    AudioChannel();
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Giving a clip stops what was playing.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return _clip; }

    // From the start of the clip; nothing without one.
    void Play();
    void Stop();
    // Keeps the position; Resume goes on from it. Both do nothing on a stopped channel.
    void Pause();
    void Resume();

    void SetVolume(float volume);  // 0..1
    float Volume() const { return _volume; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // A channel that ignores the global pause (interface sounds) keeps playing through it.
    void SetIgnorePause(bool ignore);
    bool IgnorePause() const { return _ignorePause; }

    // Started, not paused, and not yet at the end of a clip played once.
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }

private:
    friend class AudioDevice;
    enum class State { Stopped, Playing, Paused };
    // The mixer channel, taken on first use and again after the device was reopened; -1 without a device.
    int Mixer();
    void ApplyGlobalPause();
    bool HeldByGlobalPause() const;

    AudioClipPtr _clip;
    float _volume = 1;
    bool _loop = false;
    bool _ignorePause = false;
    State _state = State::Stopped;
    int _mixer = -1;
    int _opening = -1;
};

}  // namespace eng
