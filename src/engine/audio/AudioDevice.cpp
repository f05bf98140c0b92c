/*
 * Plays clips through SDL_mixer, whose functions are bound at run time into one process-wide
 * DeviceState. Ensure starts SDL audio, loads the mixer, opens the device and then tells
 * ChannelBook, which holds the open and failed flags and the channel numbers. Play converts a clip
 * to the device's format on first use and leaves the result in the clip. Calls that take a channel
 * do nothing without an open device or with a negative number, so callers need no check of their
 * own.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ChannelBook.h"
#include "engine/core/Console.h"
#include "engine/platform/SharedLibrary.h"

namespace eng {
namespace {

// SDL_mixer is loaded when the first sound plays: linking it would load its codecs and their libraries
// (several dozen) at every start, before the first frame.
struct Mixer {
    // Set last, after all the functions are bound, so a library here means that every pointer
    // below can be called.
    std::unique_ptr<SharedLibrary> library;
    decltype(Mix_OpenAudio)* OpenAudio = nullptr;
    decltype(Mix_CloseAudio)* CloseAudio = nullptr;
    decltype(Mix_QuerySpec)* QuerySpec = nullptr;
    decltype(Mix_AllocateChannels)* AllocateChannels = nullptr;
    decltype(Mix_PlayChannelTimed)* PlayChannelTimed = nullptr;
    decltype(Mix_HaltChannel)* HaltChannel = nullptr;
    decltype(Mix_Pause)* Pause = nullptr;
    decltype(Mix_Resume)* Resume = nullptr;
    decltype(Mix_Volume)* Volume = nullptr;
    decltype(Mix_Playing)* Playing = nullptr;
};

// `chunk` points into `bytes`, so the two are kept together for as long as the mixer may read
// them.
struct Converted {
    std::vector<Uint8> bytes;
    Mix_Chunk chunk{};
};

struct DeviceState {
    Mixer mix;
    bool audioInitialised = false;
    int format = 0;
    int channels = 0;
    int rate = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

bool LoadMixer(Mixer& mix, std::string& why) {
    // Shutdown leaves the library loaded, so a reopening goes straight on from here.
    if (mix.library) return true;
    std::string error;
    auto library = SharedLibrary::Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, error);
    if (!library) {
        why = "SDL_mixer cannot be opened (" + error + ")";
        return false;
    }
    std::string missing;
    if (!library->Bind("Mix_OpenAudio", mix.OpenAudio, missing) || !library->Bind("Mix_CloseAudio", mix.CloseAudio, missing) ||
        !library->Bind("Mix_QuerySpec", mix.QuerySpec, missing) ||
        !library->Bind("Mix_AllocateChannels", mix.AllocateChannels, missing) ||
        !library->Bind("Mix_PlayChannelTimed", mix.PlayChannelTimed, missing) ||
        !library->Bind("Mix_HaltChannel", mix.HaltChannel, missing) || !library->Bind("Mix_Pause", mix.Pause, missing) ||
        !library->Bind("Mix_Resume", mix.Resume, missing) || !library->Bind("Mix_Volume", mix.Volume, missing) ||
        !library->Bind("Mix_Playing", mix.Playing, missing)) {
        why = library->Name() + " has no " + missing;
        // Clears the pointers bound before the missing one, so a later attempt starts from
        // nothing.
        mix = Mixer{};
        return false;
    }
    mix.library = std::move(library);
    return true;
}

void Fail(const std::string& why) {
    // Ensure gives up early once this is set, which is why the warning is not repeated for each
    // sound.
    ChannelBook::Instance().SetFailed();
    Console::Write(LogType::Warning, "audio: no sound device (" + why + "); the game runs without sound");
}

// The clip's samples in the device's format, converted once per device opening.
Mix_Chunk* ChunkFor(const AudioClip& clip, std::shared_ptr<void>& cache, int& cachedFor) {
    DeviceState& s = State();
    const int opening = ChannelBook::Instance().Opening();
    // A reopened device may have another format, so samples made for an earlier opening are
    // converted again.
    if (cache && cachedFor == opening) return &static_cast<Converted*>(cache.get())->chunk;
    auto converted = std::make_shared<Converted>();
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), clip.Rate(),
                                  static_cast<SDL_AudioFormat>(s.format), static_cast<Uint8>(s.channels), s.rate);
    if (built < 0) return nullptr;
    const std::size_t bytes = clip.Samples().size() * sizeof(std::int16_t);
    // SDL converts in place and may need more room on the way than the result takes: 1000 bytes
    // with a len_mult of 4 need a buffer of 4000, and len_cvt then tells how much of it holds
    // sound.
    converted->bytes.resize(bytes * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(converted->bytes.data(), clip.Samples().data(), bytes);
    std::size_t length = bytes;
    // Zero means that the formats already match, and the copied samples are used as they are.
    if (built > 0) {
        cvt.buf = converted->bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        length = static_cast<std::size_t>(cvt.len_cvt);
    }
    converted->bytes.resize(length);
    // Tells SDL_mixer that it does not own the buffer. The pointer is taken after the last resize,
    // so it matches the buffer's final place.
    converted->chunk.allocated = 0;
    converted->chunk.abuf = converted->bytes.data();
    converted->chunk.alen = static_cast<Uint32>(length);
    converted->chunk.volume = MIX_MAX_VOLUME;
    cache = converted;
    cachedFor = opening;
    return &converted->chunk;
}

}  // namespace

bool AudioDevice::Ensure() {
    DeviceState& s = State();
    ChannelBook& book = ChannelBook::Instance();
    if (book.IsOpen()) return true;
    if (book.Failed()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Fail(SDL_GetError());
        return false;
    }
    // Noted before the later steps, so Shutdown also ends the subsystem when one of them fails.
    s.audioInitialised = true;
    std::string why;
    if (!LoadMixer(s.mix, why)) {
        Fail(why);
        return false;
    }
    if (s.mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Fail(SDL_GetError());
        return false;
    }
    Uint16 format = 0;
    // The device may not get the rate or channel count asked for; ChunkFor converts to what is
    // reported here.
    s.mix.QuerySpec(&s.rate, &format, &s.channels);
    s.format = format;
    // SDL_mixer opens with some channels of its own. Asking for 0 drops them, so Take starts
    // numbering at 0.
    book.Opened(s.mix.AllocateChannels(0));
    return true;
}

void AudioDevice::Shutdown() {
    DeviceState& s = State();
    if (ChannelBook::Instance().IsOpen()) {
        // -1 stands for all channels.
        s.mix.HaltChannel(-1);
        s.mix.CloseAudio();
    }
    // Channels reopen on their next sound; the ones that were sounding are silent until then.
    ChannelBook::Instance().Close();
    if (s.audioInitialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.audioInitialised = false;
    }
}

// SDL reads the hint when audio starts, so this has to come before the device is opened.
void AudioDevice::UseSilentDriver() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }

int AudioDevice::AllocateChannel() {
    if (!Ensure()) return -1;
    return ChannelBook::Instance().Take([](int n) { return State().mix.AllocateChannels(n); });
}

void AudioDevice::FreeChannel(int channel) {
    if (!IsOpen() || channel < 0) return;
    // Silenced before it is given back, so its next owner does not inherit a sound.
    State().mix.HaltChannel(channel);
    ChannelBook::Instance().Give(channel);
}

void AudioDevice::Play(int channel, const AudioClip& clip, bool loop) {
    DeviceState& s = State();
    if (!IsOpen() || channel < 0) return;
    // Comes before the conversion: if that fails, the channel is silent instead of going on with
    // the former clip.
    s.mix.HaltChannel(channel);
    Mix_Chunk* chunk = ChunkFor(clip, clip._converted, clip._convertedFor);
    if (!chunk) {
        Console::Write(LogType::Warning, "audio: " + clip.Name() + " cannot be converted for the device");
        return;
    }
    // The loop count is -1 for endless and 0 for a single pass; the last -1 sets no time limit.
    s.mix.PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1);
}

void AudioDevice::Halt(int channel) {
    if (IsOpen() && channel >= 0) State().mix.HaltChannel(channel);
}
void AudioDevice::Pause(int channel) {
    if (IsOpen() && channel >= 0) State().mix.Pause(channel);
}
void AudioDevice::Resume(int channel) {
    if (IsOpen() && channel >= 0) State().mix.Resume(channel);
}
void AudioDevice::SetVolume(int channel, float volume) {
    // The added half rounds to the nearest step of 128: 0.7 gives 89.6, then 90.1, and is set as
    // 90.
    if (IsOpen() && channel >= 0)
        State().mix.Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}
bool AudioDevice::Playing(int channel) { return IsOpen() && channel >= 0 && State().mix.Playing(channel) != 0; }

}  // namespace eng
