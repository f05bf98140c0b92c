// What text layout needs to know about the fonts: which face draws a code point, how wide a run is
// and how tall a line is. The SDL_ttf font set answers from the real faces; FixedTextMetrics answers
// from fixed proportions, for logic tests and tools that draw nothing.
#pragma once

#include <string_view>

namespace eng {

// SDL_ttf has no font fallback, so text is split into runs, each drawn by one face.
enum class FontFace { Text, Emoji };

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The face for `cp`; `next` is the code point after it (0 at the end), since U+FE0F after a
    // symbol asks for its emoji form.
    virtual FontFace FaceFor(char32_t cp, char32_t next);
    // Width in pixels of `utf8` set in `face` at em size `size`.
    virtual float Width(FontFace face, int size, std::string_view utf8) = 0;
    // Height of one line of the text face, and the distance from a line's top to the baseline.
    virtual float LineHeight(int size) = 0;
    virtual float Ascent(FontFace face, int size) = 0;
    // Height of a run of `face` (emoji are scaled to the text's em size).
    virtual float RunHeight(FontFace face, int size) = 0;

    // Code points that belong to the emoji face when it has them.
    static bool IsEmojiCandidate(char32_t cp);
    // Code points that glue to the character before them (variation selectors, joiners, skin tones,
    // keycaps, tag characters): never a line break before them, always the previous one's face.
    static bool IsJoiner(char32_t cp);
    // Ideographs, kana, hangul, full-width forms and pictographs: lines may break around each one.
    static bool IsWide(char32_t cp);
};

// Proportions of a typical sans face: Latin half an em wide, wide characters one em, lines 1.4 em.
class FixedTextMetrics final : public TextMetrics {
public:
    float Width(FontFace face, int size, std::string_view utf8) override;
    float LineHeight(int size) override;
    float Ascent(FontFace face, int size) override;
    float RunHeight(FontFace face, int size) override;
};

}  // namespace eng
