/*
 * Decodes an Ogg Vorbis stream in memory into interleaved 16-bit samples. vorbisfile pulls the
 * bytes through three callbacks that share one Reader as their cursor. Layout and stated length
 * are checked before decoding starts, and the loop checks them again on each chunk as it arrives.
 * A refusal answers null with the reason in `error`.
 */
#include "engine/audio/AudioClip.h"

#include <bit>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace eng {
namespace {

struct Reader {
    std::string_view bytes;
    // Stays within 0 and bytes.size(), which keeps the subtraction in ReadBytes from wrapping.
    std::size_t at = 0;
};

size_t ReadBytes(void* into, size_t size, size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    size_t want = size * count;
    size_t left = r->bytes.size() - r->at;
    size_t n = want < left ? want : left;
    std::memcpy(into, r->bytes.data() + r->at, n);
    r->at += n;
    return size ? n / size : 0;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                    : static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t to = base + offset;
    // The end itself is a valid position, where reads answer 0. With 100 bytes, SEEK_END and -10
    // lead to 90, while SEEK_END and 1 are refused.
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->at = static_cast<std::size_t>(to);
    return 0;
}

long TellBytes(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

}  // namespace

AudioClipPtr AudioClip::FromOggVorbis(std::string name, std::string_view bytes, std::string& error) {
    Reader reader{bytes};
    OggVorbis_File file;
    // No close callback: the bytes belong to the caller.
    ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = name + ": not an Ogg Vorbis stream";
        return nullptr;
    }
    // Made only once the stream is open, so ov_clear runs on each return below.
    struct Closer {
        OggVorbis_File* f;
        ~Closer() { ov_clear(f); }
    } closer{&file};

    vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 8000 || info->rate > 192000) {
        error = name + ": only mono or stereo streams of 8 to 192 kHz are played";
        return nullptr;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    // Counts samples over all channels: 600 seconds of stereo at 44100 Hz allow 52,920,000.
    const std::size_t maxSamples = static_cast<std::size_t>(kMaxSeconds * rate) * channels;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0 && static_cast<std::size_t>(total) * channels > maxSamples) {
        error = name + ": longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
        return nullptr;
    }

    std::vector<std::int16_t> samples;
    if (total > 0) samples.reserve(static_cast<std::size_t>(total) * channels);
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's own byte order, so the bytes can be
        // copied straight into int16 values. `got` counts bytes: 4096 of them are 2048 samples, or
        // 1024 stereo frames.
        long got = ov_read(&file, buffer, sizeof buffer, std::endian::native == std::endian::big ? 1 : 0, 2, 1, &section);
        if (got == 0) break;
        // A hole is a gap in the data; decoding picks up after it.
        if (got == OV_HOLE) continue;
        if (got < 0) {
            error = name + ": the stream is damaged";
            return nullptr;
        }
        // A chained stream may change its layout midway; we play only what starts as it goes on.
        vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = name + ": the stream changes its channels or rate midway";
            return nullptr;
        }
        std::size_t count = static_cast<std::size_t>(got) / 2;
        // Needed besides the check on `total`, which is passed over when the length is unknown or
        // zero.
        if (samples.size() + count > maxSamples) {
            error = name + ": longer than " + std::to_string(static_cast<int>(kMaxSeconds)) + " seconds";
            return nullptr;
        }
        std::size_t at = samples.size();
        samples.resize(at + count);
        std::memcpy(samples.data() + at, buffer, count * 2);
    }
    if (samples.empty()) {
        error = name + ": the stream holds no sound";
        return nullptr;
    }
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % channels);
    return FromSamples(std::move(name), std::move(samples), channels, static_cast<int>(rate));
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int channels, int rate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, rate);
}

}  // namespace eng
