// Rich text set in its object's rectangle: colour tags, alignment, wrapping; CJK and emoji come from
// the renderer's faces. Sizes are reference pixels. Text never overflows its box unless told to: it
// wraps (when wrapping is on), then shrinks down to "minFontSize" (14), then is cut with "…".
// Authored: "text", "fontSize", "color", "wrap", "lineSpacing", "alignment" (left, center, right),
// "verticalAlignment" (top, middle, bottom), "minFontSize", "fit" (false: draw as set, overflowing).
#pragma once

#include <string>

#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;

class Text final : public Component {
public:
    static constexpr float kSmallestSize = 14;

    std::string text;
    TextStyle style;
    float minFontSize = kSmallestSize;
    bool fit = true;

    void ReadFields(FieldReader& reader) override;

    // What is drawn in a box of `box` screen pixels at `pixelScale` screen pixels per reference pixel:
    // the text (cut, with "…", when even the smallest size does not fit) and its size in screen pixels.
    // Worked out again only when the text, the style or the box changed.
    struct Fitted {
        std::string text;
        float size = 0;
    };
    const Fitted& Fit(Canvas& canvas, const Rect& box, float pixelScale);

protected:
    void Draw(Canvas& canvas) override;

private:
    struct FitKey {
        std::string text;
        TextStyle style;
        float minSize = 0;
        bool fit = true;
        float w = 0, h = 0, scale = 0;
        // Everything but the text, which is compared apart so that no copy is made to compare it.
        bool Same(const FitKey& o) const;
    };
    FitKey _key;
    Fitted _fitted;
    bool _hasFit = false;
};

}  // namespace eng
