#include "game/frame/FPSMemChecker.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace cq {

void FPSMemChecker::Update(float unscaledDeltaTime) {
    _fpsTimer += unscaledDeltaTime;
    _memTimer += unscaledDeltaTime;
    ++_frameCounter;
    if (_fpsTimer >= _fpsUpdateTime) {
        _fpsRecord = static_cast<int>(std::lround(static_cast<double>(_frameCounter) / _fpsTimer));
        _frameCounter = 0;
        _fpsTimer = 0.0f;
    }
    if (_memTimer >= _memUpdateTime) {
        // Whole megabytes rounded up: a small process's proportional share can be under one, and it is not none.
        if (auto bytes = ProcessMemoryBytes()) _memRecord = static_cast<int>((*bytes + 1048575) / 1048576);
        _memTimer = 0.0f;
    }
}

std::optional<std::int64_t> FPSMemChecker::ProcessMemoryBytes() {
#if defined(__linux__)
    // The proportional set size shares each shared page among the processes that map it, as the mobile
    // systems count an app's memory; kernels without smaps_rollup only tell the resident size.
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        if (line.rfind("Pss:", 0) != 0) continue;
        std::istringstream fields(line.substr(4));
        std::int64_t kilobytes = 0;
        if (fields >> kilobytes) return kilobytes * 1024;
        break;
    }
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0;
    std::int64_t residentPages = 0;
    if (statm >> sizePages >> residentPages) {
        long page = sysconf(_SC_PAGESIZE);
        if (page > 0) return residentPages * static_cast<std::int64_t>(page);
    }
#endif
    return std::nullopt;
}

}  // namespace cq
