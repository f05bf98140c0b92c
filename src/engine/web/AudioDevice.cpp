// The audio device of the browser build, over Web Audio: each clip is handed to the page once (its Ogg
// Vorbis bytes, which the browser decodes) and each channel is a voice with its own gain. The page's
// audio starts after the player's first touch, as browsers require; sounds asked for before then are
// silent, while the channels keep their state as they do without a device.
#include "engine/audio/AudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ChannelBook.h"
#include "engine/core/Console.h"

namespace eng {
namespace {

EM_JS(int, cq_audio_ready, (), { return Module.cq.audio.ready() ? 1 : 0; });
EM_JS(void, cq_audio_add_clip, (int handle, const char* bytes, int length), {
    Module.cq.audio.addClip(handle, bytes, length);
});
EM_JS(void, cq_audio_play, (int voice, int handle, int loop, float volume), {
    Module.cq.audio.play(voice, handle, !!loop, volume);
});
EM_JS(void, cq_audio_halt, (int voice), { Module.cq.audio.halt(voice); });
EM_JS(void, cq_audio_pause, (int voice), { Module.cq.audio.pause(voice); });
EM_JS(void, cq_audio_resume, (int voice), { Module.cq.audio.resume(voice); });
EM_JS(void, cq_audio_volume, (int voice, float volume), { Module.cq.audio.volume(voice, volume); });
EM_JS(int, cq_audio_playing, (int voice), { return Module.cq.audio.playing(voice) ? 1 : 0; });

struct DeviceState {
    int nextClip = 1;
    std::vector<float> volumes;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

bool AudioDevice::Ensure() {
    ChannelBook& book = ChannelBook::Instance();
    if (book.IsOpen()) return true;
    if (book.Failed()) return false;
    if (!cq_audio_ready()) {
        book.SetFailed();
        Console::Write(LogType::Warning, "audio: the browser offers no Web Audio; the game runs without sound");
        return false;
    }
    book.Opened(0);
    return true;
}

void AudioDevice::Shutdown() {
    ChannelBook& book = ChannelBook::Instance();
    if (book.IsOpen())
        for (int c = 0; c < book.Allocated(); ++c) cq_audio_halt(c);
    book.Close();
}

void AudioDevice::UseSilentDriver() {}

int AudioDevice::AllocateChannel() {
    if (!Ensure()) return -1;
    return ChannelBook::Instance().Take([](int n) {
        State().volumes.resize(static_cast<std::size_t>(n), 1.0f);
        return n;
    });
}

void AudioDevice::FreeChannel(int channel) {
    if (!IsOpen() || channel < 0) return;
    cq_audio_halt(channel);
    ChannelBook::Instance().Give(channel);
}

void AudioDevice::Play(int channel, const AudioClip& clip, bool loop) {
    DeviceState& s = State();
    if (!IsOpen() || channel < 0) return;
    // The clip's encoded bytes go to the page once; the handle is kept where the desktop keeps the
    // converted samples.
    if (clip._convertedFor == 0) {
        const auto* bytes = static_cast<const std::string*>(clip._converted.get());
        if (!bytes) return;
        clip._convertedFor = s.nextClip++;
        cq_audio_add_clip(clip._convertedFor, bytes->data(), static_cast<int>(bytes->size()));
    }
    cq_audio_play(channel, clip._convertedFor, loop ? 1 : 0, s.volumes[static_cast<std::size_t>(channel)]);
}

void AudioDevice::Halt(int channel) {
    if (IsOpen() && channel >= 0) cq_audio_halt(channel);
}

void AudioDevice::Pause(int channel) {
    if (IsOpen() && channel >= 0) cq_audio_pause(channel);
}

void AudioDevice::Resume(int channel) {
    if (IsOpen() && channel >= 0) cq_audio_resume(channel);
}

void AudioDevice::SetVolume(int channel, float volume) {
    DeviceState& s = State();
    if (!IsOpen() || channel < 0) return;
    s.volumes[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    cq_audio_volume(channel, s.volumes[static_cast<std::size_t>(channel)]);
}

bool AudioDevice::Playing(int channel) { return IsOpen() && channel >= 0 && cq_audio_playing(channel) != 0; }

}  // namespace eng
