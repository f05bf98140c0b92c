// The engine's console: every message of the engine and the game passes through here on its way to
// standard error, and listeners (the game's log file) receive each one with its kind and stack.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Console final {
public:
    using Listener = std::function<void(const std::string& content, const std::string& stack, LogType type)>;

    // Writes one message: to standard error (unless muted) and to every listener, in subscription order.
    static void Write(LogType type, std::string_view content);

    // Returns a token for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int token);

    // Tests and tools silence the standard-error copy; listeners still receive every message.
    static void SetMuted(bool muted);

    // A short description of where the message came from, as the console records it.
    static std::string CurrentStack();

private:
    struct Entry { int token; Listener fn; };
    static std::vector<Entry>& Listeners();
};

}  // namespace eng
