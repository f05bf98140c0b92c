// Encodes float samples (-1..1, interleaved by channel) as Ogg Vorbis. The same samples always give the
// same bytes (a fixed stream serial number), so archives built from them are reproducible.
#pragma once

#include <string>
#include <vector>

namespace cqsound {

// `quality` is libvorbis's VBR quality, -0.1 (smallest) to 1.
std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate, float quality);

}  // namespace cqsound
