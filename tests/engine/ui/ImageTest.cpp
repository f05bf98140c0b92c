// What images and controls hand the canvas: fills cut for gauges, sprites by name and kept in aspect,
// the pressed and disabled looks, and the faults of bad image fields.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"

namespace {

using eng::DrawOp;
using eng::InputEvent;

struct Images : cqtest::UiFixture {
    // A source set by a test may capture that test's locals by reference, and those are gone by
    // now, so it is dropped before the base teardown runs.
    void TearDown() override {
        eng::Sprites::SetSource(nullptr);
        UiFixture::TearDown();
    }
    // The ops of one drawn frame.
    const std::vector<DrawOp>& Drawn() {
        // The result refers to the canvas's own list, which the next frame replaces. Copy an op
        // that must outlast another call, as the pressed button's test does.
        canvas.BeginFrame();
        eng::Engine::Draw(canvas);
        canvas.EndFrame();
        return canvas.Ops();
    }
    eng::RecordingCanvas canvas;
};

// Left open inside the components list: the caller adds its components and closes with "]}". The
// box spans x 100 to 300 and y 200 to 300, which the expected rectangles below rely on.
const char* kBox = R"({"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
    "anchoredPosition": [100, 200], "size": [200, 100]}, )";

TEST_F(Images, PartialFillsCutTheImageFromTheirStartingEdge) {
    struct Case {
        const char* fields;
        std::optional<eng::Rect> clip;
        bool drawn;
    };
    // A quarter of the 200 px width keeps 50 px from the left. The vertical fill keeps its quarter
    // at the bottom: 25 of 100 px, starting at 200 + 100 - 25 = 275. A full image has no clip, and
    // an empty one yields no op at all.
    const Case cases[] = {
        {R"("fillAmount": 1)", std::nullopt, true},
        {R"("fillAmount": 0.25)", eng::Rect{100, 200, 50, 100}, true},
        {R"("fillAmount": 0.25, "fillMethod": "vertical")", eng::Rect{100, 275, 200, 25}, true},
        {R"("fillAmount": 0)", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        eng::GameObject* box = Build(std::string(kBox) + R"({"type": "Image", "color": "#f2a93b", )" + c.fields + "}]}");
        const auto& ops = Drawn();
        ASSERT_EQ(ops.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // The rectangle stays whole at any fill: the clip does the cutting, so the picture is
            // not squeezed.
            EXPECT_EQ(ops[0].rect, (eng::Rect{100, 200, 200, 100}));
            EXPECT_EQ(ops[0].clip, c.clip);
        }
        eng::GameObject::Destroy(box);
        Frame();
    }
}

TEST_F(Images, SpritesComeByNameAndCanKeepTheirAspect) {
    auto coin = eng::Texture::Filled(20, 40, 0xe8c35aff);
    std::vector<std::string> asked;
    eng::Sprites::SetSource([&](const std::string& name) -> eng::TexturePtr {
        asked.push_back(name);
        return name == "coin" ? coin : nullptr;
    });
    // The 20x40 texture grows by the smaller of 200 / 20 and 100 / 40, which is 2.5, to 50x100.
    // The 150 px left over are split evenly, so x is 100 + 75 = 175.
    Build(std::string(kBox) + R"({"type": "Image", "sprite": "coin", "preserveAspect": true}]})");
    const auto& ops = Drawn();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Sprite);
    EXPECT_EQ(ops[0].textureId, coin->Id());
    EXPECT_EQ(ops[0].rect, (eng::Rect{175, 200, 50, 100}));  // 1:2 in 200x100, centred
    // An unknown name leaves the image without a sprite: it draws as a plain fill.
    Build(std::string(kBox) + R"({"type": "Image", "sprite": "nothing"}]})");
    // One request per image, and the second name was asked for before its image is drawn here.
    EXPECT_EQ(asked, (std::vector<std::string>{"coin", "nothing"}));
    // The coin box is still in the scene and draws first, so the new image's op is the last one.
    EXPECT_EQ(Drawn().back().kind, DrawOp::Kind::FillRect);
}

TEST_F(Images, APressedButtonDarkensAndShrinksAndADisabledOneFades) {
    eng::GameObject* box = Build(std::string(kBox) + R"({"type": "Image", "color": "#c8c8c8"}, {"type": "Button"}]})");
    EXPECT_EQ(Drawn()[0].color, (eng::Color{200, 200, 200, 255}));
    // The pointer goes down at the box's centre. Pressed, the colour falls to nine tenths, 200 to
    // 180, and the size to 0.96, so the width is 192 and the middle stays at x = 200.
    Frame({InputEvent::Down(0, {200, 250})});
    DrawOp pressed = Drawn()[0];
    EXPECT_EQ(pressed.color, (eng::Color{180, 180, 180, 255}));
    EXPECT_FLOAT_EQ(pressed.rect.w, 200 * 0.96f);
    EXPECT_FLOAT_EQ(pressed.rect.x + pressed.rect.w / 2, 200);  // about its centre
    Frame({InputEvent::Up(0, {200, 250})});
    EXPECT_EQ(Drawn()[0].rect, (eng::Rect{100, 200, 200, 100}));

    box->GetComponent<eng::Button>()->interactable = false;
    // A press on the disabled button must neither darken nor shrink it. Its colour is kept and the
    // opacity drops to 0.4: 255 * 0.4 = 102.
    Frame({InputEvent::Down(0, {200, 250})});
    DrawOp disabled = Drawn()[0];
    EXPECT_EQ(disabled.color, (eng::Color{200, 200, 200, 102}));
    EXPECT_EQ(disabled.rect, (eng::Rect{100, 200, 200, 100}));
}

TEST_F(Images, BadFieldsNameTheField) {
    struct Case {
        const char* fields;
        const char* fault;
    };
    const Case cases[] = {
        {R"("fillAmount": 1.5)", "field fillAmount: expected a number from 0 to 1"},
        {R"("fillMethod": "radial")", "field fillMethod: expected horizontal or vertical"},
        {R"("border": [1, 2])", "field border: expected [left, top, right, bottom]"},
        {R"("color": "bright")", "field color: expected a colour"},
        {R"("sprite": 3)", "field sprite: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto faults = Faults(std::string(R"({"name": "I", "components": [{"type": "Image", )") + c.fields + "}]}");
        // Checked before faults[0] is read, and it also holds that one bad field gives one fault.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find(std::string("object I: component Image: ") + c.fault), std::string::npos) << faults[0];
    }
}

}  // namespace
