#include "app/PlayLoop.h"

#include <algorithm>
#include <cstdio>

#include "app/ScriptSession.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Pointer.h"

namespace cqapp {
namespace {

constexpr float kFixedStep = 1.0f / 30.0f;
// A window that was dragged or a machine that slept must not make the game leap ahead.
constexpr float kLongestStep = 0.25f;

}  // namespace

PlayLoop::PlayLoop(eng::Backend& backend, PlayLoopOptions options)
    : _backend(backend), _options(std::move(options)), _last(Clock::now()), _frameStart(_last) {
    if (_options.fixedClock) {
        _wallStart = eng::Clock::NowMilliseconds();
        eng::Clock::Fix(_wallStart);
    }
}

PlayLoop::Status PlayLoop::Fail(std::string error) {
    _error = std::move(error);
    return Status::Failed;
}

PlayLoop::Status PlayLoop::Frame() {
    eng::Input& input = eng::Input::Instance();
    if (!_backend.PollEvents(input)) return Status::Finished;
    _frameStart = Clock::now();
    float dt = kFixedStep;
    if (!_options.fixedClock) dt = std::min(kLongestStep, std::chrono::duration<float>(_frameStart - _last).count());
    _last = _frameStart;

    ScriptSession* script = _options.script;
    if (script) {
        auto state = script->BeforeFrame(input, _backend.Size());
        if (state == ScriptSession::State::Failed) return Fail(script->Error());
        if (state == ScriptSession::State::Done) return Status::Finished;
    }

    // Whole milliseconds from the loop's start, so steps of a third of 100 ms never add up a drift.
    if (_options.fixedClock) eng::Clock::Fix(_wallStart + static_cast<std::int64_t>(_frames + 1) * 1000 / 30);
    input.BeginFrame(eng::Time::FrameCount() + 1);
    eng::Engine::BeginFrame(dt);
    eng::PointerRouter::Route(input, dt);
    eng::Engine::Draw(_backend.BeginFrame());
    // Pictures are taken of the frame as drawn, before it is shown: a shown window frame is gone.
    const bool last = _options.frames > 0 && _frames + 1 >= _options.frames;
    std::string shot = script ? script->ShotPath() : std::string();
    std::string error;
    if (!shot.empty() && !_backend.SavePng(shot, error)) script->Fail(error);
    bool saved = !last || _options.screenshot.empty() || _backend.SavePng(_options.screenshot, error);
    _backend.EndFrame();
    eng::Engine::EndFrame();
    ++_frames;
    if (_options.timings) NoteTimings();

    if (!saved) return Fail(error);
    // The player left through the quit dialog.
    if (eng::Engine::QuitRequested()) return Status::Finished;
    if (script) {
        auto state = script->AfterFrame();
        if (state == ScriptSession::State::Failed) return Fail(script->Error());
        if (state == ScriptSession::State::Done) return Status::Finished;
    }
    return last ? Status::Finished : Status::Running;
}

double PlayLoop::SecondsToNextFrame() const {
    if (_options.fixedClock || eng::Time::TargetFrameRate() <= 0) return 0;
    auto due = _frameStart + std::chrono::duration<double>(1.0 / eng::Time::TargetFrameRate());
    return std::max(0.0, std::chrono::duration<double>(due - Clock::now()).count());
}

void PlayLoop::NoteTimings() {
    auto since = [this] { return std::chrono::duration<double, std::milli>(Clock::now() - _options.start).count(); };
    if (!_firstFrameNoted) {
        _firstFrameNoted = true;
        std::printf("timings: start to first drawn frame %.1f ms\n", since());
        std::fflush(stdout);
    }
    // The title takes taps once the start-up scene has made way for it.
    if (!_titleNoted && eng::SceneManager::GetSceneByName("title") && !eng::SceneManager::GetSceneByName("startup")) {
        _titleNoted = true;
        std::printf("timings: start to interactive title %.1f ms\n", since());
        std::fflush(stdout);
    }
}

}  // namespace cqapp
