// The looks of the widgets, drawn by the software renderer and compared with a committed picture:
// a pressed and a disabled button beside a plain one, toggles, a slider, a gauge, a faded group, a
// badge lifted above its later sibling, a clipped list with its scroll hint, and a cut text.
#include <gtest/gtest.h>

#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "UiFixture.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Button.h"

namespace {

using eng::InputEvent;

const char* kSampler = R"({"name": "Sampler", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#13161d"}],
 "children": [
  {"name": "Plain", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [16, 24], "size": [160, 56]},
    {"type": "Image", "color": "#f2a93b", "radius": 12}, {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Play", "fontSize": 20, "color": "#2b2118", "alignment": "center", "verticalAlignment": "middle"}]}]},
  {"name": "Pressed", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [190, 24], "size": [160, 56]},
    {"type": "Image", "color": "#f2a93b", "radius": 12}, {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Pressed", "fontSize": 20, "color": "#2b2118", "alignment": "center", "verticalAlignment": "middle"}]}]},
  {"name": "Disabled", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [364, 24], "size": [160, 56]},
    {"type": "Image", "color": "#f2a93b", "radius": 12}, {"type": "Button", "interactable": false}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Locked", "fontSize": 20, "color": "#2b2118", "alignment": "center", "verticalAlignment": "middle"}]}]},
  {"name": "On", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [16, 100], "size": [48, 48]},
    {"type": "Image", "color": "#2e3442", "radius": 8}, {"type": "Toggle", "isOn": true, "graphic": {"ref": "Sampler/On/Check"}}],
   "children": [{"name": "Check", "components": [{"type": "RectTransform", "offsetMin": [10, 10], "offsetMax": [-10, -10]}, {"type": "Image", "color": "#5dbb63", "radius": 4}]}]},
  {"name": "Off", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [80, 100], "size": [48, 48]},
    {"type": "Image", "color": "#2e3442", "radius": 8}, {"type": "Toggle", "graphic": {"ref": "Sampler/Off/Check"}}],
   "children": [{"name": "Check", "components": [{"type": "RectTransform", "offsetMin": [10, 10], "offsetMax": [-10, -10]}, {"type": "Image", "color": "#5dbb63", "radius": 4}]}]},
  {"name": "Slider", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [160, 112], "size": [360, 24]},
    {"type": "Image", "color": "#2e3442", "radius": 12}, {"type": "Slider", "value": 0.3, "fillRect": {"ref": "Sampler/Slider/Fill"}, "handleRect": {"ref": "Sampler/Slider/Handle"}}],
   "children": [
    {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#4e8fd6", "radius": 12}]},
    {"name": "Handle", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "size": [32, 32]}, {"type": "Image", "color": "#f3ebdd", "radius": 16}]}]},
  {"name": "Gauge", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [16, 172], "offsetMax": [-16, 196]},
    {"type": "Image", "color": "#232834", "radius": 6}],
   "children": [{"name": "Light", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#f2a93b", "radius": 6, "fillAmount": 0.6}]}]},
  {"name": "Faded", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [16, 216], "size": [240, 64]},
    {"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image", "color": "#e9ddc3", "radius": 12}],
   "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Half faded \u91d1\u5e01", "fontSize": 20, "color": "#2b2118", "alignment": "center", "verticalAlignment": "middle"}]}]},
  {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [430, 204], "size": [36, 36], "sortingOrder": 1},
    {"type": "Image", "color": "#d9483b", "radius": 18}],
   "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "3", "fontSize": 20, "alignment": "center", "verticalAlignment": "middle"}]}]},
  {"name": "Card", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [284, 216], "size": [160, 64]},
    {"type": "Image", "color": "#2e3442", "radius": 12}]},
  {"name": "List", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [16, 300], "offsetMax": [-16, 560]},
    {"type": "Image", "color": "#232834", "radius": 12}, {"type": "ScrollView", "content": {"ref": "Sampler/List/Content"}}],
   "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0]},
      {"type": "VerticalLayoutGroup", "padding": [8, 8, 8, 8], "spacing": 8, "fitContent": true}], "children": [
     {"name": "A", "components": [{"type": "RectTransform", "size": [0, 72]}, {"type": "Image", "color": "#2e3442", "radius": 10}],
      "children": [{"name": "T", "components": [{"type": "RectTransform", "offsetMin": [12, 0], "offsetMax": [-12, 0]}, {"type": "Text", "text": "Rusty lantern <color=#f2a93b>+3</color>", "fontSize": 20, "verticalAlignment": "middle"}]}]},
     {"name": "B", "components": [{"type": "RectTransform", "size": [0, 72]}, {"type": "Image", "color": "#2e3442", "radius": 10}],
      "children": [{"name": "T", "components": [{"type": "RectTransform", "offsetMin": [12, 0], "offsetMax": [-12, 0]}, {"type": "Text", "text": "\u706b\u628a\u7184\u706d\u4e86 \ud83d\udd25", "fontSize": 20, "verticalAlignment": "middle"}]}]},
     {"name": "C", "components": [{"type": "RectTransform", "size": [0, 72]}, {"type": "Image", "color": "#2e3442", "radius": 10}]},
     {"name": "D", "components": [{"type": "RectTransform", "size": [0, 72]}, {"type": "Image", "color": "#2e3442", "radius": 10}]}]}]},
  {"name": "Cut", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [16, 580], "offsetMax": [-16, 612]},
    {"type": "Text", "text": "A very long description of a room that cannot fit in two short lines however small it gets, so it ends cut", "fontSize": 20, "color": "#a9a293"}]}
 ]})";

