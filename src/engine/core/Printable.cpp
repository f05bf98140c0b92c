/*
 * Walks the text byte by byte, writing control characters as visible escapes and copying all other
 * bytes unchanged.
 */
#include "engine/core/Printable.h"

namespace eng {

std::string Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) (out += "\\x") += {hex[c >> 4], hex[c & 15]};
        else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            const auto d = static_cast<unsigned char>(text[++i]);
            (out += "\\u00") += {hex[d >> 4], hex[d & 15]};
        } else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace eng
