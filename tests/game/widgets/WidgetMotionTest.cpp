// The widgets that animate by themselves, each on its own object, at the fixed step: the counting bar,
// the blinking buff icon, the screen effect, the typewriter and the number chart's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "game/frame/FrameComponents.h"
#include "game/widgets/UIBuffDisplay.h"
#include "game/widgets/UINumberChart.h"
#include "game/widgets/UIPlayerEffect.h"
#include "game/widgets/UISliderAnimation.h"
#include "game/widgets/UITextTypeWriter.h"
#include "game/widgets/WidgetComponents.h"

namespace {

constexpr float kDt = 1.0f / 32;

class WidgetMotion : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterUiComponents();
        cq::RegisterFrameComponents();
        cq::RegisterWidgetComponents();
        eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("widgets"));
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    eng::GameObject* Make(const std::string& json) {
        std::vector<std::string> errors;
        _templates.push_back(eng::Template::Parse(json, "widget.json", errors));
        EXPECT_TRUE(errors.empty()) << errors.front();
        eng::GameObject* o = _templates.back() ? _templates.back()->Instantiate() : nullptr;
        Frames(1);
        return o;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step(kDt);
    }

    std::vector<std::shared_ptr<const eng::Template>> _templates;
};

// The bar counts one unit per step towards its target, starting on the frame after SetValue, and the
// text follows it; Reset shows its value at once, and a lower target counts down the same way.
TEST_F(WidgetMotion, BarCountsOneUnitPerStep) {
    eng::GameObject* o = Make(R"({"name": "Bar", "components": [{"type": "Text"},
        {"type": "Slider", "maxValue": 20, "interactable": false},
        {"type": "UISliderAnimation", "slider": {"ref": "Bar"}, "text": {"ref": "Bar"}, "updateTime": 0.125}]})");
    ASSERT_TRUE(o);
    auto* bar = o->GetComponent<cq::UISliderAnimation>();
    auto* text = o->GetComponent<eng::Text>();
    auto* slider = o->GetComponent<eng::Slider>();
    bar->Reset(10);
    EXPECT_EQ(text->text, "10");
    EXPECT_EQ(slider->Value(), 10);

    bar->SetValue(13);
    EXPECT_EQ(bar->Value(), 13);
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(slider->Value(), 13);

    // 0.125 s is four frames: the first step on the next frame, each later one four frames after.
    bar->SetValue(11);
    Frames(1);
    EXPECT_EQ(bar->Shown(), 12);
    Frames(3);
    EXPECT_EQ(bar->Shown(), 12);
    Frames(1);
    EXPECT_EQ(bar->Shown(), 11);

    bar->SetMax(40);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 11.0f / 40);
}

// A buff shows while its count is above 0; at or below the fading count it blinks along its curve, and
// rising above it again stops the blinking at full opacity.
TEST_F(WidgetMotion, BuffBlinksWhenAboutToRunOut) {
    eng::GameObject* o = Make(R"({"name": "Buff", "components": [{"type": "Image"},
        {"type": "UIBuffDisplay", "_image": {"ref": "Buff"}, "_fadingCount": 2,
         "_fadingAnim": [[0, 1], [0.25, 0.2], [0.5, 1]]}]})");
    ASSERT_TRUE(o);
    auto* buff = o->GetComponent<cq::UIBuffDisplay>();
    auto* image = o->GetComponent<eng::Image>();
    struct Case {
        int count;
        bool shown, blinking;
    } cases[] = {{3, true, false}, {2, true, true}, {1, true, true}, {5, true, false}, {0, false, true}};
    for (const auto& c : cases) {
        buff->SetCount(c.count);
        EXPECT_EQ(o->ActiveSelf(), c.shown) << c.count;
        EXPECT_EQ(buff->Blinking(), c.blinking) << c.count;
        if (!c.blinking) {
            EXPECT_EQ(image->color.a, 255) << c.count;
        }
        if (c.count == 2) {
            Frames(8);  // a quarter second: the bottom of the blink
            EXPECT_EQ(image->color.a, 51);
            Frames(8);  // the period wraps round to the start
            EXPECT_EQ(image->color.a, 255);
            Frames(4);
            EXPECT_GT(image->color.a, 51);
            EXPECT_LT(image->color.a, 255);
        }
    }
}

