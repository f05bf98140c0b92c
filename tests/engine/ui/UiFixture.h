// A scene with interface objects built from JSON, a pointer fed frame by frame at the fixed 1/30 s
// clock, and everything the interface keeps between tests reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSettings.h"

namespace cqtest {

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 30;

    void SetUp() override {
        eng::RegisterUiComponents();
        eng::SceneManager::SetActiveScene(eng::SceneManager::CreateScene("ui"));
        eng::RectTransform::SetScreenSize({540, 960});
        input.Clear();
    }
    void TearDown() override {
        eng::PointerRouter::SetWorldHandler(nullptr);
        eng::PointerRouter::Reset();
        eng::Engine::Shutdown();
        eng::UiSettings::SetScale(1);
        eng::UiSettings::SetReduceMotion(false);
        input.Clear();
    }

    // Builds `json` (one object) at the root of the scene; faults fail the test.
    eng::GameObject* Build(const std::string& json) {
        std::vector<std::string> errors;
        auto t = eng::Template::Parse(json, "test.json", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (!t) return nullptr;
        eng::GameObject* o = t->Instantiate();
        eng::Engine::Step(kStep);
        return o;
    }
    // The faults of building `json`.
    static std::vector<std::string> Faults(const std::string& json) {
        std::vector<std::string> errors;
        eng::Template::Parse(json, "test.json", errors);
        return errors;
    }

    // One frame: the events arrive, the engine updates and the pointers are routed.
    void Frame(std::vector<eng::InputEvent> events = {}) {
        for (auto& e : events) input.Push(e);
        input.BeginFrame(++frame);
        eng::Engine::Step(kStep);
        eng::PointerRouter::Route(input, kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Tap(eng::Vec2 at, int finger = 0) {
        Frame({eng::InputEvent::Down(finger, at)});
        Frame({eng::InputEvent::Up(finger, at)});
    }
    // A drag in `steps` moves of one frame each, then the release.
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps, int finger = 0) {
        Frame({eng::InputEvent::Down(finger, from)});
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(steps);
            Frame({eng::InputEvent::Move(finger, {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k})});
        }
        Frame({eng::InputEvent::Up(finger, to)});
    }

    // The frame loop's own input, which text fields read.
    eng::Input& input = eng::Input::Instance();
    int frame = 0;
};

// Records what a handler heard, in order ("down", "up", "click", "long", "begin", "drag", "end").
struct PointerLog : eng::PointerHandler {
    std::vector<std::string> heard;
    void OnPointerDown(const eng::PointerEventData&) override { heard.push_back("down"); }
    void OnPointerUp(const eng::PointerEventData&) override { heard.push_back("up"); }
    void OnPointerClick(const eng::PointerEventData&) override { heard.push_back("click"); }
    void OnLongPress(const eng::PointerEventData&) override { heard.push_back("long"); }
    void OnBeginDrag(const eng::PointerEventData&) override { heard.push_back("begin"); }
    void OnDrag(const eng::PointerEventData&) override {
        if (heard.empty() || heard.back() != "drag") heard.push_back("drag");
    }
    void OnEndDrag(const eng::PointerEventData&) override { heard.push_back("end"); }
};

}  // namespace cqtest
