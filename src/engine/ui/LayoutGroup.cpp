#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void LayoutGroup::ReadFields(FieldReader& reader) {
    std::vector<float> p;
    reader.Field("padding", p);
    if (p.size() == 4) padding = {p[0], p[1], p[2], p[3]};
    else if (!p.empty()) reader.Fail("padding", "expected [left, top, right, bottom]");
    reader.Field("fitContent", fitContent);
}

void LayoutGroup::Arrange() {
    auto* own = Object()->GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> children;
    for (auto& ch : Object()->Children()) {
        if (!ch->ActiveSelf() || ch->IsDestroyed()) continue;
        if (auto* rt = ch->GetComponent<RectTransform>(); rt && rt->Enabled()) children.push_back(rt);
    }
    Rect r = own->LocalRect();
    Rect inner{padding.left, padding.top, std::max(0.0f, r.w - padding.left - padding.right),
               std::max(0.0f, r.h - padding.top - padding.bottom)};
    Vec2 need = Place(children, inner);
    if (!fitContent) return;
    // The group keeps its top (or left) edge and grows along its axis only.
    if (Horizontal()) own->offsetMax.x += need.x - r.w;
    else own->offsetMax.y += need.y - r.h;
}

namespace {

void Put(RectTransform& rt, Rect r) {
    Rect now{rt.offsetMin.x, rt.offsetMin.y, rt.offsetMax.x - rt.offsetMin.x, rt.offsetMax.y - rt.offsetMin.y};
    if (rt.anchorMin == Vec2{0, 0} && rt.anchorMax == Vec2{0, 0} && now == r) return;
    rt.Place(r);
}

}  // namespace

void LinearLayoutGroup::ReadFields(FieldReader& reader) {
    LayoutGroup::ReadFields(reader);
    reader.Field("spacing", spacing);
    reader.Field("controlChildSize", controlChildSize);
}

Vec2 LinearLayoutGroup::Place(const std::vector<RectTransform*>& children, const Rect& inner) {
    // Along: the axis the children follow one another on; across: the other.
    const float start = _horizontal ? inner.x : inner.y, across = _horizontal ? inner.y : inner.x;
    const float room = _horizontal ? inner.h : inner.w;
    float at = start;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        // A child's own size is the one it has once placed, with its anchors together: read from its
        // current rectangle, a child authored by its size alone (anchors still spread) would take the
        // group's own length as well, and a child shown later would be measured against a group grown since.
        const Vec2 own = c.SizeDelta();
        float length = _horizontal ? own.x : own.y;
        float breadth = controlChildSize ? room : _horizontal ? own.y : own.x;
        Put(c, _horizontal ? Rect{at, across, length, breadth} : Rect{across, at, breadth, length});
        at += length + (i + 1 < children.size() ? spacing : 0);
    }
    if (_horizontal) return {at + padding.right, inner.h + padding.top + padding.bottom};
    return {inner.w + padding.left + padding.right, at + padding.bottom};
}

void GridLayoutGroup::ReadFields(FieldReader& reader) {
    LayoutGroup::ReadFields(reader);
    reader.Field("cellSize", cellSize);
    if (cellSize.x <= 0 || cellSize.y <= 0) reader.Fail("cellSize", "expected a width and a height above 0");
    reader.Field("spacing", spacing);
    reader.Field("constraintCount", constraintCount);
    if (constraintCount < 0) reader.Fail("constraintCount", "expected 0 (as many columns as fit) or more");
}

int GridLayoutGroup::Columns(float innerWidth) const {
    if (constraintCount > 0) return constraintCount;
    if (cellSize.x <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
}

Vec2 GridLayoutGroup::Place(const std::vector<RectTransform*>& children, const Rect& inner) {
    int columns = Columns(inner.w);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Put(*children[i], {inner.x + col * (cellSize.x + spacing.x), inner.y + row * (cellSize.y + spacing.y),
                           cellSize.x, cellSize.y});
    }
    int rows = static_cast<int>((children.size() + columns - 1) / columns);
    float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
    float w = columns * cellSize.x + (columns - 1) * spacing.x;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

}  // namespace eng