// Adds nothing to the shared fixture; it exists because TEST_F names the suite after its fixture
// class.
struct WidgetPicture : cqtest::UiFixture {};

// The order matters: the scene is built and the press routed before drawing, and the frame is
// ended before it is saved. The ASSERT checks stop the test at the first step that fails, so a
// broken setup is reported as itself and not as a picture that differs.
TEST_F(WidgetPicture, TheSamplerMatchesItsReference) {
    std::string error;
    eng::SdlBackendOptions options;
    // No window is opened, so the test can run on a machine without a display.
    options.headless = true;
    // The backend is local to the test body, so it is gone before TearDown shuts the engine down.
    auto backend = eng::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    eng::GameObject* sampler = Build(kSampler);
    // Build returns null when the JSON can't be parsed, and the lines below use the pointer.
    ASSERT_NE(sampler, nullptr);
    // (270, 52) is the exact centre of that button: 190 + 160 / 2 across and 24 + 56 / 2 down. No
    // release follows, so the button is still held when the scene is drawn. Moving the button in
    // the JSON means moving this point with it.
    Frame({InputEvent::Down(0, {270, 52})});  // holds the middle button down
    // Checked before drawing, so that a press which missed is told apart from a change in how a
    // pressed button looks.
    ASSERT_TRUE(sampler->FindChild("Pressed")->GetComponent<eng::Button>()->IsPressed());
    // Draws directly after the press, with no further engine step, so nothing gets time to move on
    // between the press and the picture.
    eng::Engine::Draw(backend->BeginFrame());
    backend->EndFrame();

    // The new picture goes to the build folder, so a run never writes over the committed
    // reference, and it stays there to be looked at after a mismatch.
    std::filesystem::path shot = std::filesystem::path(CQ_BINARY_DIR) / "test-output" / "widgets.png";
    // Creates every missing parent folder and accepts ones that already exist, so repeated runs
    // work.
    std::filesystem::create_directories(shot.parent_path());
    ASSERT_TRUE(backend->SavePng(shot.string(), error)) << error;
    // A wanted change to the sampler or to a widget's look needs a new reference picture in the
    // source tree, or this check will keep comparing against the old look.
    EXPECT_TRUE(cqtest::MatchesReference(shot, cqtest::SourceDir() / "tests/engine/ui/reference/widgets.png"));
}

}  // namespace
