/*
 * Computes the 128-bit content hash with xxHash and converts it to and from 32 hex digits, so that
 * parsing the printed text gives the same hash back.
 */
#include "engine/archive/Checksum.h"

#include <xxhash.h>

namespace eng {

std::string Hash128::ToString() const {
    static const char* kDigits = "0123456789abcdef";
    std::string out(32, '0');
    // Digits are written from the right end of each half: with high = 0x1A, i = 0 puts 'a' at
    // position 15 and i = 1 puts '1' at position 14.
    for (int i = 0; i < 16; ++i) {
        out[static_cast<size_t>(15 - i)] = kDigits[(high >> (4 * i)) & 0xF];
        out[static_cast<size_t>(31 - i)] = kDigits[(low >> (4 * i)) & 0xF];
    }
    return out;
}

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 h;
    for (size_t i = 0; i < 32; ++i) {
        char c = text[i];
        std::uint64_t v;
        if (c >= '0' && c <= '9') v = static_cast<std::uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v = static_cast<std::uint64_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v = static_cast<std::uint64_t>(c - 'A' + 10);
        else return std::nullopt;
        // Digits 0 to 15 fill the high half and 16 to 31 the low one, each pushing the earlier
        // ones up by four bits: '1' then 'a' gives 1, then 16 + 10 = 26.
        std::uint64_t& half = i < 16 ? h.high : h.low;
        half = (half << 4) | v;
    }
    return h;
}

Hash128 Xxh128(std::string_view bytes) {
    XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
    return Hash128{h.high64, h.low64};
}

}  // namespace eng
