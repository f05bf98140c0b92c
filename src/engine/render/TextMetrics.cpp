/*
 * Classifies code points by fixed Unicode ranges and supplies the fixed-proportion metrics. Layout
 * uses the joiner and wide tests to find line breaks, and the same two tests decide the fixed
 * widths, so a change to a range moves both.
 */
#include "engine/render/TextMetrics.h"

#include "engine/render/Utf8.h"

namespace eng {

bool TextMetrics::IsEmojiCandidate(char32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2300 && cp <= 0x23FF) ||
           (cp >= 0x2B00 && cp <= 0x2BFF) || (cp >= 0x2190 && cp <= 0x21FF) || cp == 0x203C || cp == 0x2049 ||
           cp == 0x2122 || cp == 0x2139 || cp == 0x24C2 || cp == 0x3030 || cp == 0x303D || cp == 0x3297 ||
           cp == 0x3299 || (cp >= 0x25A0 && cp <= 0x25FF);
}

bool TextMetrics::IsJoiner(char32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}

bool TextMetrics::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
           (cp >= 0x20000 && cp <= 0x3FFFD);
}

// U+1F600 is emoji on its own, while U+2764 becomes emoji only when U+FE0F follows it and stays in
// the text face otherwise.
FontFace TextMetrics::FaceFor(char32_t cp, char32_t next) {
    if (cp >= 0x1F000 && cp <= 0x1FAFF) return FontFace::Emoji;
    if (IsEmojiCandidate(cp) && next == 0xFE0F) return FontFace::Emoji;
    return FontFace::Text;
}

float FixedTextMetrics::Width(FontFace face, int size, std::string_view utf8) {
    float w = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        // Joiners add no width of their own, since they only modify the character before them.
        if (IsJoiner(cp)) continue;
        // At size 20 in the text face, a Latin letter followed by an ideograph measures 10 + 20 =
        // 30; in the emoji face every counted code point takes 20.
        w += (face == FontFace::Emoji || IsWide(cp)) ? static_cast<float>(size) : size * 0.5f;
    }
    return w;
}

float FixedTextMetrics::LineHeight(int size) { return size * 1.4f; }

float FixedTextMetrics::Ascent(FontFace face, int size) { return face == FontFace::Emoji ? size * 1.0f : size * 1.1f; }

float FixedTextMetrics::RunHeight(FontFace face, int size) { return face == FontFace::Emoji ? size * 1.2f : size * 1.4f; }

}  // namespace eng
