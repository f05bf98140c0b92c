// The two checksums of the archive pipeline: the 128-bit content hash (xxHash XXH128) that the index
// keeps per archive and that keys the cache, and the CRC-32 of an archive file that guards every use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Hash128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    // 32 lower-case hex digits, high half first (the canonical byte order of XXH128).
    std::string ToString() const;
    // Answers none unless the text is exactly 32 hex digits.
    static std::optional<Hash128> Parse(std::string_view text);

    bool operator==(const Hash128& o) const { return high == o.high && low == o.low; }
    bool operator!=(const Hash128& o) const { return !(*this == o); }
};

Hash128 Xxh128(std::string_view bytes);
std::uint32_t Crc32(std::string_view bytes);

}  // namespace eng
