#include "engine/archive/Checksum.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace eng {

std::uint32_t Crc32(std::string_view bytes) {
    // zlib takes lengths as uInt, so long inputs go in slices.
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        auto n = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace eng
