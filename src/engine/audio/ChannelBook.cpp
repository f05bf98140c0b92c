/*
 * Keeps the device's bookkeeping in one process-wide book and defines the AudioDevice methods that
 * need nothing else. Take and Give pass channel numbers around, the opening count marks old
 * numbers as stale, and a change of the global pause is sent to each registered channel.
 */
#include "engine/audio/ChannelBook.h"

#include <algorithm>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioDevice.h"

namespace eng {

ChannelBook& ChannelBook::Instance() {
    static ChannelBook book;
    return book;
}

void ChannelBook::Opened(int allocated) {
    _open = true;
    _allocated = allocated;
    _free.clear();
    ++_opening;
}

bool ChannelBook::Close() {
    const bool wasOpen = _open;
    if (_open) {
        _open = false;
        // Closing raises the count as opening does: open gives 1, close 2, reopen 3. Channels are
        // thus stale as soon as the device closes. A failed attempt leaves the count alone.
        ++_opening;
    }
    _failed = false;
    _allocated = 0;
    _free.clear();
    return wasOpen;
}

int ChannelBook::Take(const std::function<int(int)>& grow) {
    if (!_free.empty()) {
        const int c = _free.back();
        _free.pop_back();
        return c;
    }
    // Numbers start at 0: with 4 channels held, the device is asked for 5 and the new one is 4.
    _allocated = grow(_allocated + 1);
    return _allocated - 1;
}

bool ChannelBook::SetPaused(bool paused) {
    if (_paused == paused) return false;
    _paused = paused;
    return true;
}

void ChannelBook::Unregister(AudioChannel* channel) {
    _registered.erase(std::remove(_registered.begin(), _registered.end(), channel), _registered.end());
}

// The device's side that is only bookkeeping, the same whatever plays the sound.

bool AudioDevice::IsOpen() { return ChannelBook::Instance().IsOpen(); }
bool AudioDevice::Failed() { return ChannelBook::Instance().Failed(); }
int AudioDevice::Opening() { return ChannelBook::Instance().Opening(); }
bool AudioDevice::IsPaused() { return ChannelBook::Instance().IsPaused(); }

void AudioDevice::SetPaused(bool paused) {
    ChannelBook& book = ChannelBook::Instance();
    if (!book.SetPaused(paused)) return;
    // Channels that are not playing, or hold a stale number, pass over this themselves.
    for (AudioChannel* c : book.Registered()) c->ApplyGlobalPause();
}

void AudioDevice::Register(AudioChannel* channel) { ChannelBook::Instance().Register(channel); }
void AudioDevice::Unregister(AudioChannel* channel) { ChannelBook::Instance().Unregister(channel); }

}  // namespace eng
