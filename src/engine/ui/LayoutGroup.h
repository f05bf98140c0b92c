// Layout groups place their object's active children (those with a RectTransform) one after another:
// VerticalLayoutGroup top to bottom, HorizontalLayoutGroup left to right, GridLayoutGroup in cells row
// by row. They set the children's anchors and offsets (from the group's top-left corner), so a child's
// own placement is overwritten. With "fitContent" the group's own height (vertical, grid) or width
// (horizontal) grows to what its children need (the content of a scroll view). Children are placed
// again each frame before the pointers are routed and before drawing; nothing moves when nothing changed.
// Authored: "padding" [left, top, right, bottom], "spacing", "fitContent"; vertical and horizontal
// groups "controlChildSize" (stretch each child across the group, default true); grids "cellSize"
// [w, h], "spacing" [x, y] and "constraintCount" (a fixed number of columns; 0: as many as fit).
#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    bool fitContent = false;

    void ReadFields(FieldReader& reader) override;
    // Places the children now.
    void Arrange();

protected:
    // Places `children` inside `inner` (the group's rectangle less the padding, from its top-left
    // corner); answers the size the children need, padding included.
    virtual Vec2 Place(const std::vector<RectTransform*>& children, const Rect& inner) = 0;
    virtual bool Horizontal() const { return false; }
    void Update() override { Arrange(); }
    void BeginDrawTree(Canvas&) override { Arrange(); }
};

// One line of children along an axis, each at its own length (its size with its anchors together, the
// "size" it was authored with); across the axis they take the group's inner size with controlChildSize,
// else keep their own.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildSize = true;
    void ReadFields(FieldReader& reader) override;

protected:
    explicit LinearLayoutGroup(bool horizontal) : _horizontal(horizontal) {}
    Vec2 Place(const std::vector<RectTransform*>& children, const Rect& inner) override;
    bool Horizontal() const override { return _horizontal; }

private:
    bool _horizontal;
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    int constraintCount = 0;
    void ReadFields(FieldReader& reader) override;
    // The columns used for a group `innerWidth` reference pixels wide (inside the padding).
    int Columns(float innerWidth) const;

protected:
    Vec2 Place(const std::vector<RectTransform*>& children, const Rect& inner) override;
};

}  // namespace eng
