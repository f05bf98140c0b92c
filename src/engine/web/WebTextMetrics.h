// Text layout's questions answered by the browser's own fonts (measureText of the page's 2D context),
// which draw CJK and colour emoji with the device's faces: the browser build ships no font at all.
// Answers are kept, since layout asks for the same words again and again.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/TextMetrics.h"

namespace eng {

class WebTextMetrics final : public TextMetrics {
public:
    float Width(FontFace face, int size, std::string_view utf8) override;
    float LineHeight(int size) override;
    float Ascent(FontFace face, int size) override;
    float RunHeight(FontFace face, int size) override;

private:
    struct Line {
        float ascent = 0;
        float height = 0;
    };
    const Line& LineOf(FontFace face, int size);

    std::unordered_map<std::string, float> _widths;
    std::unordered_map<int, Line> _lines;
};

}  // namespace eng
