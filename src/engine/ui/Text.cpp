/*
 * Fits text to a box in screen pixels and draws the result. Draw finds the box and pixel scale,
 * and Fit tries the full size, then smaller whole sizes, then shorter beginnings of the text. Both
 * searches halve their range, because each trial is a full layout. The result is cached under a
 * key of its inputs, so an unchanged text skips the layout trials.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace eng {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";
constexpr float kSlack = 0.5f;  // screen pixels of rounding a fit allows

// Where the text may be cut: code point boundaries outside colour tags.
std::vector<std::size_t> CutPoints(const std::string& s) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < s.size();) {
        // A colour tag is stepped over whole, so no cut lands inside it; another '<' counts as an
        // ordinary character.
        if (s[i] == '<') {
            std::size_t close = s.find('>', i);
            bool tag = close != std::string::npos &&
                       (s.compare(i, 7, "<color=") == 0 || s.compare(i, 8, "</color>") == 0);
            if (tag) {
                i = close + 1;
                continue;
            }
        }
        // Moves past one lead byte and its continuation bytes (10xxxxxx), so "aé" gives the cuts 1
        // and 3.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        cuts.push_back(i);
    }
    return cuts;
}

// Trailing spaces and newlines go before the ellipsis is added: "one two" cut at 4 becomes "one…".
std::string Cut(const std::string& s, std::size_t at) {
    std::string out = s.substr(0, at);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out + kEllipsis;
}

}  // namespace

// The colour is left out because Draw takes it from the current style. A style field that affects
// layout has to be compared here, or Fit returns a stale result.
bool Text::FitKey::Same(const FitKey& o) const {
    return style.size == o.style.size && style.lineSpacing == o.style.lineSpacing &&
           style.align == o.style.align && style.valign == o.style.valign && style.wrap == o.style.wrap &&
           style.richText == o.style.richText && minSize == o.minSize && fit == o.fit && w == o.w && h == o.h &&
           scale == o.scale;
}

void Text::ReadFields(FieldReader& reader) {
    reader.Field("text", text);
    reader.Field("fontSize", style.size);
    ReadColor(reader, "color", style.color);
    reader.Field("wrap", style.wrap);
    reader.Field("lineSpacing", style.lineSpacing);
    reader.Field("minFontSize", minFontSize);
    reader.Field("fit", fit);
    if (style.size <= 0) reader.Fail("fontSize", "expected a size above 0");
    // Checked only when authored, so a fontSize below the default minimum stays valid; Fit then
    // uses the lower of the two.
    if (reader.Has("minFontSize") && (minFontSize <= 0 || minFontSize > style.size))
        reader.Fail("minFontSize", "expected a size above 0 and at most fontSize");
    std::string align, valign;
    reader.Field("alignment", align);
    reader.Field("verticalAlignment", valign);
    if (align == "center") style.align = HAlign::Center;
    else if (align == "right") style.align = HAlign::Right;
    else if (!align.empty() && align != "left") reader.Fail("alignment", "expected left, center or right");
    if (valign == "middle") style.valign = VAlign::Middle;
    else if (valign == "bottom") style.valign = VAlign::Bottom;
    else if (!valign.empty() && valign != "top") reader.Fail("verticalAlignment", "expected top, middle or bottom");
}

// The returned reference is to _fitted, which the next call with changed inputs overwrites.
const Text::Fitted& Text::Fit(Canvas& canvas, const Rect& box, float pixelScale) {
    FitKey key{{}, style, minFontSize, fit, box.w, box.h, pixelScale};
    if (_hasFit && key.Same(_key) && text == _key.text) return _fitted;
    key.text = text;
    _key = std::move(key);
    _hasFit = true;
    TextStyle s = style;
    float full = std::round(style.size * pixelScale);
    _fitted = {text, full};
    if (!fit || box.w <= 0 || box.h <= 0 || text.empty()) return _fitted;

    auto fits = [&](const std::string& t, float size) {
        s.size = size;
        const TextLayoutResult& l = canvas.LayoutText(t, s, box.w, box.h);
        // The leading under the last line is empty space: it may hang below the box.
        float leading = l.lineCount > 0 ? std::max(0.0f, l.size.y / static_cast<float>(l.lineCount) - size) : 0;
        // Two lines measuring 48 high at size 20 have 4 of leading each, so 44 is compared with
        // the box height.
        return l.size.y - leading <= box.h + kSlack && l.size.x <= box.w + kSlack;
    };
    if (fits(text, full)) return _fitted;
    // The largest whole pixel size from the smallest allowed up that fits.
    float smallest = std::max(1.0f, std::round(std::min(minFontSize, style.size) * pixelScale));
    // The full size has already failed, so the search starts one below it. From 14..23 it tries 18
    // first, then 21 if 18 fits. When no smaller size is allowed the loop is skipped and best
    // stays 0.
    float lo = smallest, hi = full - 1;
    float best = 0;
    while (lo <= hi) {
        float mid = std::floor((lo + hi) / 2);
        if (fits(text, mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best > 0) {
        _fitted.size = best;
        return _fitted;
    }
    // Even the smallest size overflows: the longest beginning that fits with "…" after it.
    _fitted.size = smallest;
    std::vector<std::size_t> cuts = CutPoints(text);
    std::size_t good = 0;
    // Here a is the number of cut points known to fit; 0 leaves the ellipsis alone.
    std::size_t a = 0, b = cuts.size();
    while (a < b) {
        // Rounded up so that "a = mid" makes progress: with a = 1 and b = 2, rounding down would
        // repeat 1 forever.
        std::size_t mid = (a + b + 1) / 2;
        if (fits(Cut(text, cuts[mid - 1]), smallest)) a = mid;
        else b = mid - 1;
    }
    good = a;
    _fitted.text = good > 0 ? Cut(text, cuts[good - 1]) : std::string(kEllipsis);
    return _fitted;
}

void Text::Draw(Canvas& canvas) {
    Rect box = RectTransform::RectOf(Object(), canvas.Size());
    auto* rt = Object()->GetComponent<RectTransform>();
    const Fitted& f = Fit(canvas, box, rt ? rt->PixelScale(canvas.Size()) : UiScale(canvas.Size()));
    // Draws from a copy, since style.size is in reference pixels and must not take the fitted
    // screen size.
    TextStyle drawn = style;
    drawn.size = f.size;
    canvas.DrawText(f.text, box, drawn);
}

}  // namespace eng
