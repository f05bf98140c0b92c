// Placement on the reference canvas and the layout groups.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

namespace {

using eng::Rect;
using eng::RectTransform;

struct Layout : cqtest::UiFixture {
    RectTransform* Rt(eng::GameObject* o, const char* path = nullptr) {
        return (path ? o->FindChild(path) : o)->GetComponent<RectTransform>();
    }
};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.w, want.w, 0.01f);
    EXPECT_NEAR(got.h, want.h, 0.01f);
}

TEST_F(Layout, ElementsArePlacedOnTheReferenceCanvasScaledToTheScreen) {
    struct Case {
        const char* name;
        eng::Vec2 screen;
        float uiScale;
        const char* parent;
        const char* child;
        Rect want;
    };
    const char* full = "";
    const char* band = R"(, "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [20, 40], "offsetMax": [-20, 240])";
    const char* centred = R"(, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [100, 50])";
    const char* corner = R"(, "anchorMin": [1, 1], "anchorMax": [1, 1], "offsetMin": [-76, -76], "offsetMax": [-16, -16])";
    const char* fitted = R"(, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [460, 320], "fitMargin": 8)";
    const Case cases[] = {
        {"centred box", {540, 960}, 1, full, centred, {220, 455, 100, 50}},
        {"twice the reference", {1080, 1920}, 1, full, centred, {440, 910, 200, 100}},
        // A taller phone: the width sets the scale, the extra height goes to the canvas.
        {"bottom bar on a tall phone", {1080, 2400}, 1, full,
         R"(, "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [16, -80], "offsetMax": [-16, -16])", {32, 2240, 1016, 128}},
        {"interface scale 130 %", {540, 960}, 1.3f, full,
         R"(, "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [10, 10], "offsetMax": [110, 60])", {13, 13, 130, 65}},
        {"pivot at the top-left", {540, 960}, 1, full,
         R"(, "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [30, 40], "size": [60, 20])", {30, 40, 60, 20}},
        {"stretched inside its parent", {540, 960}, 1, band, "", {20, 40, 500, 200}},
        // A box kept 8 px from the screen's edges: untouched where it fits, shrunk about its middle where the
        // interface scale would push it past them, by whichever side is tighter.
        {"fitted box that fits", {540, 960}, 1, full, fitted, {40, 320, 460, 320}},
        {"fitted box too wide at 130 %", {540, 960}, 1.3f, full, fitted, {10.4f, 299.41f, 519.2f, 361.18f}},
        {"fitted box too tall at 130 %", {540, 960}, 1.3f, full,
         R"(, "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [300, 900], "fitMargin": 8)",
         {113.47f, 10.4f, 313.07f, 939.2f}},
        // A screen laid out edge to edge with a least width of 540: at 130 % on a phone it is laid out as at
        // 100 % and drawn to cover the screen, so a control at its bottom-right corner stays on it.
        {"least width at 130 %", {540, 960}, 1.3f, R"(, "minWidth": 540)", corner, {464, 884, 60, 60}},
        // A 4:3 tablet is wide enough at 130 %: laid out and drawn as usual.
        {"least width already met", {1536, 2048}, 1.3f, R"(, "minWidth": 540)", corner, {1325.227f, 1837.227f, 166.4f, 166.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::UiSettings::SetScale(c.uiScale);
        eng::GameObject* root = Build(std::string(R"({"name": "P", "components": [{"type": "RectTransform")") + c.parent +
                                      R"(}], "children": [{"name": "C", "components": [{"type": "RectTransform")" + c.child + "}]}]}");
        ExpectRect(Rt(root, "C")->ScreenRect(c.screen), c.want);
        eng::GameObject::Destroy(root);
        Frame();
    }
}

TEST_F(Layout, ScaleAndPositionOfTheObjectMoveTheElementAndItsChildren) {
    eng::GameObject* root = Build(R"({"name": "P", "components": [{"type": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "offsetMin": [100, 100], "offsetMax": [300, 200]}],
        "children": [{"name": "C", "components": [{"type": "RectTransform", "offsetMin": [10, 10], "offsetMax": [-10, -10]}]}]})");
    ExpectRect(Rt(root, "C")->ScreenRect({540, 960}), {110, 110, 180, 80});
    root->localScale = {0.5f, 0.5f};  // about the centre (200, 150)
    ExpectRect(Rt(root)->ScreenRect({540, 960}), {150, 125, 100, 50});
    ExpectRect(Rt(root, "C")->ScreenRect({540, 960}), {155, 130, 90, 40});
    root->localPosition = {40, 0};
    ExpectRect(Rt(root, "C")->ScreenRect({540, 960}), {195, 130, 90, 40});
    // A change of the parent's fields reaches the cached child.
    Rt(root)->offsetMin.y = 0;
    ExpectRect(Rt(root, "C")->ScreenRect({540, 960}), {195, 55, 90, 90});
}

