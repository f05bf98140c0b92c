/*
 * Reads and writes the tab-separated list of archives with their checksums and sizes. Parse cuts
 * the text into lines, matches each against a pattern, converts the numbers through Decimal and
 * files the result under the archive's name. A faulty line costs only itself, as reading goes on
 * with the next. Line writes an entry in the form Parse reads.
 */
#include "game/assets/AssetBundleExtraInfo.h"

#include <limits>
#include <optional>
#include <regex>

namespace cq {

namespace {

// Expects digits only, which the pattern assures. Testing the limit after each digit keeps v small
// enough that the next step cannot overflow with the 32-bit limits used here: 4294967296 reaches
// 429496729, then fails on its last digit.
std::optional<std::uint64_t> Decimal(const std::string& digits, std::uint64_t max) {
    std::uint64_t v = 0;
    for (char c : digits) {
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > max) return std::nullopt;
    }
    return v;
}

}  // namespace

std::map<std::string, AssetBundleExtraInfo> AssetBundleExtraInfo::Parse(std::string_view text,
                                                                        std::vector<std::string>& faults) {
    constexpr size_t kMaxLine = 512;
    static const std::regex kLine("([\\w|/]+)\\t(\\d+)\\t(\\d+)\\r?");
    std::map<std::string, AssetBundleExtraInfo> out;
    size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack its line feed; start then moves past the end of the text and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        std::string where = "line " + std::to_string(lineNo) + ": ";
        // The pattern matcher recurses per character; a real line is a short name and two numbers.
        if (line.size() > kMaxLine) {
            faults.push_back(where + "longer than " + std::to_string(kMaxLine) + " characters");
            continue;
        }
        std::smatch m;
        if (!std::regex_search(line, m, kLine)) continue;
        auto crc = Decimal(m[2].str(), std::numeric_limits<std::uint32_t>::max());
        auto size = Decimal(m[3].str(), static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
        if (!crc) {
            faults.push_back(where + "CRC " + m[2].str() + " does not fit 32 bits");
            continue;
        }
        if (!size) {
            faults.push_back(where + "size " + m[3].str() + " does not fit 32 bits");
            continue;
        }
        AssetBundleExtraInfo info{static_cast<std::uint32_t>(*crc), static_cast<int>(*size)};
        // emplace leaves an existing entry untouched, so a repeated name cannot replace the first
        // one's numbers.
        if (!out.emplace(m[1].str(), info).second)
            faults.push_back(where + "archive " + m[1].str() + " appears twice; the first line holds");
    }
    return out;
}

// Only names made of letters, digits, "_", "/" and "|" come back whole from Parse.
std::string AssetBundleExtraInfo::Line(const std::string& name, const AssetBundleExtraInfo& info) {
    return name + "\t" + std::to_string(info.crc) + "\t" + std::to_string(info.size) + "\n";
}

}  // namespace cq
