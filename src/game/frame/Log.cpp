#include "game/frame/Log.h"

namespace cq {
namespace {
Log::Priority g_priority = Log::Priority::Debug;
}

void Log::SetLowestPriority(Priority priority) { g_priority = priority; }
Log::Priority Log::LowestPriority() { return g_priority; }

void Log::Print(Priority level, std::string_view fmt, const eng::FormatArgs& args) {
    if (level < g_priority) return;
    static constexpr std::string_view tags[] = {"[Debug]", "[Info]", "[Warn]", "[Err]", "[Fatal]"};
    static constexpr eng::LogType types[] = {eng::LogType::Log, eng::LogType::Log, eng::LogType::Warning,
                                             eng::LogType::Error, eng::LogType::Error};
    auto i = static_cast<size_t>(level);
    std::string line(tags[i]);
    line += eng::FormatList(fmt, args);
    eng::Console::Write(types[i], line);
}

}  // namespace cq