TEST_F(Layout, GroupsPlaceTheirActiveChildrenInOrder) {
    struct Case {
        const char* group;
        std::vector<Rect> want;  // children A, B, C in the group's reference pixels
        float fittedHeight;      // 0: the group keeps its height
    };
    const Case cases[] = {
        {R"({"type": "VerticalLayoutGroup", "padding": [10, 20, 10, 5], "spacing": 8})",
         {{10, 20, 280, 30}, {10, 58, 280, 40}, {10, 106, 280, 50}}, 0},
        {R"({"type": "VerticalLayoutGroup", "spacing": 4, "controlChildSize": false, "fitContent": true})",
         {{0, 0, 60, 30}, {0, 34, 70, 40}, {0, 78, 80, 50}}, 128},
        {R"({"type": "HorizontalLayoutGroup", "padding": [5, 5, 5, 5], "spacing": 10})",
         {{5, 5, 60, 390}, {75, 5, 70, 390}, {155, 5, 80, 390}}, 0},
        {R"({"type": "GridLayoutGroup", "cellSize": [90, 40], "spacing": [10, 6], "constraintCount": 2, "fitContent": true, "padding": [0, 0, 0, 4]})",
         {{0, 0, 90, 40}, {100, 0, 90, 40}, {0, 46, 90, 40}}, 90},
        // As many columns as fit: three of 90 with 10 between in 300.
        {R"({"type": "GridLayoutGroup", "cellSize": [90, 40], "spacing": [10, 6]})",
         {{0, 0, 90, 40}, {100, 0, 90, 40}, {200, 0, 90, 40}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        auto child = [](const char* name, int w, int h) {
            return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [)" +
                   std::to_string(w) + ", " + std::to_string(h) + "]}]}";
        };
        eng::GameObject* g = Build(std::string(R"({"name": "G", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "pivot": [0, 0], "size": [300, 400]}, )") + c.group + R"(], "children": [)" + child("A", 60, 30) + ", " +
                                   child("Hidden", 500, 500).replace(1, 0, R"("active": false, )") + ", " + child("B", 70, 40) + ", " +
                                   child("C", 80, 50) + "]}");
        Frame();
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            RectTransform* rt = Rt(g, names[i]);
            Rect local{rt->offsetMin.x, rt->offsetMin.y, rt->LocalRect().w, rt->LocalRect().h};
            ExpectRect(local, c.want[i]);
        }
        EXPECT_FLOAT_EQ(Rt(g)->LocalRect().h, c.fittedHeight > 0 ? c.fittedHeight : 400);
        eng::GameObject::Destroy(g);
        Frame();
    }
}

// Children authored by their size alone, anchors left spread as by default: a strip of 32 px icons must
// end where its icons do, and a line shown after the list has grown must keep its own height.
TEST_F(Layout, ChildrenAuthoredBySizeAloneKeepThatSizeInAGroup) {
    struct Case {
        const char* name;
        const char* group;
        const char* childSize;
        Rect want;  // the child shown last, in the group's reference pixels
    };
    const Case cases[] = {
        {"icon strip", R"("size": [508, 32]}, {"type": "HorizontalLayoutGroup", "spacing": 6})", "[32, 32]",
         {38, 0, 32, 32}},
        {"lines of a growing list", R"("size": [400, 0]}, {"type": "VerticalLayoutGroup", "fitContent": true})",
         "[0, 36]", {0, 36, 400, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = [&](const char* name, bool shown) {
            return std::string(R"({"name": ")") + name + R"(", "active": )" + (shown ? "true" : "false") +
                   R"(, "components": [{"type": "RectTransform", "size": )" + c.childSize + "}]}";
        };
        eng::GameObject* g = Build(std::string(R"({"name": "G", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0, 0], )") + c.group + R"(], "children": [)" + child("A", true) + ", " +
                                   child("B", false) + "]}");
        Frame();
        g->FindChild("B")->SetActive(true);
        Frame();
        RectTransform* rt = Rt(g, "B");
        ExpectRect({rt->offsetMin.x, rt->offsetMin.y, rt->LocalRect().w, rt->LocalRect().h}, c.want);
        eng::GameObject::Destroy(g);
        Frame();
    }
}

}  // namespace
