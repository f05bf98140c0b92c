// The cost of interface motion per frame: a hundred animators each tweening alpha, scale and colour in a
// loop (what a busy screen of blinking buffs and pulsing buttons asks), and ten reward bursts of 24
// particles updated and drawn onto a recording canvas (no pixels, so only the bursts' own work counts).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiFields.h"

namespace {

std::shared_ptr<const eng::Template> Build(const std::string& children) {
    eng::RegisterUiComponents();
    eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("bench"));
    std::vector<std::string> errors;
    auto t = eng::Template::Parse(R"({"name": "Screen", "children": [)" + children + "]}", "bench.json", errors);
    if (!t) throw std::runtime_error(errors.front());
    t->Instantiate();
    return t;
}

void BM_AnimatorsFrame(benchmark::State& state) {
    std::string children;
    for (int i = 0; i < 100; ++i)
        children += (i ? ", " : "") + std::string(R"({"name": "Buff)") + std::to_string(i) +
                    R"(", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "Image"},
            {"type": "Animator", "initial": "blink", "states": {"blink": {"duration": 0.8, "loop": true, "curve": "easeInOut",
              "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0.3], [1, 1]]}, {"property": "scale", "from": 1, "to": 1.1},
                         {"property": "color", "from": "#ffffff", "to": "#ffcc33"}]}}}]})";
    auto keep = Build(children);
    for (auto _ : state) eng::Engine::Step(1.0f / 30);
    state.SetItemsProcessed(state.iterations() * 100);
    eng::Engine::Shutdown();
}
BENCHMARK(BM_AnimatorsFrame);

void BM_ParticleBurstsFrame(benchmark::State& state) {
    std::string children;
    for (int i = 0; i < 10; ++i)
        children += (i ? ", " : "") + std::string(R"({"name": "Reward)") + std::to_string(i) +
                    R"(", "components": [{"type": "RectTransform", "size": [20, 20]}, {"type": "ParticleBurst", "count": 24,
              "colors": ["#ffd34d", "#ff9f1c"], "lifetime": [0.6, 0.9], "speed": [150, 300], "gravity": 700, "endScale": 0.4}]})";
    auto keep = Build(children);
    std::vector<eng::ParticleBurst*> bursts;
    for (auto& child : eng::GameObject::Find("Screen")->Children()) bursts.push_back(child->GetComponent<eng::ParticleBurst>());
    eng::RecordingCanvas canvas({540, 960});
    eng::CosmeticRandom::Seed(1);
    for (auto _ : state) {
        // A fresh burst whenever the last one has died, so every frame draws a full set.
        for (auto* b : bursts)
            if (b->Alive() == 0) b->Emit();
        eng::Engine::Step(1.0f / 30);
        canvas.BeginFrame();
        eng::Engine::Draw(canvas);
        canvas.EndFrame();
        benchmark::DoNotOptimize(canvas.Ops().size());
    }
    eng::Engine::Shutdown();
}
BENCHMARK(BM_ParticleBurstsFrame);

}  // namespace

BENCHMARK_MAIN();
