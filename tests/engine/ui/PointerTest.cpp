// The pointer pipeline on real interface objects: what a press reaches, what it leaves to the world,
// and how taps, long presses and drags are told apart.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using cqtest::PointerLog;
using eng::InputEvent;

struct Pointers : cqtest::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        eng::PointerRouter::SetWorldHandler(&world);
    }
    PointerLog world;
};

// A full-screen panel with a button in its middle (220..320 x 430..530 on the 540x960 screen).
const char* kPanel = R"({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "Image"}],
  "children": [{"name": "Ok", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [100, 100]},
    {"type": "Image"}, {"type": "Button"}],
    "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "OK"}]}]}]})";

TEST_F(Pointers, ATapOnAButtonOverTheWorldReachesOnlyTheButton) {
    // A bare button (no panel behind it) over the world.
    eng::GameObject* ok = Build(R"({"name": "Ok", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [100, 100]},
        {"type": "Button"}]})");
    int clicks = 0;
    ok->GetComponent<eng::Button>()->AddListener([&] { ++clicks; });

    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(world.heard.empty());
    EXPECT_EQ(eng::PointerRouter::HitTest({270, 480}), ok);

    Tap({20, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(world.heard, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(eng::PointerRouter::HitTest({20, 20}), nullptr);
}

TEST_F(Pointers, APanelNeverLeaksATapToTheWorldAndTheLabelPressesItsButton) {
    eng::GameObject* panel = Build(kPanel);
    int clicks = 0;
    panel->FindChild("Ok")->GetComponent<eng::Button>()->AddListener([&] { ++clicks; });
    Tap({20, 20});      // the panel's image stops it
    Tap({270, 480});    // on the label, which ignores pointers: the button beneath takes it
    EXPECT_TRUE(world.heard.empty());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eng::PointerRouter::HitTest({270, 480}), panel->FindChild("Ok"));
}

TEST_F(Pointers, RaycastModesAndCanvasGroupsDecideWhoHearsAPress) {
    struct Case {
        const char* panelRaycast;
        const char* group;
        std::vector<std::string> world;
    };
    const Case cases[] = {
        {"stop", "", {}},
        {"ignore", "", {"down", "up", "click"}},
        {"pass", "", {"down", "up", "click"}},
        {"auto", R"(, {"type": "CanvasGroup", "blocksRaycasts": false})", {"down", "up", "click"}},
        {"auto", R"(, {"type": "CanvasGroup", "alpha": 0})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panelRaycast) + c.group);
        world.heard.clear();
        std::string json = std::string(R"({"name": "P", "components": [{"type": "RectTransform", "raycast": ")") +
                           c.panelRaycast + R"("}, {"type": "Image"})" + c.group + "]}";
        eng::GameObject* p = Build(json);
        Tap({20, 20});
        EXPECT_EQ(world.heard, c.world);
        eng::GameObject::Destroy(p);
        Frame();
    }
}

TEST_F(Pointers, TapLongPressAndDragAreToldApart) {
    struct Case {
        const char* name;
        int holdFrames;
        float moveBy;  // screen pixels, after the hold
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"quick tap", 1, 0, {"down", "up", "click"}},
        {"small wobble stays a tap", 2, 11, {"down", "up", "click"}},
        {"held past 0.45 s", 14, 0, {"down", "long", "up"}},
        {"held just short of it", 12, 0, {"down", "up", "click"}},
        {"moved past 12 px", 2, 30, {"down", "begin", "drag", "end", "up"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.heard.clear();
        Frame({InputEvent::Down(0, {100, 100})});
        Frames(c.holdFrames - 1);
        if (c.moveBy > 0) Frame({InputEvent::Move(0, {100 + c.moveBy, 100})});
        Frame({InputEvent::Up(0, {100 + c.moveBy, 100})});
        EXPECT_EQ(world.heard, c.heard);
    }
}

TEST_F(Pointers, TheDragThresholdIsInReferencePixels) {
    // On a 1080x1920 screen a reference pixel is two screen pixels: 20 screen pixels is still a tap.
    eng::RectTransform::SetScreenSize({1080, 1920});
    Frame({InputEvent::Down(0, {100, 100})});
    Frame({InputEvent::Move(0, {120, 100})});
    Frame({InputEvent::Up(0, {120, 100})});
    EXPECT_EQ(world.heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Pointers, ASecondFingerIsIgnoredWhileTheFirstIsHeld) {
    Frame({InputEvent::Down(0, {100, 100})});
    Frame({InputEvent::Down(1, {300, 300})});
    Frame({InputEvent::Up(1, {300, 300})});
    Frame({InputEvent::Up(0, {100, 100})});
    EXPECT_EQ(world.heard, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(Pointers, AReleaseOutsideThePressedButtonDoesNotClick) {
    eng::GameObject* panel = Build(kPanel);
    auto* ok = panel->FindChild("Ok")->GetComponent<eng::Button>();
    int clicks = 0;
    ok->AddListener([&] { ++clicks; });
    // Pressed, then released on the panel just outside (the press moved 10 px, under the drag threshold).
    Frame({InputEvent::Down(0, {315, 480})});
    EXPECT_TRUE(ok->IsPressed());
    Frame({InputEvent::Move(0, {325, 480})});
    Frame({InputEvent::Up(0, {325, 480})});
    EXPECT_FALSE(ok->IsPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Pointers, AHandlerDestroyedDuringAPressIsNotCalled) {
    eng::GameObject* panel = Build(kPanel);
    Frame({InputEvent::Down(0, {270, 480})});
    eng::GameObject::Destroy(panel);
    Frame();
    Frame({InputEvent::Up(0, {270, 480})});
    EXPECT_TRUE(world.heard.empty());
}

}  // namespace
