// cragmoor sim: the bot plays whole runs without a screen and reports each run and a summary; it can
// record the runs it plays and replay a recording, checking every step's digest.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameSetup.h"
#include "app/SimScratch.h"
#include "app/SimWorld.h"
#include "engine/archive/Checksum.h"
#include "engine/core/Console.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "game/command/RunSeeds.h"

namespace cqapp {
namespace {

constexpr const char* kUsage =
    "usage: cragmoor sim [--runs N] [--seed S] [--hero KEY] [--world KEY] [--content DIR] [--data-dir DIR] [--json] [--jobs N]\n"
    "                    [--record FILE | --replay FILE] [--through-screen [--from-title] [--shots DIR]] [--career N]\n"
    "                    [--clock-offset SECONDS] [--profile fresh|mid|full [--no-light-items]]\n";
// Written into each recording and compared when it is read; a change to the layout of the body
// needs a new number here.
constexpr int kRecordVersion = 1;

// An empty text means the option was not given. The seed is optional because 0 is a valid seed,
// and a career of 0 means none.
struct SimOptions {
    int runs = 1;
    std::optional<std::uint64_t> seed;
    std::string hero;
    std::string world;
    std::string content;
    std::string dataDir;
    bool json = false;
    int jobs = 1;
    std::string record;
    std::string replay;
    bool throughScreen = false;
    bool fromTitle = false;
    std::string shots;
    long clockOffset = 0;
    int career = 0;
    std::optional<cq::BalanceProfile> profile;
    bool lightItems = true;
};

// Only digits pass, since strtoull would also take spaces and signs. 20 digits is the length of
// 2^64-1; a larger number of that length is caught through errno. `out` is left alone on failure.
bool Number(const std::string& text, std::uint64_t most, std::uint64_t& out) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull sets errno on overflow but does not clear it, so an older error would look like one
    // of this number.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || v > most) return false;
    out = v;
    return true;
}

// Reads the options first and checks how they combine only afterwards, so the order in which they
// are given does not matter to those checks.
bool Parse(const Args& args, SimOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        std::uint64_t n = 0;
        if (a == "--json") {
            o.json = true;
        } else if (a == "--through-screen") {
            o.throughScreen = true;
        } else if (a == "--no-light-items") {
            o.lightItems = false;
        } else if (a == "--from-title") {
            // The options without a value are all tested above this branch. From here on args[i +
            // 1] exists, which lets each branch below read args[++i] without a check.
            o.fromTitle = true;
        } else if (!hasValue) {
            error = a.rfind("--", 0) == 0 ? "option " + a + " needs a value or is unknown" : "unknown argument '" + a + "'";
            return false;
        } else if (a == "--runs") {
            // The comma expression sets the message and returns false in one statement; the same
            // form is used throughout.
            if (!Number(args[++i], 1000000, n) || n < 1) return error = "--runs takes a whole number from 1 to 1000000", false;
            o.runs = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!Number(args[++i], UINT64_MAX, n)) return error = "--seed takes a whole number from 0 to 2^64-1", false;
            o.seed = n;
        } else if (a == "--jobs") {
            if (!Number(args[++i], 64, n) || n < 1) return error = "--jobs takes a whole number from 1 to 64", false;
            o.jobs = static_cast<int>(n);
        } else if (a == "--hero") {
            o.hero = args[++i];
        } else if (a == "--world") {
            o.world = args[++i];
        } else if (a == "--content") {
            o.content = args[++i];
        } else if (a == "--data-dir") {
            o.dataDir = args[++i];
        } else if (a == "--record") {
            o.record = args[++i];
        } else if (a == "--replay") {
            o.replay = args[++i];
        } else if (a == "--shots") {
            o.shots = args[++i];

        } else if (a == "--career") {
            if (!Number(args[++i], 100000, n) || n < 1) return error = "--career takes a whole number from 1 to 100000", false;
            o.career = static_cast<int>(n);
            // PlayCareer and the summary count by `runs`, so the career's length is stored there
            // too.
            o.runs = o.career;
        } else if (a == "--profile") {
            o.profile = cq::ParseBalanceProfile(args[++i]);
            if (!o.profile) return error = "--profile takes fresh, mid or full", false;
        } else if (a == "--clock-offset") {
            if (!ClockOffset(args[++i], o.clockOffset, error)) return false;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!o.record.empty() && !o.replay.empty()) return error = "--record and --replay exclude each other", false;
    if (o.throughScreen && (!o.record.empty() || !o.replay.empty()))
        return error = "--through-screen plays by touch; --record and --replay play through the seam", false;
    if (!o.shots.empty() && !o.throughScreen) return error = "--shots goes with --through-screen", false;
    if (o.fromTitle && (!o.throughScreen || !o.dataDir.empty() || o.jobs > 1 || !o.hero.empty() || o.career > 0 || o.profile ||
                        !o.record.empty() || !o.replay.empty() || !o.world.empty()))
        return error = "--from-title plays one fresh player through the screen: --through-screen, and no --data-dir, --profile, "
                       "--jobs, --hero, --world, --career, --record or --replay", false;
    if (o.career > 0 && (!o.record.empty() || !o.replay.empty() || o.jobs > 1 || o.throughScreen || !o.world.empty()))
        return error = "--career plays one player's runs in order: no --record, --replay, --jobs, --through-screen or --world", false;
    // A recording is one ordered list of runs from a single world, which workers with worlds of
    // their own could not produce.
    if ((!o.record.empty() || !o.replay.empty()) && o.jobs > 1) return error = "--record and --replay play on one job", false;
    if (!o.lightItems && !o.profile) return error = "--no-light-items goes with --profile", false;
    if (o.profile && (o.throughScreen || !o.dataDir.empty()))
        return error = "--profile builds its own starting account and plays through the seam: no --data-dir or --through-screen", false;
    if (!o.content.empty() && !std::filesystem::is_directory(o.content + "/scenes"))
        return error = "--content: " + o.content + " holds no scenes folder", false;
    if (!o.dataDir.empty() && !std::filesystem::is_directory(o.dataDir))
        return error = "--data-dir: " + o.dataDir + " is not a folder", false;
    return true;
}

