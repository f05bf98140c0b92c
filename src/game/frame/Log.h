// The game's logging: five levels of formatted, tagged messages to the engine console, and the scene
// object that copies every console message (the game's and the engine's own) into the log file that a
// tester or a player can send back.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/core/Format.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class Log final : public BehaviourEx {
public:
    enum class Priority { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4, Closed = 5 };

    template <typename... A> static void Debug(std::string_view fmt, A&&... args) {
        Print(Priority::Debug, fmt, eng::FormatArgs{eng::FormatArg(std::forward<A>(args))...});
    }
    template <typename... A> static void Info(std::string_view fmt, A&&... args) {
        Print(Priority::Info, fmt, eng::FormatArgs{eng::FormatArg(std::forward<A>(args))...});
    }
    template <typename... A> static void Warn(std::string_view fmt, A&&... args) {
        Print(Priority::Warn, fmt, eng::FormatArgs{eng::FormatArg(std::forward<A>(args))...});
    }
    template <typename... A> static void Error(std::string_view fmt, A&&... args) {
        Print(Priority::Error, fmt, eng::FormatArgs{eng::FormatArg(std::forward<A>(args))...});
    }
    template <typename... A> static void Fatal(std::string_view fmt, A&&... args) {
        Print(Priority::Fatal, fmt, eng::FormatArgs{eng::FormatArg(std::forward<A>(args))...});
    }
    // Kept for callers that document their assumptions; they do nothing.
    template <typename... A> static void Assertion(bool, std::string_view, A&&...) {}
    template <typename... A> static void Fail(std::string_view, A&&...) {}

    // Messages below the level are not printed. Before the log object exists every level prints.
    static void SetLowestPriority(Priority priority);
    static void Print(Priority level, std::string_view fmt, const eng::FormatArgs& args);

    static Log* Instance() { return _inst; }
    // The file of this run: "Y_M_D_h_m_s.log" in a debug build, "<device id>.log" otherwise, in the cache.
    const std::string& FilePath() const { return _filePath; }
    void WriteLogToFile(const std::string& content, const std::string& stack, eng::LogType type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Log* _inst = nullptr;
    static inline Priority _priority = Priority::Debug;
    std::FILE* _logFileWriter = nullptr;
    std::string _filePath;
    int _subscription = 0;
};

}  // namespace cq
