// How a text is set: pixel size, colour outside colour tags, alignment in its box, wrapping, spacing.
#pragma once

#include "engine/render/Color.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;  // em size in pixels
    Color color = Color::White();
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;          // break lines to fit the box's width (explicit "\n" always breaks)
    float lineSpacing = 1.0f;  // multiple of the face's line height
    bool richText = true;      // read colour tags; off shows them as written
};

}  // namespace eng