// Turns the options into what a world needs to open. A data folder without an account.sav is no
// fault: the account file is then left unset.
SimSetup Setup(const SimOptions& o, const std::string& assets, const std::string& scratch) {
    SimSetup s;
    s.contentDir = o.content.empty() ? ContentDir() : o.content;
    s.assetsDir = assets;
    s.scratchDir = scratch;
    if (!o.dataDir.empty()) {
        const std::string file = (std::filesystem::path(o.dataDir) / "account.sav").string();
        if (std::filesystem::exists(file)) s.accountFile = file;
    }
    s.hero = o.hero;
    s.world = o.world;
    s.throughScreen = o.throughScreen;
    s.shotsDir = o.shots;
    s.profile = o.profile;
    s.lightItems = o.lightItems;
    s.fromTitle = o.fromTitle;
    return s;
}

// Opens the world in `scratch`; the exit status of a failure (2 for a fault of the options), else 0.
int OpenWorld(const SimOptions& o, const std::string& assets, const Scratch& scratch, SimWorld& world) {
    std::string error;
    bool usage = false;
    // Without a scratch folder Open is not called and `error` stays empty, which gives the "no
    // temporary folder" message. Open sets `usage` when the options are to blame.
    if (!scratch.Path().empty() && world.Open(Setup(o, assets, scratch.Path()), error, usage)) return 0;
    std::fprintf(stderr, "cragmoor sim: %s\n", error.empty() ? "no temporary folder" : error.c_str());
    return usage ? 2 : 1;
}

