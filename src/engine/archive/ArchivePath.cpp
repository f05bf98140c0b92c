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

std::string FileAddress(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace eng
