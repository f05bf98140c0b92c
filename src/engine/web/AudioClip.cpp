// Clips in the browser build keep their encoded bytes: the page's Web Audio decodes them (Ogg Vorbis
// for the game's sounds, a WAV made here for samples made by code). The stream's first header is read
// here so that a file that is no playable stream is refused as on the desktop.
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace eng {
namespace {

std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

AudioClipPtr AudioClip::FromOggVorbis(std::string name, std::string_view bytes, std::string& error) {
    // The first page holds the identification header: "OggS", 27 bytes of page header, one segment
    // size, then "\x01vorbis", the version, the channels and the rate.
    constexpr std::size_t kHeader = 28;
    if (bytes.size() < kHeader + 16 || bytes.substr(0, 4) != "OggS" || bytes.substr(kHeader, 7) != "\x01vorbis") {
        error = name + ": not an Ogg Vorbis stream";
        return nullptr;
    }
    const int channels = static_cast<unsigned char>(bytes[kHeader + 11]);
    const std::uint32_t rate = Le32(bytes, kHeader + 12);
    if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000) {
        error = name + ": only mono or stereo streams of 8 to 192 kHz are played";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<std::int16_t>{}, channels, static_cast<int>(rate));
    clip->_converted = std::make_shared<std::string>(bytes);
    return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int rate) {
    std::string wav;
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    wav += "RIFF";
    Put32(wav, 36 + data);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, static_cast<std::uint16_t>(channels));
    Put32(wav, static_cast<std::uint32_t>(rate));
    Put32(wav, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(wav, static_cast<std::uint16_t>(channels * 2));
    Put16(wav, 16);
    wav += "data";
    Put32(wav, data);
    const std::size_t at = wav.size();
    wav.resize(at + data);
    std::memcpy(wav.data() + at, samples.data(), data);
    auto clip = std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, rate);
    clip->_converted = std::make_shared<std::string>(std::move(wav));
    return clip;
}

}  // namespace eng