// Plays runs `first`, `first + step`, ... of the game, each report on one line to `out`; the exit status.
int PlayShare(const SimOptions& o, std::uint64_t seed, const std::string& assets, int first, int step, std::FILE* out) {
    // Declared before the world, so it is destroyed after it and the folder's owner outlives
    // everything the world does there.
    Scratch scratch;
    SimWorld world;
    if (const int status = OpenWorld(o, assets, scratch, world); status != 0) return status;
    // Workers take turns by stride: with 8 runs and 3 jobs, worker 1 plays runs 1, 4 and 7.
    for (int i = first; i < o.runs; i += step) {
        // The run's seed depends on the game's seed and the run's number alone, so a different
        // number of jobs gives each run the same seed.
        const nlohmann::json report = world.PlayBot(i, cq::RunSeeds::RunSeed(seed, static_cast<std::uint64_t>(i)), nullptr);
        std::fprintf(out, "%s\n", report.dump().c_str());
        // Flushed after every run, so the reports already finished reach the parent even if a
        // later run brings the worker down.
        std::fflush(out);
    }
    return 0;
}

// Every run's report line, in run order, from `jobs` worker processes, each with a world of its own.
int PlayAll(const SimOptions& o, std::uint64_t seed, const std::string& assets, std::vector<nlohmann::json>& reports) {
    std::vector<int> fds;
    std::vector<pid_t> pids;
    // Text still buffered at the fork would be copied into each worker and printed again when that
    // worker exits.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int k = 0; k < o.jobs; ++k) {
        int p[2];
        if (::pipe(p) != 0) return std::fputs("cragmoor sim: no pipe for a worker\n", stderr), 1;
        const pid_t pid = ::fork();
        if (pid < 0) return std::fputs("cragmoor sim: can not start a worker\n", stderr), 1;
        if (pid == 0) {
            ::close(p[0]);
            // The worker inherits the read ends of the workers started before it and has no use
            // for them.
            for (int fd : fds) ::close(fd);
            std::FILE* out = ::fdopen(p[1], "w");
            const int status = out ? PlayShare(o, seed, assets, k, o.jobs, out) : 1;
            if (out) std::fclose(out);
            // A normal exit, so that the sanitizers' exit checks (leaks) run in the workers too.
            std::exit(status);
        }
        ::close(p[1]);
        // The parent has just closed its copy of the write end. While that stayed open, here or in
        // a worker forked later, reading this pipe would never come to its end.
        fds.push_back(p[0]);
        pids.push_back(pid);
    }
    // One buffer per worker: a read can stop in the middle of a line, so lines are split only once
    // everything has arrived.
    std::vector<std::string> text(fds.size());
    std::vector<pollfd> polls;
    for (int fd : fds) polls.push_back({fd, POLLIN, 0});
    std::size_t open = fds.size();
    char buf[65536];
    // All pipes are drained before any worker is waited for. A worker blocks when its pipe is
    // full, so waiting for it first could hang both sides.
    while (open > 0) {
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            // A signal merely interrupted the wait; any other failure ends the reading, and runs
            // not received are noticed below.
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t k = 0; k < polls.size(); ++k) {
            // A hang-up can come with data still in the pipe, so it leads to a read as well, and
            // only a read that returns nothing closes the pipe.
            if (polls[k].fd < 0 || !(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(polls[k].fd, buf, sizeof buf);
            if (n > 0) {
                text[k].append(buf, static_cast<std::size_t>(n));
                continue;
            }
            ::close(polls[k].fd);
            // poll skips entries with a negative descriptor, so the finished worker keeps its
            // place and the indices still match `text`.
            polls[k].fd = -1;
            --open;
        }
    }
    int status = 0;
    for (pid_t pid : pids) {
        int ws = 0;
        ::waitpid(pid, &ws, 0);
        // A worker ended by a signal has no exit status and counts as 1.
        const int code = WIFEXITED(ws) ? WEXITSTATUS(ws) : 1;
        if (!WIFEXITED(ws)) std::fprintf(stderr, "cragmoor sim: a worker ended by signal %d\n", WTERMSIG(ws));
        // The highest status wins: workers ending with 0, 2 and 1 give 2.
        status = std::max(status, code);
    }
    // Every run starts as null and is filled by its own number, which restores run order whatever
    // worker finished first.
    reports.assign(static_cast<std::size_t>(o.runs), nlohmann::json());
    for (const std::string& t : text) {
        std::size_t at = 0;
        while (at < t.size()) {
            const std::size_t nl = t.find('\n', at);
            const std::string line = t.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
            at = nl == std::string::npos ? t.size() : nl + 1;
            // A last line cut short by a worker that died does not parse; it is discarded without
            // a throw, and its run stays null.
            nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
            if (r.is_object() && r.contains("run") && r["run"].is_number_integer()) {
                const int i = r["run"].get<int>();
                if (i >= 0 && i < o.runs) reports[static_cast<std::size_t>(i)] = std::move(r);
            }
        }
    }
    // A run without a report makes the whole command fail, even when each worker ended with 0.
    for (const auto& r : reports)
        if (r.is_null()) status = std::max(status, 1);
    return status;
}

