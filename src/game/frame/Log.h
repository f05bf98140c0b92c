// The game's logging: five levels of formatted, tagged messages to the engine console, and the scene
// object that copies every console message into the log file a tester or player can send back.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Console.h"
#include "engine/core/Format.h"

namespace cq {

class Log final {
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
    template <typename... A> static void Assertion(bool, std::string_view, A&&...) {}
    template <typename... A> static void Fail(std::string_view, A&&...) {}

    static void SetLowestPriority(Priority priority);
    static Priority LowestPriority();

    static void Print(Priority level, std::string_view fmt, const eng::FormatArgs& args);
};

}  // namespace cq
