// The game's two faces through SDL_ttf: a CJK face (Noto Sans CJK, which also covers Latin, Greek and
// Cyrillic) for text and a colour-emoji face (Noto Color Emoji) for pictographs. It answers text
// layout's questions from the real fonts and renders runs to pictures. Fonts come from the subsets
// the build makes (small, only the characters the game uses) and fall back to the system's files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextMetrics.h"

struct _TTF_Font;
struct SDL_Surface;

namespace eng {

struct FontFile {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
};

class FontSet final : public TextMetrics {
public:
    // Where the faces are looked for, first found wins: $CQ_FONT_DIR, the build's font subsets, then
    // the Debian font packages' files.
    static std::vector<FontFile> TextFaceCandidates();
    static std::vector<FontFile> EmojiFaceCandidates();

    // Opens the first readable text face and emoji face. Without a text face the answer is nullptr and
    // `error` lists every file tried; without an emoji face pictographs are drawn by the text face
    // (as boxes when it lacks them) and `error` says so while the set still opens.
    static std::unique_ptr<FontSet> Open(const std::vector<FontFile>& textFaces,
                                         const std::vector<FontFile>& emojiFaces, std::string& error);
    static std::unique_ptr<FontSet> OpenDefault(std::string& error);
    ~FontSet() override;

    const FontFile& TextFace() const { return _text; }
    const FontFile& EmojiFace() const { return _emoji; }
    bool HasEmoji() const { return _emojiFont != nullptr; }

    FontFace FaceFor(char32_t cp, char32_t next) override;
    float Width(FontFace face, int size, std::string_view utf8) override;
    float LineHeight(int size) override;
    float Ascent(FontFace face, int size) override;
    float RunHeight(FontFace face, int size) override;

    // The run as an ARGB8888 picture of RunHeight × Width pixels: text in white on transparent (the
    // canvas tints it), emoji in their colours. The caller frees it; nullptr if nothing can be drawn.
    SDL_Surface* Render(FontFace face, int size, std::string_view utf8);

private:
    FontSet() = default;
    _TTF_Font* TextFont(int size);
    float EmojiScale(int size) const;
    bool Provides(_TTF_Font* font, char32_t cp) const;

    FontFile _text;
    FontFile _emoji;
    std::map<int, _TTF_Font*> _textFonts;
    _TTF_Font* _emojiFont = nullptr;
    std::unordered_map<char32_t, FontFace> _faces;
    bool _ttfInit = false;
};

}  // namespace eng