// Sorts its own copy and picks values by the nearest position. With 10 values, p10 takes index 1
// (0.9 + 0.5 cut down), the median index 5 and p90 index 8. An empty list gives zeros.
nlohmann::json Spread(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v.empty() ? 0 : v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)]; };
    return {{"min", v.empty() ? 0 : v.front()}, {"p10", at(0.1)}, {"median", at(0.5)}, {"p90", at(0.9)},
            {"max", v.empty() ? 0 : v.back()}};
}

nlohmann::json Summary(const std::vector<nlohmann::json>& reports, std::uint64_t seed, const std::string& hero) {
    constexpr const char* kKeys[] = {"floor", "rooms", "kills", "coins", "shards", "commands"};
    std::map<std::string, std::vector<int>> values;
    // Creates every list up front, so the summary has all the keys even when no run was reported,
    // and RunSim can read them unchecked.
    for (const char* k : kKeys) values[k];
    std::map<std::string, int> ends;
    int warnings = 0, errors = 0;
    for (const auto& r : reports) {
        if (!r.is_object()) continue;
        for (const char* k : kKeys) values[k].push_back(r.value(k, 0));
        // Counts how often each ending occurred; a report without one is counted under "?".
        ends[r.value("end", std::string("?"))] += 1;
        warnings += r.value("warnings", 0);
        errors += r.value("errors", 0);
    }
    // Counts the reports that exist, so this can be lower than the number of runs asked for.
    const auto played = std::count_if(reports.begin(), reports.end(), [](const auto& r) { return r.is_object(); });
    nlohmann::json s = {{"runs", played}, {"seed", seed}, {"hero", hero}, {"ends", ends},
                        {"warnings", warnings}, {"errors", errors}};
    for (auto& [k, v] : values) s[k] = Spread(v);
    // Wrapped in a key of its own, so a reader of the --json lines can tell it from the run
    // reports.
    return nlohmann::json{{"summary", s}};
}

// Each field has a default, so a report that lacks one prints 0 or an empty text instead of
// throwing.
void PrintRun(const nlohmann::json& r) {
    std::printf("run %d seed %u: %s on floor %d of %s, %d rooms, %d kills, %d coins, %d shards, %d commands",
                r.value("run", 0), r.value("seed", 0u), r.value("end", std::string()).c_str(), r.value("floor", 0),
                r.value("world", std::string()).c_str(), r.value("rooms", 0), r.value("kills", 0), r.value("coins", 0),
                r.value("shards", 0), r.value("commands", 0));
    if (r.value("warnings", 0) || r.value("errors", 0))
        std::printf(", %d warnings, %d errors", r.value("warnings", 0), r.value("errors", 0));
    std::printf("\n");
}

// A fresh player from the title: the tutorial (its run is run 0), then the other runs from the home.
int PlayFromTitle(const SimOptions& o, std::uint64_t seed, const std::string& assets, std::vector<nlohmann::json>& reports) {
    Scratch scratch;
    SimWorld world;
    if (const int status = OpenWorld(o, assets, scratch, world); status != 0) return status;
    reports.push_back(world.PlayTutorial(cq::RunSeeds::RunSeed(seed, 0)));
    // A copy, not a reference: the loop below adds to `reports`, which may move its elements.
    const nlohmann::json t = reports.back();
    std::printf("from the title: tutorial at step %d of %d after %d taps on its own controls\n", t.value("tutorial", -1),
                t.value("tutorialSteps", 0), t.value("taps", 0));
    // A tutorial that ended "stuck" leaves no later runs to play, so the loop does not start.
    for (int i = 1; i < o.runs && t.value("end", std::string()) != "stuck"; ++i)
        reports.push_back(world.PlayBot(i, cq::RunSeeds::RunSeed(seed, static_cast<std::uint64_t>(i)), nullptr));
    return 0;
}

