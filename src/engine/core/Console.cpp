/*
 * Sends each message to standard error and then to the listeners, with a stack of raw addresses
 * for all kinds but Log. Listeners are kept under tokens that count up from 1, and removing an
 * unknown token does nothing.
 */
#include "engine/core/Console.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace eng {
namespace {
bool g_muted = false;
int g_nextToken = 1;
}  // namespace

std::vector<Console::Entry>& Console::Listeners() {
    // Created on first use, so code that runs before main can subscribe too.
    static std::vector<Entry> listeners;
    return listeners;
}

void Console::Write(LogType type, std::string_view content) {
    if (!g_muted) {
        std::fwrite(content.data(), 1, content.size(), stderr);
        std::fputc('\n', stderr);
    }
    std::string text(content);
    std::string stack = type == LogType::Log ? std::string() : CurrentStack();
    // A listener may unsubscribe itself while it runs, so walk a copy.
    auto listeners = Listeners();
    // Because of the copy, a listener removed by an earlier one still gets this message.
    for (auto& e : listeners) e.fn(text, stack, type);
}

int Console::AddListener(Listener listener) {
    int token = g_nextToken++;
    Listeners().push_back({token, std::move(listener)});
    return token;
}

void Console::RemoveListener(int token) {
    auto& l = Listeners();
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->token == token) { l.erase(it); return; }
    }
}

void Console::SetMuted(bool muted) { g_muted = muted; }

std::string Console::CurrentStack() {
#if defined(__GLIBC__)
    void* frames[16];
    int n = backtrace(frames, 16);
    std::string out;
    char buf[32];
    // Skips the first two frames, normally this function and its caller, so the list starts where
    // Write was called.
    for (int i = 2; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%s%p", out.empty() ? "at " : " ", frames[i]);
        out += buf;
    }
    return out.empty() ? "at <unknown>" : out;
#else
    return "at <unknown>";
#endif
}

}  // namespace eng
