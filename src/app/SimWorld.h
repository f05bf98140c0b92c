// The game without a screen, for runs played by a program: the shipped scenes over the packed archives,
// the managers of "base" and "game", folders of its own, and rule time made instant. It plays one run
// at a time through the command seam, each from the same starting account, so that a run's course
// follows from its seed alone, whichever runs the same process played before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/command/Command.h"

namespace cq {
class CommandSeam;
}

namespace cqapp {

struct SimSetup {
    std::string contentDir;  // the scenes
    std::string assetsDir;   // the packed archives
    std::string scratchDir;  // the world's own data, cache and config folders
    std::string accountFile; // the starting account; empty: a fresh one
    std::string hero;        // hero key; empty: the account's hero
};

// One command of a run and the digest of the run state after it.
struct SimStep {
    cq::cmd::Command command;
    std::string digest;
};

class SimWorld final {
public:
    SimWorld();
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    // False with the reason; `usage` tells a fault of the options (an unknown hero) from one of the world.
    bool Open(const SimSetup& setup, std::string& error, bool& usage);

    // The bot plays run `index` from `runSeed`; the run's report, and its steps when `steps` is given.
    nlohmann::json PlayBot(int index, std::uint32_t runSeed, std::vector<SimStep>* steps);
    // Plays the recorded steps from `runSeed`; empty when every digest matches, else the first that differs.
    std::string Replay(std::uint32_t runSeed, const std::vector<SimStep>& steps);

    // Frames stepped by every run so far, for the benchmark.
    long long Frames() const { return _frames; }

private:
    struct Run;
    void StartRun(std::uint32_t runSeed, Run& run);
    bool Settle();
    void Finish(Run& run);
    std::string Issue(const cq::cmd::Command& command, Run& run);

    std::unique_ptr<cq::CommandSeam> _seam;
    std::string _account;  // the starting account's bytes
    std::int64_t _accountLength = 0;
    long long _frames = 0;
    int _listener = -1;
    int _warnings = 0;
    int _errors = 0;
    std::vector<std::string> _messages;
};

// The XXH128 of the archive index in `assetsDir` (it holds the hash of every archive), or empty.
std::string ContentHash(const std::string& assetsDir);

}  // namespace cqapp