// A career begins on a fixed morning, so that its timers and task renewals repeat; --clock-offset moves it.
constexpr std::int64_t kCareerStart = 1767258000000;  // 2026-01-01 09:00 UTC

int PlayCareer(const SimOptions& o, std::uint64_t seed, const std::string& assets, std::vector<nlohmann::json>& reports) {
    Scratch scratch;
    SimWorld world;
    // Before the world opens, so that the starting account is made on the career's clock.
    world.BeginCareer(kCareerStart + o.clockOffset * 1000LL);
    if (const int status = OpenWorld(o, assets, scratch, world); status != 0) return status;
    // One world plays all the runs in order, unlike PlayAll, where each worker opens its own.
    for (int i = 0; i < o.runs; ++i)
        reports.push_back(world.PlayCareerRun(i, cq::RunSeeds::RunSeed(seed, static_cast<std::uint64_t>(i))));
    return 0;
}

// Hashes the compact dump. The JSON library keeps object keys sorted, so parsing the file and
// dumping the body again gives the same text, and the indentation in the file does not count.
std::string RecordCheck(const nlohmann::json& body) { return eng::Xxh128(body.dump()).ToString(); }

int Record(const SimOptions& o, std::uint64_t seed, const std::string& assets, std::vector<nlohmann::json>& reports) {
    Scratch scratch;
    SimWorld world;
    if (const int status = OpenWorld(o, assets, scratch, world); status != 0) return status;
    std::string error;
    nlohmann::json runs = nlohmann::json::array();
    for (int i = 0; i < o.runs; ++i) {
        // A new list for each run; passing its address to PlayBot is what makes it note the steps.
        std::vector<SimStep> steps;
        const std::uint32_t runSeed = cq::RunSeeds::RunSeed(seed, static_cast<std::uint64_t>(i));
        reports.push_back(world.PlayBot(i, runSeed, &steps));
        nlohmann::json s = nlohmann::json::array();
        for (const SimStep& step : steps) {
            nlohmann::json j = cq::cmd::ToJson(step.command);
            // The digest is stored in the same object as the command's own fields, where Replay
            // looks for it.
            j["digest"] = step.digest;
            s.push_back(std::move(j));
        }
        runs.push_back({{"seed", runSeed}, {"steps", std::move(s)}});
    }
    // The content hash and the hero are stored because Replay needs both: the hero to set up the
    // world, the hash to refuse other content.
    nlohmann::json body = {{"version", kRecordVersion}, {"content", world.ContentHash()}, {"seed", seed}, {"hero", o.hero}, {"runs", runs}};
    nlohmann::json file = {{"check", RecordCheck(body)}, {"body", body}};
    // Written once, after the last run, so a session that is broken off leaves no partial
    // recording.
    if (!eng::AtomicFile::Write(o.record, file.dump(1) + "\n", error)) {
        std::fprintf(stderr, "cragmoor sim: --record: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// The recording's runs and its starting options; a one-line fault when the file is not a whole, unedited
// recording of this content.
bool ReadRecording(const std::string& path, nlohmann::json& body, std::string& error) {
    std::string text;
    if (!eng::AtomicFile::Read(path, text)) return error = path + ": can not be read", false;
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object() || !file.contains("body") || !file.contains("check") || !file["check"].is_string())
        return error = path + ": not a recording (truncated, or not written by cragmoor sim)", false;
    body = file["body"];
    // Checked before any field of the body is used, so an altered file is reported as such and not
    // as a missing field.
    if (RecordCheck(body) != file["check"].get<std::string>())
        return error = path + ": the recording was edited after it was written (its check does not match)", false;
    // A body without a version reads as 0 and is refused too.
    if (body.value("version", 0) != kRecordVersion) return error = path + ": a recording of another version", false;
    if (!body.contains("runs") || !body["runs"].is_array()) return error = path + ": field 'runs' is missing", false;
    return true;
}

int Replay(const SimOptions& given, const std::string& assets) {
    nlohmann::json body;
    std::string error;
    if (!ReadRecording(given.replay, body, error)) {
        std::fprintf(stderr, "cragmoor sim: %s\n", error.c_str());
        return 1;
    }
    SimOptions o = given;
    // The recorded hero replaces any --hero given, since the steps were played with that one.
    o.hero = body.value("hero", std::string());
    std::vector<std::pair<std::uint32_t, std::vector<SimStep>>> runs;
    // Reads and checks every run before the world opens, so a malformed file is refused before
    // anything is played.
    for (const auto& run : body["runs"]) {
        std::vector<SimStep> steps;
        if (!run.is_object() || !run.contains("steps") || !run["steps"].is_array() || !run.contains("seed") ||
            !run["seed"].is_number_unsigned()) {
            // runs.size() is the number of runs read so far, and so the index of the one at fault,
            // counted from 0.
            std::fprintf(stderr, "cragmoor sim: %s: run %zu: needs 'seed' and 'steps'\n", o.replay.c_str(), runs.size());
            return 1;
        }
        for (const auto& j : run["steps"]) {
            auto c = cq::cmd::FromJson(j, error);
            if (!c || !j.contains("digest") || !j["digest"].is_string()) {
                // Two faults share this message: without a command `error` holds the reason from
                // FromJson, otherwise the digest is missing or not a text.
                std::fprintf(stderr, "cragmoor sim: %s: run %zu step %zu: %s\n", o.replay.c_str(), runs.size(), steps.size(),
                             c ? "needs a 'digest'" : error.c_str());
                return 1;
            }
            steps.push_back({*c, j["digest"].get<std::string>()});
        }
        runs.emplace_back(run["seed"].get<std::uint32_t>(), std::move(steps));
    }
    Scratch scratch;
    SimWorld world;
    if (OpenWorld(o, assets, scratch, world) != 0) return 1;
    // Checked before playing, as digests from other content would differ for reasons that have
    // nothing to do with the game's behaviour.
    if (body.value("content", std::string()) != world.ContentHash()) {
        std::fprintf(stderr, "cragmoor sim: %s: recorded with other content (content hash %s, this content %s)\n",
                     o.replay.c_str(), body.value("content", std::string()).c_str(), world.ContentHash().c_str());
        return 1;
    }
    std::size_t total = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // An empty answer means that every step matched. The first run that differs ends the
        // replay, and later runs are not played.
        const std::string mismatch = world.Replay(runs[r].first, runs[r].second);
        if (!mismatch.empty()) {
            std::fprintf(stderr, "cragmoor sim: %s: run %zu %s\n", o.replay.c_str(), r, mismatch.c_str());
            return 1;
        }
        total += runs[r].second.size();
    }
    std::printf("%s: %zu run(s), %zu steps: every digest matches\n", o.replay.c_str(), runs.size(), total);
    return 0;
}

}  // namespace

