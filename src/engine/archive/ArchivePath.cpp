#include "engine/archive/ArchivePath.h"

#include <filesystem>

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

std::optional<std::string> LocalPathOf(std::string_view address) {
    constexpr std::string_view kScheme = "file://";
    if (address.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string path;
    for (size_t i = kScheme.size(); i < address.size(); ++i) {
        if (address[i] != '%') {
            path += address[i];
            continue;
        }
        int hi = i + 2 < address.size() ? hex(address[i + 1]) : -1, lo = hi >= 0 ? hex(address[i + 2]) : -1;
        if (lo < 0) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return path;
}

bool LeadsOutside(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path at = fs::path(folder) / name;
    if (!fs::exists(fs::symlink_status(at, ec))) return false;
    const fs::path real = fs::canonical(at, ec);
    // A link that leads nowhere (or in a circle) cannot be read either way; the read says so.
    if (ec) return false;
    const fs::path home = fs::canonical(folder, ec);
    if (ec) return true;
    const std::string inside = home.string() + (home.string().back() == '/' ? "" : "/");
    return real.string().rfind(inside, 0) != 0;
}

}  // namespace eng
