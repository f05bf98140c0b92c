// What an audio device keeps of its channels, whatever plays them (SDL_mixer on the desktop, Web Audio
// in the browser): whether it is open or failed to open, how often it was opened (a channel taken
// before the last opening is stale), the channels handed out and those given back for reuse, the
// global pause and the channels it reaches. The device's methods that read or change only this are
// defined with it, once for both.
#pragma once

#include <functional>
#include <vector>

namespace eng {

class AudioChannel;

class ChannelBook final {
public:
    // The process's one.
    static ChannelBook& Instance();

    bool IsOpen() const { return _open; }
    bool Failed() const { return _failed; }
    int Opening() const { return _opening; }
    // Channels handed out since the device opened, given back or not.
    int Allocated() const { return _allocated; }
    bool IsPaused() const { return _paused; }
    const std::vector<AudioChannel*>& Registered() const { return _registered; }

    // The device opened holding `allocated` channels already: a new opening, nothing given back yet.
    void Opened(int allocated);
    // An attempt to open failed; none is made again until Close.
    void SetFailed() { _failed = true; }
    // Forgets a failed attempt and the channels; true when the device was open, and then every channel
    // taken until now is stale.
    bool Close();

    // A channel given back earlier, or else a new one: `grow(n)` makes the device hold n channels and
    // answers how many it holds.
    int Take(const std::function<int(int)>& grow);
    void Give(int channel) { _free.push_back(channel); }

    // False when the pause was already so.
    bool SetPaused(bool paused);
    void Register(AudioChannel* channel) { _registered.push_back(channel); }
    void Unregister(AudioChannel* channel);

private:
    bool _open = false;
    bool _failed = false;
    bool _paused = false;
    int _opening = 0;
    int _allocated = 0;
    std::vector<int> _free;
    std::vector<AudioChannel*> _registered;
};

}  // namespace eng