// Settles the options, clock and archives first, then hands over to one way of playing and reports
// on what it returns. Exit status 2 is for faulty options and 1 for a failure or a logged error.
int RunSim(const Args& args) {
    SimOptions o;
    std::string error;
    if (!Parse(args, o, error)) {
        std::fprintf(stderr, "cragmoor sim: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // The game's console output is muted unless the variable is set, whatever its value.
    eng::Console::SetMuted(std::getenv("CRAGMOOR_SIM_VERBOSE") == nullptr);
    // The option is in seconds, the clock's offset in milliseconds.
    eng::Clock::SetOffset(o.clockOffset * 1000LL);
    // Runs without a screen are heard by no one: the sound goes to SDL's silent driver.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Lives until the function returns, because with --content `assets` points into this folder
    // while the runs are played.
    Scratch packed;
    std::string assets = eng::Folders::Assets();
    if (!o.content.empty()) {
        assets = packed.Path() + "/assetbundles";
        if (packed.Path().empty() || !PackQuietly(o.content, assets)) {
            std::fprintf(stderr, "cragmoor sim: --content: %s can not be packed\n", o.content.c_str());
            return 1;
        }
    }
    // Looks for the index file itself, so a folder that exists but was never filled is reported
    // here, before a world tries to open.
    if (!std::filesystem::exists(std::filesystem::path(assets) / "assetbundles")) {
        std::fprintf(stderr, "cragmoor sim: no archive index in %s (build the game, or give --content)\n", assets.c_str());
        return 1;
    }
    // Leaves before a seed is chosen and without a summary: the recording brings the seed of each
    // run.
    if (!o.replay.empty()) return Replay(o, assets);
    std::error_code ec;
    // create_directories also answers false when the folder already exists; only a set `ec` makes
    // it a failure.
    if (!o.shots.empty() && !std::filesystem::create_directories(o.shots, ec) && ec) {
        std::fprintf(stderr, "cragmoor sim: --shots: %s: cannot make the folder (%s)\n", o.shots.c_str(), ec.message().c_str());
        return 1;
    }

    // Without --seed one is drawn here. The summary prints it either way, so the same runs can be
    // asked for again with --seed.
    const std::uint64_t seed = o.seed ? *o.seed : cq::RunSeeds::ClockSeed();
    std::vector<nlohmann::json> reports;
    // The order decides: the title and the career come first, then a missing --record means
    // PlayAll, and Record is what remains. A --profile has no branch of its own and goes through
    // PlayAll or Record.
    const int status = o.fromTitle       ? PlayFromTitle(o, seed, assets, reports)
                       : o.career > 0    ? PlayCareer(o, seed, assets, reports)
                       : o.record.empty() ? PlayAll(o, seed, assets, reports)
                                          : Record(o, seed, assets, reports);
    // A world that never came up played nothing to report.
    if (status != 0 && std::none_of(reports.begin(), reports.end(), [](const auto& r) { return r.is_object(); }))
        return status;
    // Runs that a worker never reported are null and are passed over; the others are still
    // printed, even when the status is a failure.
    for (const auto& r : reports) {
        if (r.is_null()) continue;
        if (o.json) std::printf("%s\n", r.dump().c_str());
        else PrintRun(r);
    }
    nlohmann::json summary = Summary(reports, seed, o.hero);
    // A career ends with the home its last run left.
    if (o.career > 0 && !reports.empty() && reports.back().contains("home")) {
        // Copied out of the last report, so adding the task count changes the summary and not the
        // report.
        nlohmann::json career = reports.back()["home"];
        int tasksTaken = 0;
        // Counts the runs whose report has a "task" entry.
        for (const auto& r : reports) tasksTaken += r.contains("task") ? 1 : 0;
        career["taskRuns"] = tasksTaken;
        summary["summary"]["career"] = career;
    }
    if (o.json) {
        std::printf("%s\n", summary.dump().c_str());
    } else {
        // `s` is const, so its keys must exist; Summary sets all of those read here, even for
        // lists without values.
        const nlohmann::json& s = summary.at("summary");
        std::printf("%d runs from seed %llu: median floor %d, rooms %d, kills %d, coins %d; %d warnings, %d errors\n",
                    s["runs"].get<int>(), static_cast<unsigned long long>(seed), s["floor"]["median"].get<int>(),
                    s["rooms"]["median"].get<int>(), s["kills"]["median"].get<int>(), s["coins"]["median"].get<int>(),
                    s["warnings"].get<int>(), s["errors"].get<int>());
        // Present only when the block above added it, so other ways of playing print no career
        // line.
        if (s.contains("career")) {
            const nlohmann::json& c = s["career"];
            std::printf("career: %d floors and %d rooms built, %d artifacts placed, %d heroes unlocked, %d tasks done, %d coins\n",
                        c["floors"].get<int>(), c["rooms"].get<int>(), c["artifacts"].get<int>(), c["heroes"].get<int>(),
                        c["tasks"].get<int>(), c["coins"].get<int>());
        }
    }
    // A logged error anywhere is a fault of the game the runs found.
    return status != 0 ? status : summary["summary"]["errors"].get<int>() > 0 ? 1 : 0;
}

}  // namespace cqapp
