// Where a piece of interface sits. Layout works on a 540x960 reference canvas (portrait) scaled to the
// screen by UiScale: every offset, size and font size is in reference pixels. Coordinates run from the
// top-left, y down: anchors are fractions of the parent's rectangle (0,0 its top-left corner, 1,1 its
// bottom-right), offsets are reference pixels from them, and the pivot is the point of the element's own
// rectangle (0..1 each way) that it scales about. At the top the parent is the whole screen.
//
// The object's localPosition moves the element by that many reference pixels and its localScale scales
// it, children included, about its pivot (what open and close animations tween).
//
// Draw order: siblings draw in tree order, later ones on top; "sortingOrder" (default 0) lifts an element
// above its siblings (higher draws later and takes pointers first).
//
// Pointers: "raycast" says what the element does with a pointer over it. "stop" takes it (nothing
// below sees it), "pass" hears it and lets it go on to what lies below, "ignore" never sees it (its
// children still may). The default, "auto", stops on elements that draw an Image or RawImage or carry
// a pointer handler (buttons, toggles, sliders, scroll views, input fields) and ignores the others (a
// bare Text or a layout holder).
//
// The placement is cached and worked out again only when the element's fields, its object's transform,
// its parent's placement or the screen changed.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

// Screen pixels per reference pixel on a screen of `screen` pixels: min(w / 540, h / 960) times the
// player's interface scale.
float UiScale(Vec2 screen);
// The same for a screen-wide element laid out at least `minWidth` reference pixels wide (see minWidth
// below): what a view drawn beside such a screen scales by to match it.
float UiScaleAtLeast(Vec2 screen, float minWidth);

class RectTransform final : public Component {
public:
    static constexpr float kReferenceWidth = 540;
    static constexpr float kReferenceHeight = 960;

    enum class Raycast { Auto, Stop, Pass, Ignore };

    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Raycast raycast = Raycast::Auto;
    int sortingOrder = 0;
    // Cuts the drawing and the pointers of the element's children to its rectangle (scroll views).
    bool clipChildren = false;
    // When not negative: the element, children included, shrinks about its middle as far as it must to
    // keep this many reference pixels from each edge of its parent. A box of fixed size stays whole on a
    // large interface scale, laid out as at any other.
    float fitMargin = -1;
    // When above 0: the least width the element's children are laid out in. A narrower element lays them
    // out that wide, and as much taller, and draws it all smaller to cover its own rectangle exactly (a
    // screen laid out edge to edge keeps every control on the screen at a large interface scale).
    float minWidth = 0;

    // Besides the fields above: "size" [w, h] and "anchoredPosition" [x, y] (the pivot's distance from
    // the anchors' reference point) set the offsets the usual way.
    void ReadFields(FieldReader& reader) override;
    int DrawOrder() const override { return sortingOrder; }

    // Size beyond the anchors' span (the element's size when both anchors meet).
    Vec2 SizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(Vec2 size);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Puts the element at a fixed place and size in its parent, from the parent's top-left corner (how
    // layout groups place their children).
    void Place(Rect inParent);

    // The element's rectangle in its own reference pixels (its size, before any scale).
    Rect LocalRect() const;
    // The rectangle on a screen of `screen` pixels.
    Rect ScreenRect(Vec2 screen) const;
    // Screen pixels per reference pixel of this element (the canvas scale times every scale above).
    float PixelScale(Vec2 screen) const;
    // Screen position of a point given in this element's reference pixels from its top-left corner.
    Vec2 ToScreen(Vec2 local, Vec2 screen) const;
    Vec2 FromScreen(Vec2 point, Vec2 screen) const;

    // An extra scale on top of localScale for press feedback, so that it never fights an animation.
    void SetFeedbackScale(float scale) { _feedbackScale = scale; }

    // The rectangle of the object's nearest RectTransform, or the whole screen; records `screen` as
    // the screen the interface is on.
    static Rect RectOf(const GameObject* object, Vec2 screen);
    // The screen size last drawn on (540x960 before any drawing), for hit tests between frames.
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 screen);
    // What the element does with pointers once "auto" is decided.
    Raycast EffectiveRaycast() const;

protected:
    void BeginDrawTree(Canvas& canvas) override;
    void EndDrawTree(Canvas& canvas) override;

private:
    struct Placement {
        Vec2 size;   // reference pixels
        Vec2 scale;  // screen pixels per own reference pixel, each axis
        Vec2 origin;  // screen position of the element's top-left corner
    };
    struct Inputs {
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax, pivot, position, scale;
        float feedback = 1;
        float fitMargin = -1, minWidth = 0;
        Vec2 parentSize, parentScale, parentOrigin;
        friend bool operator==(const Inputs& a, const Inputs& b) {
            return a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax && a.offsetMin == b.offsetMin &&
                   a.offsetMax == b.offsetMax && a.pivot == b.pivot && a.position == b.position &&
                   a.scale == b.scale && a.feedback == b.feedback && a.fitMargin == b.fitMargin &&
                   a.minWidth == b.minWidth && a.parentSize == b.parentSize &&
                   a.parentScale == b.parentScale && a.parentOrigin == b.parentOrigin;
        }
    };
    const Placement& Placed(Vec2 screen) const;

    float _feedbackScale = 1;
    bool _pushedClip = false;
    mutable bool _cached = false;
    mutable Inputs _inputs;
    mutable Placement _placement;
};

}  // namespace eng