// The screen effect is hidden until played, follows its alpha curve and mask offsets while shown, and
// hides itself at the curve's last key.
TEST_F(WidgetMotion, ScreenEffectPlaysOnceAndHides) {
    eng::GameObject* o = Make(R"({"name": "Flash", "components": [{"type": "RawImage"},
        {"type": "UIPlayerEffect", "img": {"ref": "Flash"}, "alphaAnim": [[0, 0], [0.25, 1], [0.5, 0]],
         "maskStart": [0, 0], "maskEnd": [1, 0]}]})");
    ASSERT_TRUE(o);
    auto* effect = o->GetComponent<cq::UIPlayerEffect>();
    auto* img = o->GetComponent<eng::RawImage>();
    EXPECT_FALSE(o->ActiveSelf());
    effect->Play();
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(img->color.a, 0);
    Frames(8);
    EXPECT_EQ(img->color.a, 255);
    EXPECT_FLOAT_EQ(img->uvRect.x, 0.5f);
    Frames(7);
    EXPECT_TRUE(effect->Playing());
    Frames(1);
    EXPECT_FALSE(effect->Playing());
    EXPECT_FALSE(o->ActiveSelf());
}

// The typewriter waits its delay, then shows one whole character (and colour tags whole) per wait, runs
// the callback after the last, and a new text stops the one being typed.
TEST_F(WidgetMotion, TypewriterTypesWholeCharacters) {
    eng::GameObject* o = Make(R"({"name": "Line", "components": [{"type": "Text", "text": ""},
        {"type": "UITextTypeWriter", "delay": 0.0625, "letterPerSec": 0.03125}]})");
    ASSERT_TRUE(o);
    auto* writer = o->GetComponent<cq::UITextTypeWriter>();
    auto* text = o->GetComponent<eng::Text>();
    int done = 0;
    writer->StartPlay("first line", [&done] { done += 10; });
    Frames(3);
    writer->StartPlay("\xe5\xb4\x96<color=red>!</color>", [&done] { ++done; });
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "\xe5\xb4\x96", "\xe5\xb4\x96<color=red>!",
                                              "\xe5\xb4\x96<color=red>!</color>"}));
    EXPECT_EQ(done, 1) << "the stopped line never calls back";
    EXPECT_FALSE(writer->Typing());
}

// Hiding a number chart forgets the pop-ups that waited, but not a change made while it was hidden; its
// text shows every value at once.
TEST_F(WidgetMotion, HidingAChartForgetsWhatWaited) {
    eng::GameObject* o = Make(R"({"name": "Coins", "components": [{"type": "Text"},
        {"type": "UINumberChart", "output": {"ref": "Coins"}, "delay": 0.5, "timeCollisionDelay": 0.25}]})");
    ASSERT_TRUE(o);
    auto* chart = o->GetComponent<cq::UINumberChart>();
    chart->Change(10, 4);
    chart->Change(12, 2);
    chart->Change(12, 0);
    ASSERT_EQ(chart->Pending().size(), 2u) << "no pop-up for a change of 0";
    EXPECT_FLOAT_EQ(chart->Pending()[1].delay, 0.75f);
    Frames(2);
    o->SetActive(false);
    Frames(2);
    chart->Change(15, 3);
    EXPECT_EQ(o->GetComponent<eng::Text>()->text, "15");
    o->SetActive(true);
    Frames(1);
    ASSERT_EQ(chart->Pending().size(), 1u);
    EXPECT_EQ(chart->Pending()[0].value, 3);
}

}  // namespace
