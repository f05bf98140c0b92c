// Scroll views: dragging, the fling after the release, the elastic ends and the normalized position,
// with a list of buttons inside, as panels use them.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using eng::InputEvent;

struct Scrolling : cqtest::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // A 300x400 viewport at the top-left holding twenty rows of 50: 600 to scroll.
        std::string rows;
        for (int i = 0; i < 20; ++i)
            rows += std::string(i ? ", " : "") + R"({"name": "Row)" + std::to_string(i) +
                    R"(", "components": [{"type": "RectTransform", "size": [0, 50]}, {"type": "Button"}]})";
        view = Build(R"({"name": "View", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [300, 400]},
            {"type": "Image"}, {"type": "ScrollView", "content": {"ref": "View/Content"}}],
            "children": [{"name": "Content", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0]},
              {"type": "VerticalLayoutGroup", "fitContent": true}], "children": [)" + rows + "]}]}");
        scroll = view->GetComponent<eng::ScrollView>();
        content = view->FindChild("Content")->GetComponent<eng::RectTransform>();
        Frame();
    }
    float Top() const { return content->offsetMin.y; }

    eng::GameObject* view = nullptr;
    eng::ScrollView* scroll = nullptr;
    eng::RectTransform* content = nullptr;
};

TEST_F(Scrolling, ADragScrollsAndTheButtonUnderTheFingerDoesNotClick) {
    int clicks = 0;
    view->FindChild("Content/Row3")->GetComponent<eng::Button>()->AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(content->LocalRect().h, 1000);
    // Row 3 is at 150..200; the drag goes up 200 px in steps of 20. The first 20 px only start it.
    Frame({InputEvent::Down(0, {150, 175})});
    for (int i = 1; i <= 10; ++i) Frame({InputEvent::Move(0, {150, 175.0f - 20 * i})});
    EXPECT_FLOAT_EQ(Top(), -180);
    EXPECT_TRUE(scroll->IsDragging());
    Frame({InputEvent::Up(0, {150, -25})});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(view->FindChild("Content/Row3")->GetComponent<eng::Button>()->IsPressed());

    // The fling carries it on, slowing down, and stops inside the range.
    float before = Top();
    Frames(5);
    EXPECT_LT(Top(), before);
    Frames(120);
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_GE(Top(), -600);
    EXPECT_LT(Top(), -185);
}

TEST_F(Scrolling, PullingPastAnEndStretchesLessThanThePullAndSettlesBack) {
    struct Case {
        const char* name;
        float startNormalized;
        float pull;  // screen pixels, + down
        float end;   // where the content's top settles
        bool reduceMotion;
    };
    const Case cases[] = {
        {"past the top", 0, 600, 0, false},
        {"past the bottom", 1, -600, -600, false},
        {"reduced motion", 0, 600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::UiSettings::SetReduceMotion(c.reduceMotion);
        scroll->SetNormalizedPosition({0, c.startNormalized});
        Frame({InputEvent::Down(0, {150, 200})});
        Frame({InputEvent::Move(0, {150, 200 + c.pull / 2})});
        Frame({InputEvent::Move(0, {150, 200 + c.pull})});
        float over = std::fabs(scroll->Overscroll().y);
        EXPECT_GT(over, 0);
        EXPECT_LT(over, std::fabs(c.pull) / 2);  // it gives less and less as it goes
        EXPECT_LT(over, 400);                    // never past the viewport
        Frame({InputEvent::Up(0, {150, 200 + c.pull})});
        Frame();
        EXPECT_EQ(Top() == c.end, c.reduceMotion);
        Frames(60);
        EXPECT_EQ(Top(), c.end);
        EXPECT_EQ(scroll->Overscroll().y, 0);
    }
}

TEST_F(Scrolling, NormalizedPositionRunsFromTheTopToTheBottom) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(Top(), -300);
    scroll->SetNormalizedPosition({0, 2});
    EXPECT_FLOAT_EQ(Top(), -600);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
    // A tap on a row that is scrolled out of the viewport reaches nothing inside it.
    EXPECT_EQ(eng::PointerRouter::HitTest({150, 450}), nullptr);
    EXPECT_EQ(eng::PointerRouter::HitTest({150, 25}), view->FindChild("Content/Row12"));
}

}  // namespace
