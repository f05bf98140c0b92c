#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/Commands.h"
#include "app/GameSetup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlBackend.h"

namespace cqapp {
namespace {

struct PlayOptions {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
};

bool ParseOptions(const Args& args, PlayOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && i + 1 < args.size()) {
            char* end = nullptr;
            long n = std::strtol(args[++i].c_str(), &end, 10);
            if (!end || *end || n < 1 || n > 1000000) {
                error = "--frames takes a whole number from 1 to 1000000, not '" + args[i] + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot" && i + 1 < args.size()) {
            o.screenshot = args[++i];
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!o.headless && o.frames < 0 && !o.screenshot.empty()) o.frames = 1;
    if (o.headless && o.frames < 0) o.frames = 1;
    return true;
}

}  // namespace

int RunPlay(const Args& args) {
    PlayOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "cragmoor play: %s\n", error.c_str());
        return 2;
    }
    if (!options.headless && !eng::SdlBackend::DisplayAvailable(error)) {
        std::fprintf(stderr, "cragmoor play: %s; run 'cragmoor play --headless' to play without one\n", error.c_str());
        return 2;
    }

    RegisterComponents();
    std::vector<std::string> faults;
    if (!LoadScenes(ContentDir(), faults)) {
        for (auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
        std::fprintf(stderr, "cragmoor play: the game's data is broken (%zu fault%s)\n", faults.size(),
                     faults.size() == 1 ? "" : "s");
        return 2;
    }

    eng::SdlBackendOptions backendOptions;
    backendOptions.headless = options.headless;
    auto backend = eng::SdlBackend::Open(backendOptions, error);
    if (!backend) {
        std::fprintf(stderr, "cragmoor play: %s\n", error.c_str());
        return 2;
    }

    eng::SceneManager::LoadSceneAsync("startup", eng::LoadSceneMode::Single);
    eng::Input& input = eng::Input::Instance();
    // Headless runs step a fixed clock so that every run draws the same frames.
    const float fixedStep = 1.0f / 30.0f;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!backend->PollEvents(input)) break;
        auto start = Clock::now();
        float dt = fixedStep;
        if (!options.headless) dt = std::min(0.25f, std::chrono::duration<float>(start - last).count());
        last = start;
        input.BeginFrame(eng::Time::FrameCount() + 1);
        eng::Engine::BeginFrame(dt);
        eng::Engine::Draw(backend->BeginFrame());
        backend->EndFrame();
        eng::Engine::EndFrame();
        if (!options.headless && eng::Time::TargetFrameRate() > 0) {
            auto budget = std::chrono::duration<double>(1.0 / eng::Time::TargetFrameRate());
            auto used = Clock::now() - start;
            if (used < budget) std::this_thread::sleep_for(budget - used);
        }
    }

    int status = 0;
    if (!options.screenshot.empty() && !backend->SavePng(options.screenshot, error)) {
        std::fprintf(stderr, "cragmoor play: %s\n", error.c_str());
        status = 1;
    }
    eng::Engine::Shutdown();
    return status;
}

}  // namespace cqapp
