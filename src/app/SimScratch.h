// What the headless worlds of `sim` and `content check` stand on: a folder of the process's own and
// content packed into archives there.
#pragma once

#include <string>

namespace cqapp {

// A folder of this process's own, removed when it goes: in shared memory when the system has it, since
// every run saves the account twice and a disk's flushes would cost more than the run.
class Scratch final {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    // Empty when no folder could be made.
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// Packs `content` into `out` with the pack command, its report kept off standard output.
bool PackQuietly(const std::string& content, const std::string& out);

}  // namespace cqapp
