// The extra information of a content build: per archive its CRC-32 and its size, one line each,
// "name<TAB>crc<TAB>size", in the text "assetbundles_<version>" beside the archives.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

struct AssetBundleExtraInfo {
    std::uint32_t crc = 0;
    int size = 0;

    // Reads every line that holds "name<TAB>digits<TAB>digits" (a carriage return before the line feed
    // is tolerated); other lines are ignored. A line whose numbers do not fit (CRC in 32 unsigned bits,
    // size in 32 signed bits) or whose name was already given is left out and described in `faults`.
    static std::map<std::string, AssetBundleExtraInfo> Parse(std::string_view text, std::vector<std::string>& faults);
    static std::string Line(const std::string& name, const AssetBundleExtraInfo& info);
};

}  // namespace cq
