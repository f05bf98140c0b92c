/*
 * Plays the game from the command line. The arguments become a PlayOptions, which is checked as a
 * whole before anything is opened; then the optional script, the scenes, the clock, the interface
 * settings and the backend are set up, and a PlayLoop is stepped until it finishes or something
 * fails. A headless or scripted session runs on the fixed clock, which also changes what happens
 * between two frames. The clock has to be set before the PlayLoop is built, since on the fixed
 * clock its constructor takes the current time as its starting point.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Commands.h"
#include "app/GameSetup.h"
#include "app/PlayLoop.h"
#include "app/RunStart.h"
#include "app/ScriptSession.h"
#include "engine/archive/Transfer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DesktopOpener.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/UiPreferences.h"
#include "engine/ui/UiSettings.h"
#include "game/assets/AssetBundleLoader.h"
#include "game/frame/DevFeatures.h"
#include "game/frame/GameManager.h"
#include "game/localization/L10n.h"
#include "game/services/GeneralSharing.h"

namespace cqapp {
namespace {

// The ranges and languages are written out by hand here and in the messages of ParseOptions, while
// the tests ask UiPreferences and L10n, so a change there needs these texts changed too.
constexpr const char* kUsage =
    "usage: cragmoor play [--headless] [--frames N] [--screenshot FILE.png] [--script FILE.json --shots DIR]\n"
    "                     [--lang en|chs|cht|de|fr] [--ui-scale 85..130] [--clock-offset SECONDS | --clock-at \"YYYY-MM-DD HH:MM:SS\"]\n"
    "                     [--timings] [--dev]\n"
    "                     [--run [--world KEY] [--floor N] [--seed N] | --home]\n";

// The defaults stand for "not given": frames -1 and uiScale 0 lie outside the accepted ranges. The
// clock time has its own flag instead of such a value.
struct PlayOptions {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string script;
    std::string shots;
    std::string language;
    int uiScale = 0;
    long clockOffset = 0;
    std::int64_t clockAt = 0;
    bool hasClockAt = false;
    bool timings = false;
    bool dev = false;
    bool run = false;
    bool home = false;
    RunRequest request;
};

// Accepts the text only if strtol reads it to its end, so "12" passes and "12x" or an empty text
// does not. value is written even when the result is false.
bool WholeNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end && !*end && value >= low && value <= high;
}

// Reads the arguments from left to right, a repeated option overwriting the earlier one, then
// checks the combinations after the loop so that their order on the command line does not matter.
// On false, error holds the reason and o may be partly filled.
bool ParseOptions(const Args& args, PlayOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--timings") {
            o.timings = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--run") {
            o.run = true;
        } else if (a == "--home") {
            o.home = true;
        } else if (a == "--world" && hasValue) {
            o.request.world = args[++i];
        } else if (a == "--floor" && hasValue) {
            // The index moves on to the value here, so args[i] in the message below is the value
            // and no longer the option.
            if (!WholeNumber(args[++i], 0, 1000, n)) {
                error = "--floor takes a whole number from 0 to 1000, not '" + args[i] + "'";
                return false;
            }
            o.request.floor = static_cast<int>(n);
        } else if (a == "--seed" && hasValue) {
            if (!WholeNumber(args[++i], 0, 2147483647, n)) {
                error = "--seed takes a whole number from 0 to 2147483647, not '" + args[i] + "'";
                return false;
            }
            o.request.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--frames" && hasValue) {
            if (!WholeNumber(args[++i], 1, 1000000, n)) {
                error = "--frames takes a whole number from 1 to 1000000, not '" + args[i] + "'";
                return false;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot" && hasValue) {
            o.screenshot = args[++i];
        } else if (a == "--script" && hasValue) {
            o.script = args[++i];
        } else if (a == "--shots" && hasValue) {
            o.shots = args[++i];
        } else if (a == "--lang" && hasValue) {
            o.language = args[++i];
            if (!cq::L10n::IsLanguage(o.language)) {
                error = "--lang takes en, chs, cht, de or fr, not '" + o.language + "'";
                return false;
            }
        } else if (a == "--ui-scale" && hasValue) {
            if (!WholeNumber(args[++i], eng::UiPreferences::kMinScalePercent, eng::UiPreferences::kMaxScalePercent, n)) {
                error = "--ui-scale takes a percentage from 85 to 130, not '" + args[i] + "'";
                return false;
            }
            o.uiScale = static_cast<int>(n);
        } else if (a == "--clock-offset" && hasValue) {
            if (!ClockOffset(args[++i], o.clockOffset, error)) return false;
        } else if (a == "--clock-at" && hasValue) {
            if (!ClockAt(args[++i], o.clockAt, error)) return false;
            o.hasClockAt = true;
        } else {
            // An option that needs a value but stands last fails its hasValue test and ends up
            // here: a final "--floor" gives "--floor needs a value", while a stray "floor" is an
            // unknown option.
            error = hasValue || a.rfind("--", 0) != 0 ? "unknown option '" + a + "'" : a + " needs a value";
            return false;
        }
    }
    if (o.hasClockAt && o.clockOffset != 0) {
        error = "--clock-at and --clock-offset exclude each other";
        return false;
    }
    if (o.home && o.run) {
        error = "--home and --run exclude each other";
        return false;
    }
    if (!o.run && (!o.request.world.empty() || o.request.floor > 0 || o.request.seed)) {
        error = "--world, --floor and --seed go with --run";
        return false;
    }
    if (!o.shots.empty() && o.script.empty()) {
        error = "--shots goes with --script";
        return false;
    }
    if (!o.script.empty() && (o.frames > 0 || !o.screenshot.empty())) {
        error = "a script says itself how long it runs and what it shoots: no --frames or --screenshot with --script";
        return false;
    }
    // Without --frames, a headless run or a windowed screenshot gets one frame; a plain window
    // keeps -1 and runs until it is closed or the game quits. A script also keeps -1, so the
    // loop's frame limit never cuts it short.
    if (o.script.empty()) {
        if (!o.headless && o.frames < 0 && !o.screenshot.empty()) o.frames = 1;
        if (o.headless && o.frames < 0) o.frames = 1;
    }
    return true;
}

// When the program started: the time spent before main runs on the processor (loading and linking the
// libraries), so the processor time used so far is taken as wall time before now.
std::chrono::steady_clock::time_point ProcessStart() {
    timespec cpu{};
    auto now = std::chrono::steady_clock::now();
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) != 0) return now;
    // With 0 s and 40,000,000 ns of processor time used, the start is put 40 ms before now.
    return now - std::chrono::seconds(cpu.tv_sec) - std::chrono::nanoseconds(cpu.tv_nsec);
}

bool HasShots(const Script& script) {
    for (const auto& step : script.steps)
        if (step.kind == ScriptStep::Kind::Shot) return true;
    return false;
}

}  // namespace

// Returns 2 when the options, script, game data, backend or requested run start fail, 1 when
// archives or a frame fail once the loop is running, and 0 otherwise, also when the player closes
// the window.
int RunPlay(const Args& args) {
    // Taken first, because processor time stands in for wall time only until the program begins to
    // wait on something.
    const auto start = ProcessStart();
    PlayOptions options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "cragmoor play: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::optional<Script> script;
    if (!options.script.empty()) {
        script = Script::Load(options.script, error);
        if (!script) {
            std::fprintf(stderr, "cragmoor play: %s\n", error.c_str());
            return 2;
        }
        // Checked before the game is set up, so a script does not play up to its first shot with
        // nowhere to put it.
        if (HasShots(*script) && options.shots.empty()) {
            std::fprintf(stderr, "cragmoor play: %s takes shots: give --shots DIR\n%s", options.script.c_str(), kUsage);
            return 2;
        }
        std::error_code ec;
        // create_directories also returns false when the folder is already there; only a set ec
        // tells a real failure from that.
        if (!options.shots.empty() && !std::filesystem::create_directories(options.shots, ec) && ec) {
            std::fprintf(stderr, "cragmoor play: %s: cannot make the shots folder (%s)\n", options.shots.c_str(),
                         ec.message().c_str());
            return 2;
        }
    }

    RegisterComponents();
    ConnectInterface();
    // Covers the early returns below. After a normal end it runs once more, following the explicit
    // call near the bottom, so DisconnectInterface must bear being called twice.
    struct Disconnect {
        ~Disconnect() { DisconnectInterface(); }
    } disconnect;
    std::vector<std::string> faults;
    if (!LoadScenes(ContentDir(), faults)) {
        for (auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
        std::fprintf(stderr, "cragmoor play: the game's data is broken (%zu fault%s)\n", faults.size(),
                     faults.size() == 1 ? "" : "s");
        return 2;
    }
    // A copy of the name, so it stays valid after the script is moved into the session.
    const std::string firstScene = script ? script->scene : "startup";
    if (!eng::SceneManager::HasScene(firstScene)) {
        std::fprintf(stderr, "cragmoor play: %s: scene: no scene named %s\n", options.script.c_str(), firstScene.c_str());
        return 2;
    }

    // Seconds to milliseconds, so 90 becomes 90000; the LL makes the product 64 bits wide even
    // where long has 32.
    eng::Clock::SetOffset(options.clockOffset * 1000LL);
    // A stepped session holds the clock there and moves it with its frames; a window starts there and runs.
    const bool fixedClock = options.headless || !options.script.empty();
    if (options.hasClockAt && fixedClock) eng::Clock::Fix(options.clockAt);
    // The offset is the distance from the present time to the wanted one: at 2,000,000 ms, a
    // target of 5,000,000 gives 3,000,000. ParseOptions has ruled out a nonzero --clock-offset
    // beside --clock-at, so no other shift is in the reading.
    if (options.hasClockAt && !fixedClock) eng::Clock::SetOffset(options.clockAt - eng::Clock::NowMilliseconds());
    cq::GameManager::SetRepeatableStart(fixedClock);
    if (options.dev) cq::SetDevFeatures(true);
    // The stored interface settings, and this session's scale over them (not stored).
    eng::UiPreferences::Apply();
    // Must follow Apply, or the stored settings would replace it. A percentage of 110 becomes a
    // factor of 1.1.
    if (options.uiScale > 0) eng::UiSettings::SetScale(options.uiScale / 100.0f);
    // Chosen before the game's set-up, which then keeps it over the stored one (and loads its table once
    // the archives are read).
    if (!options.language.empty()) cq::L10n::Table().SetLanguage(options.language);

    // Archives that cannot be had leave the game without its data: say which and stop.
    std::string loadingFailure;
    // The handler only notes the reason; the main loop looks at it after each frame and stops
    // there.
    cq::AssetBundleLoader::SetFailureHandler([&loadingFailure](const std::string& reason) { loadingFailure = reason; });

    eng::SdlBackendOptions backendOptions;
    backendOptions.headless = options.headless;
    // Chosen before the backend is opened, so that a headless run does not need a sound device.
    if (options.headless) eng::AudioDevice::UseSilentDriver();
    auto backend = eng::SdlBackend::Open(backendOptions, error);
    if (!backend) {
        std::fprintf(stderr, "cragmoor play: %s%s\n", error.c_str(),
                     options.headless ? "" : "; run 'cragmoor play --headless' to play without a display");
        return 2;
    }

    // Shares are drawn from the frame on screen; with a window their folder is shown to the player.
    cq::GeneralSharing::SetFrameCapture([&backend](const std::string& path, std::string& why) { return backend->SavePng(path, why); });
    cq::GeneralSharing::SetClipboard([&backend](const std::string& text) {
        std::string why;
        if (!backend->SetClipboardText(text, why)) std::fprintf(stderr, "cragmoor play: the clipboard: %s\n", why.c_str());
    });
    // Links (the store page, the help mail) go to the desktop's opener when there is a window.
    if (!options.headless) cq::GameManager::SetLinkOpener(eng::DesktopOpener::OpenLink);
    if (!options.headless)
        cq::GeneralSharing::SetOpener([](const std::string& folder) {
            std::string why;
            if (!eng::DesktopOpener::Open(folder, why)) std::fprintf(stderr, "cragmoor play: %s: %s\n", folder.c_str(), why.c_str());
        });

    eng::SceneManager::LoadSceneAsync(firstScene, eng::LoadSceneMode::Single);
    std::optional<ScriptSession> session;
    // The script's contents move into the session here, so from now on they are reached through
    // session and not through script.
    if (script) session.emplace(std::move(*script), options.shots);

    PlayLoopOptions loopOptions;
    loopOptions.fixedClock = fixedClock;
    loopOptions.frames = options.frames;
    loopOptions.screenshot = options.screenshot;
    // A plain pointer into session, which is declared before the loop and so outlives it.
    loopOptions.script = session ? &*session : nullptr;
    loopOptions.timings = options.timings;
    loopOptions.start = start;
    PlayLoop loop(*backend, loopOptions);
    // On the fixed clock archives and files arrive between two frames, never while frames run ahead of
    // them nor in the frame that asked for them: the frame at which a loading ends, and the progress it
    // shows, are then the same on every machine, however busy it is.
    eng::Transfer::HoldUntilSettled(fixedClock);

    std::optional<RunStart> runStart;
    // --home goes through the same RunStart as --run, told to stop at home; with neither option
    // there is no RunStart and the game stays with its first scene.
    if (options.home) options.request.homeOnly = true;
    if (options.run || options.home) runStart.emplace(options.request);
    int status = 0;
    for (;;) {
        FollowInterface();
        PlayLoop::Status s = loop.Frame();
        // Failures are looked at before Finished, so one that shows up in the last frame still
        // sets the status: with --frames 1 and a missing archive, the result is 1 and not 0.
        if (runStart && runStart->Poll(error) == RunStart::State::Failed) {
            std::fprintf(stderr, "cragmoor play: %s\n", error.c_str());
            status = 2;
            break;
        }
        if (!loadingFailure.empty()) {
            std::fprintf(stderr, "cragmoor play: %s\n", loadingFailure.c_str());
            status = 1;
            break;
        }
        if (s == PlayLoop::Status::Failed) {
            std::fprintf(stderr, "cragmoor play: %s\n", loop.Error().c_str());
            status = 1;
            break;
        }
        if (s == PlayLoop::Status::Finished) break;
        // The fixed clock has no due time to wait for and settles the transfers instead. A window
        // waits for the next frame's time, and a false result from that wait ends the session with
        // status 0.
        if (loopOptions.fixedClock) eng::Transfer::SettleBetweenFrames();
        else if (!backend->WaitForNextFrame(eng::Input::Instance(), loop.SecondsToNextFrame())) break;
    }
    eng::Transfer::HoldUntilSettled(false);
    // The failure handler, the frame capture and the clipboard hold references to locals of this
    // function, so they must be gone before it returns.
    cq::AssetBundleLoader::SetFailureHandler(nullptr);
    cq::GeneralSharing::SetFrameCapture(nullptr);
    cq::GeneralSharing::SetOpener(nullptr);
    cq::GameManager::SetLinkOpener(nullptr);
    cq::GeneralSharing::SetClipboard(nullptr);
    // The seam's relays leave the bus before the scenes go.
    DisconnectInterface();
    // The backend is a local and is still open here; it goes when the function returns, after the
    // engine and the audio device have shut down.
    eng::Engine::Shutdown();
    eng::AudioDevice::Shutdown();
    return status;
}

}  // namespace cqapp
