// Collects the console lines written while it lives, so a test can check what was logged.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Console.h"

namespace cqtest {

class LogCapture {
public:
    LogCapture()
        : _token(eng::Console::AddListener(
              [this](const std::string& content, const std::string&, eng::LogType) { lines.push_back(content); })) {}
    ~LogCapture() { eng::Console::RemoveListener(_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int _token;
};

}  // namespace cqtest
