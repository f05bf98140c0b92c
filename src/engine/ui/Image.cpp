/*
 * Draws one rectangle per object, as a sprite, a nine-slice frame or a plain fill. Reading the
 * fields stores only the sprite's name; the texture is looked up on waking or through SetSprite.
 * Drawing settles the rectangle first, then clips it for a partial fill, then picks one way to
 * paint it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiFields.h"

namespace eng {

void Image::ReadFields(FieldReader& reader) {
    ReadColor(reader, "color", color);
    reader.Field("radius", radius);
    reader.Field("sprite", _spriteName);
    std::vector<float> b;
    reader.Field("border", b);
    // Without an authored border the list stays empty and the current border is kept; any other
    // length than four is reported.
    if (b.size() == 4) border = {b[0], b[1], b[2], b[3]};
    else if (!b.empty()) reader.Fail("border", "expected [left, top, right, bottom]");
    reader.Field("fillAmount", fillAmount);
    if (fillAmount < 0 || fillAmount > 1) reader.Fail("fillAmount", "expected a number from 0 to 1");
    reader.Field("preserveAspect", preserveAspect);
    std::string method;
    reader.Field("fillMethod", method);
    if (method == "vertical") fillMethod = FillMethod::Vertical;
    else if (!method.empty() && method != "horizontal") reader.Fail("fillMethod", "expected horizontal or vertical");
}

void Image::SetSprite(const std::string& name) {
    _spriteName = name;
    sprite = Sprites::Get(name);
}

void Image::Awake() {
    // A sprite that code assigned before waking wins over the authored name.
    if (!sprite && !_spriteName.empty()) sprite = Sprites::Get(_spriteName);
}

void Image::Draw(Canvas& canvas) {
    Rect r = RectTransform::RectOf(Object(), canvas.Size());
    if (sprite && preserveAspect && sprite->Width() > 0 && sprite->Height() > 0 && r.w > 0 && r.h > 0) {
        // The smaller ratio makes both sides fit: a 64 by 32 sprite in a 100 by 100 rectangle is
        // scaled by 1.5625 to 100 by 50 and moved down 25 to centre it.
        float k = std::min(r.w / static_cast<float>(sprite->Width()), r.h / static_cast<float>(sprite->Height()));
        float w = static_cast<float>(sprite->Width()) * k, h = static_cast<float>(sprite->Height()) * k;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    bool partial = fill < 1;
    if (partial) {
        // Clipping instead of shrinking the rectangle keeps the picture at full size while part of
        // it shows. A vertical fill of 0.25 on a height of 80 leaves the bottom 20 visible.
        Rect shown = r;
        if (fillMethod == FillMethod::Horizontal) shown.w = r.w * fill;
        else shown = {r.x, r.Bottom() - r.h * fill, r.w, r.h * fill};
        canvas.PushClip(shown);
    }
    auto* rt = Object()->GetComponent<RectTransform>();
    float px = rt ? rt->PixelScale(canvas.Size()) : 1.0f;
    bool sliced = border.left > 0 || border.top > 0 || border.right > 0 || border.bottom > 0;
    if (float turn = Object()->localRotation; turn != 0) {
        // Turned about its centre, whole: frames and rounded corners are for upright panels.
        if (sprite) canvas.DrawSpriteRotated(*sprite, {0, 0, float(sprite->Width()), float(sprite->Height())}, r, turn, color);
        else canvas.FillRectRotated(r, turn, color);
    } else if (sprite && sliced) {
        Rect source{0, 0, static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
        canvas.DrawNineSlice(*sprite, source, border, r, color);
    } else if (sprite) {
        canvas.DrawSprite(*sprite, r, color);
    } else if (radius > 0) {
        canvas.FillRoundedRect(r, radius * px, color);
    } else {
        canvas.FillRect(r, color);
    }
    // Must match the push above, so no drawing branch may return early.
    if (partial) canvas.PopClip();
}

}  // namespace eng
