// Toggles, sliders and text fields driven by real pointer and text events.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using eng::InputEvent;

// Touches and typed text go through the fixture's frames into widgets built from JSON, and the
// tests read back both the widget's state and what it announced. This component sits on the same
// object as the widget and collects the argument of each "Changed" message the JSON wires up. Its
// list is static, so tests can read it without finding the component, and it must be emptied
// before each test.
struct Heard final : eng::Component {
    static inline std::vector<std::string> got;
    bool AcceptsMessage(std::string_view m) const override { return m == "Changed"; }
    void HandleMessage(std::string_view, std::string_view a) override { got.emplace_back(a); }
};

struct Widgets : cqtest::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // Registered before any Build, since the templates name this component by the string
        // "Heard".
        eng::ComponentRegistry::Register<Heard>("Heard");
        Heard::got.clear();
    }
};

// Taps go on to off and back to on; the repeated SetIsOn and the tap while not interactable add
// nothing. The listener and the wired message must both report the same two changes.
TEST_F(Widgets, ATogglesFlipsOnEachTapAndShowsItsGraphic) {
    eng::GameObject* t = Build(R"({"name": "T", "components": [{"type": "RectTransform"}, {"type": "Heard"},
        {"type": "Toggle", "isOn": true, "graphic": {"ref": "T/Check"}, "onValueChanged": [{"message": "Changed"}]}],
        "children": [{"name": "Check", "components": [{"type": "RectTransform"}]}]})");
    auto* toggle = t->GetComponent<eng::Toggle>();
    eng::GameObject* check = t->FindChild("Check");
    EXPECT_TRUE(check->ActiveSelf());
    std::vector<bool> values;
    toggle->AddListener([&](bool on) { values.push_back(on); });
    Tap({100, 100});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->ActiveSelf());
    Tap({100, 100});
    toggle->SetIsOn(true);  // no change: nobody hears it
    toggle->interactable = false;
    Tap({100, 100});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_EQ(Heard::got, (std::vector<std::string>{"false", "true"}));
}

TEST_F(Widgets, ASliderFollowsTheFingerWithinItsRange) {
    // 100..400 across the screen's top; the fill grows with the value.
    eng::GameObject* s = Build(R"({"name": "S", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 0], "size": [300, 40]},
        {"type": "Heard"},
        {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "wholeNumbers": true, "fillRect": {"ref": "S/Fill"},
         "onValueChanged": [{"message": "Changed"}]}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]})");
    auto* slider = s->GetComponent<eng::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    Frame({InputEvent::Down(0, {160, 20})});  // a fifth of the way
    // (160 - 100) / 300 is 0.2 of the range 0 to 10, so 2. The value changes on the press, without
    // waiting for a move or release.
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    // The finger is now outside the slider's rectangle, yet the slider it pressed keeps following
    // it.
    Frame({InputEvent::Move(0, {500, 20})});  // past the end: held at the maximum
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    Frame({InputEvent::Move(0, {265, 25})});
    Frame({InputEvent::Up(0, {265, 25})});
    // (265 - 100) / 300 x 10 = 5.5, made whole because wholeNumbers is set.
    EXPECT_FLOAT_EQ(slider->Value(), 6);  // 5.5 rounds up
    EXPECT_FLOAT_EQ(s->FindChild("Fill")->GetComponent<eng::RectTransform>()->anchorMax.x, 0.6f);
    // The starting 5 isn't announced, nor is the release, which changes nothing.
    EXPECT_EQ(Heard::got, (std::vector<std::string>{"2", "10", "6"}));

    // Parsing alone reports the reversed range; no object is created.
    auto faults = Faults(R"({"name": "S", "components": [{"type": "Slider", "minValue": 2, "maxValue": 1}]})");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("component Slider: field maxValue: is below minValue"), std::string::npos) << faults[0];
}

TEST_F(Widgets, AnInputFieldTakesTypedTextWhileFocused) {
    eng::GameObject* f = Build(R"({"name": "F", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [300, 48]},
        {"type": "Heard"},
        {"type": "InputField", "characterLimit": 6, "onEndEdit": [{"message": "Changed"}]}]})");
    auto* field = f->GetComponent<eng::InputField>();
    // Nothing has focus yet, so the text is dropped and doesn't turn up after the later tap.
    Frame({InputEvent::Typed("ignored")});
    EXPECT_EQ(field->Text(), "");
    Tap({50, 20});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(input.TextInputActive());
    Frame({InputEvent::Typed("gold "), InputEvent::Typed("\xE9\x87\x91\xE5\xB8\x81")});  // 金币
    EXPECT_EQ(field->Text(), "gold \xE9\x87\x91");  // six code points at most
    // Each backspace removes a whole character: first the three-byte one, then the space, leaving
    // "gold". The tab is dropped, so x and y bring it to exactly six.
    Frame({InputEvent::Typed("\b"), InputEvent::Typed("\b"), InputEvent::Typed("x\ty")});
    EXPECT_EQ(field->Text(), "goldxy");
    Frame({InputEvent::Typed("\r")});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(input.TextInputActive());
    // Sent once, at the end of the entry, with the final text.
    EXPECT_EQ(Heard::got, (std::vector<std::string>{"goldxy"}));

    // A press elsewhere ends the entry too.
    Tap({50, 20});
    // Outside the 300x48 field; the press alone takes the focus away, before any release.
    Frame({InputEvent::Down(0, {400, 400})});
    EXPECT_FALSE(field->IsFocused());
}

}  // namespace
