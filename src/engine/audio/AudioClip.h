// A sound held in memory, ready to play: 16-bit samples, interleaved by channel, at the rate it was made
// at. Clips are decoded from Ogg Vorbis once and shared by every channel that plays them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip final {
public:
    // Longer clips are refused before they are decoded into memory: nothing the game plays runs this long.
    static constexpr double kMaxSeconds = 600;

    // None, with the reason in `error`, for bytes that are not a playable Ogg Vorbis stream (1 or 2
    // channels, 8 to 192 kHz, at most kMaxSeconds long).
    static AudioClipPtr FromOggVorbis(std::string name, std::string_view bytes, std::string& error);
    static AudioClipPtr FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int rate);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int Rate() const { return _rate; }
    std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
    double Seconds() const { return static_cast<double>(Frames()) / _rate; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }

    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int rate)
        : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _rate(rate) {}

private:
    friend class AudioDevice;
    std::string _name;
    std::vector<std::int16_t> _samples;
    int _channels;
    int _rate;
    // The samples converted to the open device's format, made on first play; `_convertedFor` is the
    // device opening they were made for.
    mutable std::shared_ptr<void> _converted;
    mutable int _convertedFor = 0;
};

}  // namespace eng
