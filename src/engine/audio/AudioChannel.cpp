/*
 * Keeps what the game asked of one voice and passes it on to a device channel only while that
 * channel belongs to the current opening. Play takes a channel when it needs one; the other calls
 * compare `_opening` with the device's count, so a number from a closed device goes unused. The
 * global pause acts on the device channel alone and leaves `_state` as it was.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace eng {

AudioChannel::AudioChannel() { AudioDevice::Register(this); }

AudioChannel::~AudioChannel() {
    if (_opening == AudioDevice::Opening()) AudioDevice::FreeChannel(_mixer);
    AudioDevice::Unregister(this);
}

int AudioChannel::Mixer() {
    if (_opening != AudioDevice::Opening() || _mixer < 0) {
        _mixer = AudioDevice::AllocateChannel();
        // Read after AllocateChannel, because that call may open the device and so raise the
        // count. The new channel then needs the stored volume again.
        _opening = AudioDevice::Opening();
        AudioDevice::SetVolume(_mixer, _volume);
    }
    return _mixer;
}

bool AudioChannel::HeldByGlobalPause() const { return AudioDevice::IsPaused() && !_ignorePause; }

void AudioChannel::SetClip(AudioClipPtr clip) {
    // Halted before the old clip is let go: its converted samples live in the clip and the device
    // may be reading them.
    Stop();
    _clip = std::move(clip);
}

void AudioChannel::Play() {
    if (!_clip) return;
    _state = State::Playing;
    int mixer = Mixer();
    AudioDevice::Play(mixer, *_clip, _loop);
    if (HeldByGlobalPause()) AudioDevice::Pause(mixer);
}

void AudioChannel::Stop() {
    if (_state == State::Stopped) return;
    _state = State::Stopped;
    if (_opening == AudioDevice::Opening()) AudioDevice::Halt(_mixer);
}

void AudioChannel::Pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    if (_opening == AudioDevice::Opening()) AudioDevice::Pause(_mixer);
}

void AudioChannel::Resume() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    if (_opening == AudioDevice::Opening() && !HeldByGlobalPause()) AudioDevice::Resume(_mixer);
}

void AudioChannel::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_opening == AudioDevice::Opening()) AudioDevice::SetVolume(_mixer, _volume);
}

void AudioChannel::SetIgnorePause(bool ignore) {
    if (_ignorePause == ignore) return;
    _ignorePause = ignore;
    ApplyGlobalPause();
}

void AudioChannel::ApplyGlobalPause() {
    if (_state != State::Playing || _opening != AudioDevice::Opening()) return;
    if (HeldByGlobalPause()) AudioDevice::Pause(_mixer);
    else AudioDevice::Resume(_mixer);
}

bool AudioChannel::IsPlaying() const {
    if (_state != State::Playing) return false;
    // A loop has no end, and without a current device channel nothing can tell that a clip ended.
    if (_loop || !AudioDevice::IsOpen() || _opening != AudioDevice::Opening()) return true;
    return AudioDevice::Playing(_mixer);
}

}  // namespace eng
