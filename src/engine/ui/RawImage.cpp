/*
 * Draws a fraction of a run-time texture, tinted, over the rectangle that RectTransform::RectOf
 * finds for its object; without a texture it draws nothing.
 */
#include "engine/ui/RawImage.h"

#include <vector>

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"

namespace eng {

void RawImage::ReadFields(FieldReader& reader) {
    ReadColor(reader, "color", color);
    std::vector<float> uv;
    reader.Field("uvRect", uv);
    // An empty list keeps the present uvRect without a complaint.
    if (uv.size() == 4 && uv[2] >= 0 && uv[3] >= 0) uvRect = {uv[0], uv[1], uv[2], uv[3]};
    else if (!uv.empty()) reader.Fail("uvRect", "expected [x, y, width, height] as fractions of the texture");
}

void RawImage::Draw(Canvas& canvas) {
    if (!texture) return;
    auto w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // A 200x100 texture with uvRect {0.5, 0, 0.5, 1} gives {100, 0, 100, 100}.
    Rect source{uvRect.x * w, uvRect.y * h, uvRect.w * w, uvRect.h * h};
    canvas.DrawSprite(*texture, source, RectTransform::RectOf(Object(), canvas.Size()), color);
}

}  // namespace eng
