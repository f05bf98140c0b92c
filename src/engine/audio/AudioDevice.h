// The one audio device of the process, over SDL_mixer. It is opened on the first sound, not at start:
// the mixer and the codecs it brings are loaded only then, so a start that plays nothing does not pay
// for them. When no device can be opened (no driver, no sound card), it says so once and every channel
// goes on keeping its state without a sound.
#pragma once

#include <string>

namespace eng {

class AudioChannel;
class AudioClip;

class AudioDevice final {
public:
    // Opens the device if no attempt was made yet; true while one is open.
    static bool Ensure();
    static bool IsOpen();
    // Whether an attempt to open failed (reset by Shutdown).
    static bool Failed();
    // Closes the device and forgets a failed attempt, so the next sound tries again.
    static void Shutdown();
    // Headless runs play into SDL's dummy driver unless SDL_AUDIODRIVER names another: their sounds are
    // played and timed the same, and heard by nobody.
    static void UseSilentDriver();

    // The global pause: every channel that does not ignore it stops where it is until the pause ends.
    static void SetPaused(bool paused);
    static bool IsPaused();

private:
    friend class AudioChannel;
    // A mixer channel of its own for each AudioChannel; -1 without a device.
    static int AllocateChannel();
    static void FreeChannel(int channel);
    static void Register(AudioChannel* channel);
    static void Unregister(AudioChannel* channel);
    static void Play(int channel, const AudioClip& clip, bool loop);
    static void Halt(int channel);
    static void Pause(int channel);
    static void Resume(int channel);
    static void SetVolume(int channel, float volume);
    static bool Playing(int channel);
    // Channels allocated before the device was (re)opened find out through this count.
    static int Opening();
};

}  // namespace eng
