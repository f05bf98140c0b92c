#include "engine/archive/ArchivePath.h"

namespace eng {

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        // Backslashes and drive colons are separators elsewhere; control characters have no place in names.
        // Names also become addresses and cache file names: '%' would be decoded (%2e%2e is ".."), '#' and
        // '?' would cut the address, and '@' separates a cached archive's name from its key.
        if (u < 0x20 || u == 0x7F || c == '\\' || c == ':' || c == '%' || c == '#' || c == '?' || c == '@')
            return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace eng
