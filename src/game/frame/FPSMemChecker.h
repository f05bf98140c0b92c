// The frame-rate and memory sampler of the debug panel: frames per second over each second of unscaled
// time, and this process's memory in whole megabytes from the first frame on, then every five seconds (or
// the periods it is given).
#pragma once

#include <cstdint>
#include <optional>

namespace cq {

class FPSMemChecker final {
public:
    FPSMemChecker() = default;
    // Seconds between two frame-rate figures and between two memory figures.
    FPSMemChecker(float fpsUpdateTime, float memUpdateTime)
        : _fpsUpdateTime(fpsUpdateTime), _memUpdateTime(memUpdateTime), _memTimer(memUpdateTime) {}

    // Run once per frame with the frame's unscaled duration in seconds.
    void Update(float unscaledDeltaTime);

    int FPS() const { return _fpsRecord; }
    int MEM() const { return _memRecord; }

    // This process's proportional memory use in bytes, as the system reports it; none where it cannot tell.
    static std::optional<std::int64_t> ProcessMemoryBytes();

private:
    float _fpsUpdateTime = 1.0f;
    float _memUpdateTime = 5.0f;
    int _frameCounter = 0;
    float _fpsTimer = 0.0f;
    // Starts full, so that the first frame already reads the memory rather than showing 0 for a period.
    float _memTimer = _memUpdateTime;
    int _fpsRecord = 0;
    int _memRecord = 0;
};

}  // namespace cq
