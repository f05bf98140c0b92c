// One frame of the game as a function that whoever owns the main loop calls: `cragmoor play` calls it
// and then waits for the next frame's time (handling events meanwhile); a browser would call it from
// its animation callback. Nothing in a frame waits on anything: slow work runs as tasks over frames.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/render/Backend.h"

namespace cqapp {

class ScriptSession;

struct PlayLoopOptions {
    // Headless runs step a fixed 1/30 s clock so that every run draws the same frames; a window follows
    // the wall clock. On the fixed clock the wall clock moves with the frames too, from where it stands
    // when the loop is made, so countdowns in a scripted session read the same on every run.
    bool fixedClock = false;
    // Stop after this many frames; -1 for no limit.
    int frames = -1;
    // A picture of the last frame, written while it is drawn.
    std::string screenshot;
    // Played against the game when set; the session ends with its last step.
    ScriptSession* script = nullptr;
    // Print how long the start took to the first drawn frame and to the title taking taps.
    bool timings = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class PlayLoop final {
public:
    enum class Status { Running, Finished, Failed };

    PlayLoop(eng::Backend& backend, PlayLoopOptions options);

    // Runs one frame: events, the script's input, updates, pointer routing, drawing, the script's shots.
    Status Frame();
    // How long until the next frame is due at the target frame rate (0 on the fixed clock).
    double SecondsToNextFrame() const;
    // The one-line reason once the status is Failed.
    const std::string& Error() const { return _error; }

private:
    using Clock = std::chrono::steady_clock;

    Status Fail(std::string error);
    void NoteTimings();

    eng::Backend& _backend;
    PlayLoopOptions _options;
    int _frames = 0;
    std::int64_t _wallStart = 0;
    Clock::time_point _last;
    Clock::time_point _frameStart;
    bool _firstFrameNoted = false;
    bool _titleNoted = false;
    std::string _error;
};

}  // namespace cqapp
