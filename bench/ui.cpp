// The cost of a frame of interface: a panel of about sixty widgets (images, buttons, texts in Latin and
// Chinese, a scrolling list laid out by a layout group) laid out and drawn through the SDL software
// renderer at 540x960. "changed" moves the panel a pixel every frame, so everything is placed and drawn
// again; "still" is a frame in which nothing changed (placements cached, the canvas draws nothing new).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/UiFields.h"

namespace {

// Builds the JSON of one list entry by splicing the index into raw string pieces: it goes into the
// object's name and both texts. Row 3 is "Row3", takes the odd branch and ends its detail text in
// "x3"; row 4 takes the even one.
std::string Row(int i) {
    // 金币 and 火把熄灭了 in turn, so both scripts are set on every frame.
    const char* chinese = i % 2 ? "\xE9\x87\x91\xE5\xB8\x81 x" : "\xE7\x81\xAB\xE6\x8A\x8A\xE7\x86\x84\xE7\x81\xAD\xE4\xBA\x86 ";
    std::string n = std::to_string(i);
    return R"({"name": "Row)" + n + R"(", "components": [{"type": "RectTransform", "size": [0, 64]},
        {"type": "Image", "color": "#2e3442", "radius": 12}], "children": [
      {"name": "Name", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.6, 0.5], "offsetMin": [16, 4], "offsetMax": [0, 0]},
        {"type": "Text", "text": "Rusty lantern <color=#f2a93b>+)" + n + R"(</color>", "fontSize": 20, "color": "#f3ebdd", "verticalAlignment": "middle"}]},
      {"name": "Detail", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0.6, 1], "offsetMin": [16, 0], "offsetMax": [0, -4]},
        {"type": "Text", "text": ")" + std::string(chinese) + n + R"(", "fontSize": 16, "color": "#a9a293", "verticalAlignment": "middle"}]},
      {"name": "Use", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "size": [120, 48], "anchoredPosition": [-76, 0]},
        {"type": "Image", "color": "#f2a93b", "radius": 12}, {"type": "Button"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"},
          {"type": "Text", "text": "Use", "fontSize": 20, "color": "#2b2118", "alignment": "center", "verticalAlignment": "middle"}]}]}]})";
}

std::string Panel() {
    std::string rows;
    // The comma goes before every row but the first, since JSON allows none after the last. Twelve
    // rows of 64 with gaps of 8 make 12 * 64 + 11 * 8 = 856 of content height.
    for (int i = 0; i < 12; ++i) rows += (i ? ", " : "") + Row(i);
    // The ScrollView finds its content by the path "Panel/List/Content", so renaming any of those
    // three objects means changing the ref as well. The Chinese words sit in ordinary literals
    // between the raw ones, because a raw string would keep the \x escapes as plain text.
    return R"({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Image", "color": "#13161d"}],
      "children": [
        {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "offsetMin": [16, 24], "offsetMax": [-16, 72]},
          {"type": "Text", "text": "Inventory )" "\xE8\x83\x8C\xE5\x8C\x85" R"(", "fontSize": 28, "color": "#f3ebdd", "alignment": "center", "verticalAlignment": "middle"}]},
        {"name": "List", "components": [{"type": "RectTransform", "offsetMin": [16, 88], "offsetMax": [-16, -96]},
          {"type": "ScrollView", "content": {"ref": "Panel/List/Content"}}], "children": [
          {"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0, 0]},
            {"type": "VerticalLayoutGroup", "spacing": 8, "fitContent": true}], "children": [)" + rows + R"(]}]},
        {"name": "Close", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "size": [200, 56], "anchoredPosition": [0, -52]},
          {"type": "Image", "color": "#232834", "radius": 12}, {"type": "Button"}], "children": [
          {"name": "Label", "components": [{"type": "RectTransform"},
            {"type": "Text", "text": "Close )" "\xE5\x85\xB3\xE9\x97\xAD" R"(", "fontSize": 20, "alignment": "center", "verticalAlignment": "middle"}]}]}]})";
}

// Owns the backend and the scene for one benchmark run. A start that fails leaves panel null and
// the reason in error, so the caller tests panel before it asks for a frame.
struct World {
    std::unique_ptr<eng::SdlBackend> backend;
    eng::GameObject* panel = nullptr;
    int widgets = 0;
    std::string error;

    World() {
        eng::SdlBackendOptions options;
        options.headless = true;
        backend = eng::SdlBackend::Open(options, error);
        if (!backend) {
            error = "no headless SDL backend: " + error;
            return;
        }
        // The component types are registered before the template that names them is parsed, and
        // the scene is active before the panel is instantiated.
        eng::RegisterUiComponents();
        eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("bench"));
        std::vector<std::string> errors;
        auto t = eng::Template::Parse(Panel(), "bench.json", errors);
        if (!t) {
            error = errors.empty() ? "the panel did not build" : errors.front();
            return;
        }
        panel = t->Instantiate();
        std::vector<eng::Component*> all;
        panel->GetComponentsInChildren(all);
        // Counts components, not objects: the JSON lists 11 for each of the 12 rows and 14 around
        // them, 146 in all on 66 objects.
        widgets = static_cast<int>(all.size());
        // One frame is drawn here, so the first layout and drawing of the panel fall outside the
        // timed loop.
        Frame();
    }
    // Runs after a failed start too, when backend may be null, which reset accepts. The engine is
    // shut down while the backend still exists; the other order would take the backend away from
    // under it.
    ~World() {
        eng::Engine::Shutdown();
        backend.reset();
    }
    // One whole frame with a fixed step of a thirtieth of a second, so the simulated time does not
    // depend on how fast the machine runs. Drawing goes between the backend's begin and end, since
    // it needs the target that the begin returns.
    void Frame() {
        eng::Engine::BeginFrame(1.0f / 30);
        eng::Engine::Draw(backend->BeginFrame());
        backend->EndFrame();
        eng::Engine::EndFrame();
    }
};

void BM_PanelFrame(benchmark::State& state) {
    const bool changed = state.range(0) != 0;
    World world;
    if (!world.panel) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, 0, so the position differs from the last frame each time, yet the
        // panel never drifts away from its place.
        if (changed) world.panel->localPosition.x = static_cast<float>(++i % 2);
        world.Frame();
    }
    state.counters["components"] = world.widgets;
}
// Registers two runs, shown as changed:1 and changed:0; the argument arrives as state.range(0).
BENCHMARK(BM_PanelFrame)->Arg(1)->Arg(0)->ArgName("changed")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
