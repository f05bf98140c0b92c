// The game without a screen, for runs played by a program: the shipped scenes over the packed archives,
// the managers of "base" and "game", folders of its own, and rule time made instant. It plays one run
// at a time through the command seam, each from the same starting account, so that a run's course
// follows from its seed alone, whichever runs the same process played before it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/command/BalanceProfile.h"
#include "game/command/Command.h"

namespace cq {
class CommandSeam;
}

namespace cqapp {

class TouchPlayer;

struct SimSetup {
    std::string contentDir;  // the scenes
    std::string assetsDir;   // the packed archives
    std::string scratchDir;  // the world's own data, cache and config folders
    std::string accountFile; // the starting account; empty: a fresh one
    std::string hero;        // hero key; empty: the account's hero
    std::string world;       // world key the runs start in, on its first floor; empty: the start world
    // Played on the drawn screen by touch (TouchPlayer), with the interface's dialogs and panels and
    // rule time on the frame clock, instead of through the seam; pictures go to `shotsDir` when given.
    bool throughScreen = false;
    std::string shotsDir;
    // A balance profile: the starting account is built to it and the bot plays the balance policy.
    std::optional<cq::BalanceProfile> profile;
    bool lightItems = true;  // false: the bot never uses an item that gives light
    // Through the screen from the game's first scene with a fresh account: the title comes up, and
    // PlayTutorial takes the player through the tutorial before the runs, which then keep the account.
    bool fromTitle = false;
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

    // From the title: the settings opened once, the start, the tutorial step by step by its own buttons
    // and pointers (the bot choosing by touch where no step asks for anything, as in the tutorial's run
    // once its steps are done there), and the first home actions; the tutorial run's report, with the
    // steps done and the taps they took. Pictures of the title, the settings, each step, the curtain
    // between scenes when one shows, and the home.
    nlohmann::json PlayTutorial(std::uint32_t runSeed);

    // The bot plays run `index` from `runSeed`; the run's report, and its steps when `steps` is given.
    nlohmann::json PlayBot(int index, std::uint32_t runSeed, std::vector<SimStep>* steps);

    // From now on the runs are one player's career: each run keeps what the last one left, the wall clock
    // is fixed at `clockStart` (milliseconds since the epoch) and moves on between runs, and the bot keeps
    // the home before every run (and now and then takes a task instead of a run from the top).
    void BeginCareer(std::int64_t clockStart);
    // Run `index` of the career: the home first, then the run; its report carries the home after it.
    nlohmann::json PlayCareerRun(int index, std::uint32_t runSeed);
    // Plays the recorded steps from `runSeed`; empty when every digest matches, else the first that differs.
    std::string Replay(std::uint32_t runSeed, const std::vector<SimStep>& steps);

    // What the rules of a run are made of, as one XXH128: the tables and the archives of the layouts, the
    // rooms and every world's tiles (texts, sounds and panels do not change a run).
    const std::string& ContentHash() const { return _contentHash; }

    // Frames stepped by every run so far, for the benchmark.
    long long Frames() const { return _frames; }
    // Called after every frame the world steps (a test draws the screen there).
    void SetFrameHook(std::function<void()> hook) { _frameHook = std::move(hook); }

    // For tests that issue commands by hand: the seam, and frames until it is no longer busy.
    cq::CommandSeam& Seam() { return *_active; }
    bool Settle();
    void StepFrame();

private:
    struct Run;
    void StartRun(std::uint32_t runSeed, Run& run);
    nlohmann::json PlayRun(int index, std::uint32_t runSeed, const cq::cmd::Command& start, std::vector<SimStep>* steps);
    int KeepHome();
    nlohmann::json HomeReport() const;
    void Finish(Run& run);
    std::string Issue(const cq::cmd::Command& command, Run& run);
    // From the title: a run from the top by the home's play button (and the entrance's top floor).
    std::string StartByTouch();
    // From the title: taps the tutorial's own control for the step in play, if one can be tapped now.
    bool TapTutorialStep();
    // On screen: the run's end by its result panel, with its picture.
    void LeaveByResult(int index, Run& run);
    void Shoot(const std::string& name);
    // From the title: the picture of a loading curtain if one comes up within a moment.
    void ShootCurtain(const std::string& name);

    std::unique_ptr<cq::CommandSeam> _seam;
    cq::CommandSeam* _active = nullptr;  // the headless seam, or the screen's
    std::unique_ptr<TouchPlayer> _touch;
    std::string _shotsDir;
    std::string _account;  // the starting account's bytes
    std::int64_t _accountLength = 0;
    int _rateApp = 0;
    long long _frames = 0;
    std::string _contentHash;
    std::function<void()> _frameHook;
    cq::cmd::StartRun _start;  // where a run from the top starts
    int _listener = -1;
    int _warnings = 0;
    int _errors = 0;
    std::vector<std::string> _messages;
    bool _career = false;
    bool _fromTitle = false;  // the runs keep the account the tutorial left
    int _tasksDone = 0;
    bool _balance = false;
    bool _lightItems = true;
};


}  // namespace cqapp
