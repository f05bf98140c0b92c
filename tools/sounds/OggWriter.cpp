/*
 * Turns interleaved float samples into a complete Ogg Vorbis file held in a string. The encoder
 * yields Vorbis packets, the Ogg stream gathers them into pages, and Append copies each finished
 * page to the result. The three header packets go first, then the audio in blocks, and a final
 * empty write drains the encoder.
 */
#include "OggWriter.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace cqsound {
namespace {

void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis refuses this channel count, rate or quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x43514d31);

    std::string out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing puts the headers out on pages of their own, so audio starts on a fresh page as
    // Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(out, page);

    // An incomplete last frame is dropped: 7 stereo samples give 3 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t step = 4096;
    for (size_t at = 0;; at += step) {
        // 10000 frames go in as 4096, 4096 and 1808; then n is 0, which tells libvorbis that the
        // stream has ended. Empty input gets there at once.
        size_t n = at < frames ? std::min(step, frames - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = std::clamp(samples[(at + i) * channels + c], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) Append(out, page);
            }
        }
        if (n == 0) {
            while (ogg_stream_flush(&stream, &page)) Append(out, page);
            break;
        }
    }
    // The reverse of the setup order: dsp refers to info, so info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace cqsound
