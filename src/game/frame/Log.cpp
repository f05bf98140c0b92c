/*
 * Formats tagged messages for the engine console and, while the scene object lives, copies console
 * traffic into a file. Print never touches the file itself: its line reaches WriteLogToFile
 * through the listener that Awake registers, as do messages written by other code.
 */
#include "game/frame/Log.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"

namespace cq {

void Log::SetLowestPriority(Priority priority) { _priority = priority; }

void Log::Print(Priority level, std::string_view fmt, const eng::FormatArgs& args) {
    // Closed has no entry in the two arrays below, so it must return here; as the lowest priority
    // it silences all five levels.
    if (level < _priority || level == Priority::Closed) return;
    static constexpr std::string_view tags[] = {"[Debug]", "[Info]", "[Warn]", "[Err]", "[Fatal]"};
    static constexpr eng::LogType types[] = {eng::LogType::Log, eng::LogType::Log, eng::LogType::Warning,
                                             eng::LogType::Error, eng::LogType::Error};
    auto i = static_cast<size_t>(level);
    std::string line(tags[i]);
    line += eng::FormatList(fmt, args);
    eng::Console::Write(types[i], line);
}

void Log::Awake() {
    BehaviourEx::Awake();
    _inst = this;
    _subscription = eng::Console::AddListener(
        [this](const std::string& content, const std::string& stack, eng::LogType type) {
            WriteLogToFile(content, stack, type);
        });
    eng::LocalTime t = eng::Clock::Now();
    // A debug build gets a file per start time; otherwise the name repeats and mode "w" overwrites
    // the previous run's file.
    std::string name = eng::Device::IsDebugBuild()
        ? eng::Format("{0}_{1}_{2}_{3}_{4}_{5}.log", t.year, t.month, t.day, t.hour, t.minute, t.second)
        : eng::Device::UniqueIdentifier() + ".log";
    _filePath = eng::Folders::Cache() + "/" + name;
    _logFileWriter = std::fopen(_filePath.c_str(), "w");
    // The listener is already registered, but WriteLogToFile returns on the null file, so this
    // reaches the console only.
    if (!_logFileWriter) eng::Console::Write(eng::LogType::Error, "cannot open the log file " + _filePath);
}

void Log::OnDestroy() {
    BehaviourEx::OnDestroy();
    if (_inst == this) _inst = nullptr;
    // Removed before the file closes, so no message arrives for a closed file.
    eng::Console::RemoveListener(_subscription);
    if (_logFileWriter) std::fclose(_logFileWriter);
    _logFileWriter = nullptr;
}

void Log::WriteLogToFile(const std::string& content, const std::string& stack, eng::LogType type) {
    if (!_logFileWriter) return;
    eng::LocalTime t = eng::Clock::Now();
    std::string line = eng::Format("[{0:00}:{1:00}:{2:00}.{3:000}]", t.hour, t.minute, t.second, t.millisecond);
    line += content;
    line += '\n';
    if (type != eng::LogType::Log) {
        line += stack;
        line += '\n';
    }
    std::fwrite(line.data(), 1, line.size(), _logFileWriter);
    // Flushed per message so that the lines before a crash are kept.
    std::fflush(_logFileWriter);
}

}  // namespace cq
