#include "app/SimWorld.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/GameSetup.h"
#include "app/RunStart.h"
#include "app/TouchPlayer.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/Transfer.h"
#include "game/assets/AssetBundles.h"
#include "engine/core/Console.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/BattleManager.h"
#include "game/character/Character.h"
#include "game/command/CommandSeam.h"
#include "game/command/HomeBot.h"
#include "game/command/RunDigest.h"
#include "game/command/SimBot.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/QuestManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameConstant.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/frame/RuleTime.h"
#include "game/home/PlayerManager.h"
#include "game/home/TasksManager.h"
#include "game/save/AccountIOHandler.h"
#include "game/tutorial/TutorialButtons.h"
#include "game/ui/UIManager.h"
#include "engine/ui/Button.h"

namespace cqapp {

namespace {

constexpr float kDt = 1.0f / 30.0f;
// Longer than any scene switch or floor change takes; a run that waits longer is stuck.
constexpr int kMostFrames = 3000;
// A run that has not ended after this many commands is sent home.
constexpr int kMostCommands = 4000;
constexpr int kMessagesKept = 5;
// A visit home that asks for more than this has gone round in circles.
constexpr int kMostHomeCommands = 200;
// The hours between two runs of a career, and how often a career run is a task run instead.
constexpr std::int64_t kCareerGapMs = 3LL * 3600 * 1000;
constexpr int kTaskEvery = 4;
// A player at home waits out a build this short (the first floor's rooms) rather than leave it for the next visit.
constexpr int kHomeWaitSeconds = 120;

cq::GameManager* Gm() { return cq::GameManager::Instance(); }
cq::LevelManager* Level() { return Gm() ? Gm()->LevelManager() : nullptr; }
cq::EventDispatcher* Bus() { return cq::GameEventDispatcher::Instance(); }

}  // namespace

// What one run has seen so far; filled at its end, before the run controller lets it go.
struct SimWorld::Run {
    int commands = 0;
    int refused = 0;
    bool died = false;
    bool wentHome = false;
    bool ended = false;
    bool noted = false;
    bool stuck = false;  // on screen: a command the screen offered no way to do
    int darkFloor = 0;   // the first floor on which the light ran out; 0 while it never has
    std::string cause;   // what the hero died of: "battle", "darkness" or "event"
    nlohmann::json report = nlohmann::json::object();
    std::function<bool(const cq::EventArgs&)> onExit;
    std::function<bool(const cq::EventArgs&)> onGameOver;
};

namespace {

std::string RulesContentHash() {
    cq::AssetBundles* bundles = cq::AssetBundles::Instance();
    const cq::DataManager* data = cq::DataManager::Instance();
    if (!bundles || !data) return {};
    std::string bytes;
    for (const std::string& table : cq::DataManager::TableNames()) {
        eng::AssetPtr asset = bundles->LoadAsset<eng::Asset>("data", "Assets/Data/Tables/" + table + ".json");
        bytes += table + '\n' + (asset ? asset->Bytes() : std::string()) + '\n';
    }
    std::vector<std::string> archives = {"layouts", "rooms"};
    for (int i = 0; i < data->LevelListCount(); ++i)
        if (const cq::LevelInfo* level = data->GetData<cq::LevelInfo>(i)) archives.push_back(level->builder + "_tiles");
    for (const std::string& name : archives) {
        const cq::AssetBundleRecord* record = bundles->Record(name);
        bytes += name + ' ' + (record ? record->hash.ToString() : std::string("-")) + '\n';
    }
    return eng::Xxh128(bytes).ToString();
}

}  // namespace

SimWorld::SimWorld() = default;

SimWorld::~SimWorld() {
    _seam.reset();
    DisconnectInterface();
    eng::Engine::Shutdown();
    _touch.reset();
    if (_listener >= 0) eng::Console::RemoveListener(_listener);
    cq::RuleTime::SetInstant(false);
    eng::Transfer::HoldUntilSettled(false);
    if (_career) eng::Clock::Release();
}

bool SimWorld::Open(const SimSetup& setup, std::string& error, bool& usage) {
    usage = false;
    const std::filesystem::path scratch(setup.scratchDir);
    eng::Folders::SetData((scratch / "data").string());
    eng::Folders::SetCache((scratch / "cache").string());
    eng::Folders::SetConfig((scratch / "config").string());
    eng::Folders::SetAssets(setup.assetsDir);
    eng::Preferences::Reload();
    _listener = eng::Console::AddListener([this](const std::string& content, const std::string&, eng::LogType type) {
        if (type == eng::LogType::Log) return;
        (type == eng::LogType::Warning ? _warnings : _errors) += 1;
        if (static_cast<int>(_messages.size()) < kMessagesKept) _messages.push_back(content);
    });

    RegisterComponents();
    // The archives come in on transfer threads, each between two frames, as on the fixed clock of play.
    eng::Transfer::HoldUntilSettled(true);
    // A simulation's runs follow from its seed alone, never from the moment the game was set up.
    cq::GameManager::SetRepeatableStart(true);
    if (setup.throughScreen) {
        _touch = TouchPlayer::Open([this] { StepFrame(); }, error);
        if (!_touch) return false;
        ConnectInterface();
        // No advertisement fills, as without a screen: a card that offers one then plays the same.
        cq::DungeonServices::SetVideoAd(nullptr, nullptr);
        cq::DungeonServices::SetInterstitialAd(nullptr);
        _shotsDir = setup.shotsDir;
    }
    std::vector<std::string> faults;
    if (!LoadScenes(setup.contentDir, faults)) {
        error = faults.empty() ? "the scenes do not load" : faults.front();
        return false;
    }
    // On screen every blow and floor change takes its time, as a player sees it.
    cq::RuleTime::SetInstant(!_touch);
    eng::SceneManager::LoadSceneAsync(setup.fromTitle ? "startup" : "base", eng::LoadSceneMode::Single);
    auto ready = [] {
        return Gm() && Gm()->PlayerManager() && Gm()->PlayerManager()->Account() && Level() && Gm()->BattleManager();
    };
    for (int i = 0; i < 20 * kMostFrames && !ready(); ++i) StepFrame();
    if (!ready()) {
        error = "the game scene never came up (are the archives in " + setup.assetsDir + "?)";
        return false;
    }
    StepFrame();
    _contentHash = RulesContentHash();
    // The seam's relays and dialogs go onto the bus of the world now up.
    if (_touch) {
        _active = cq::CommandSeam::Screen();
    } else {
        _seam = std::make_unique<cq::CommandSeam>();
        _active = _seam.get();
    }
    // The first start of a fresh account: the title comes up and the player goes on from there.
    _fromTitle = setup.fromTitle;
    if (_fromTitle) return true;

    cq::PlayerManager* players = Gm()->PlayerManager();
    std::shared_ptr<cq::Account4> account = cq::Account4::Create();
    if (!setup.accountFile.empty()) {
        account = cq::AccountIOHandler::DeserializeFromFile(setup.accountFile);
        if (!account) {
            error = setup.accountFile + ": not a readable account";
            return false;
        }
    }
    if (setup.profile) cq::ApplyBalanceProfile(*setup.profile, *account, *cq::DataManager::Instance());
    _balance = setup.profile.has_value();
    _lightItems = setup.lightItems;
    players->AdoptAccount(account);
    if (!setup.hero.empty()) {
        const int hero = cq::DataManager::Instance()->GetId<cq::HeroInfo>(setup.hero);
        if (hero < 0) {
            error = "--hero: no hero has the key '" + setup.hero + "'";
            usage = true;
            return false;
        }
        Bus()->Call(cq::EventNames::ChangeHero, cq::EventArgs1Int(hero));
        if (players->HeroId() != hero) {
            error = "--hero: hero '" + setup.hero + "' is not unlocked in the starting account";
            usage = true;
            return false;
        }
    }
    if (!setup.world.empty()) {
        cq::DataManager* data = cq::DataManager::Instance();
        const int world = data->GetId<cq::LevelInfo>(setup.world);
        if (world < 0) {
            error = "--world: no world has the key '" + setup.world + "'";
            usage = true;
            return false;
        }
        const int first = WorldFirstFloor(*data, world);
        _start = cq::cmd::StartRun{world, 0, first};
    }
    _rateApp = eng::Preferences::GetInt(std::string(cq::GameConstant::RateApp), 0);
    _account.assign(cq::AccountIOHandler::kInnerBufferSize * 2, '\0');
    _accountLength = cq::AccountIOHandler::SerializeToMemory(*players->Account(), _account);
    if (_accountLength <= 0) {
        error = "the starting account can not be written";
        return false;
    }
    // The first way home, as the title's button takes it.
    Bus()->Call(cq::EventNames::EnterHome, cq::EventArgs1Int(1));
    if (!Settle()) {
        error = "the home never came up";
        return false;
    }
    return true;
}

void SimWorld::StepFrame() {
    if (_touch) {
        FollowInterface();
        _touch->Frame();
    } else {
        eng::Engine::Step(kDt);
    }
    eng::Transfer::SettleBetweenFrames();
    ++_frames;
    if (_frameHook) _frameHook();
}

bool SimWorld::Settle() {
    for (int i = 0; i < kMostFrames; ++i) {
        if (!_active->IsBusy()) return true;
        StepFrame();
    }
    return !_active->IsBusy();
}

std::string SimWorld::Issue(const cq::cmd::Command& command, Run& run) {
    ++run.commands;
    const bool start = std::holds_alternative<cq::cmd::StartRun>(command);
    if (_touch && !start) {
        // The screens issue what the taps mean; what the seam refuses is logged there.
        const std::string fault = _touch->Perform(command, *_active);
        if (!fault.empty()) {
            cq::Log::Error("through the screen, '{0}': {1}", cq::cmd::Describe(command), fault);
            return fault;
        }
        if (std::holds_alternative<cq::cmd::GoHome>(command)) run.wentHome = true;
        if (!_touch->Settle(*_active)) cq::Log::Error("the screen did not settle after '{0}'", cq::cmd::Describe(command));
        return {};
    }
    if (_touch && _fromTitle) return StartByTouch();
    // The home's screens are not the dungeon's: a run is started on the seam, on screen too.
    std::string why = _active->Issue(command);
    if (!why.empty()) ++run.refused;
    if (std::holds_alternative<cq::cmd::GoHome>(command) && why.empty()) run.wentHome = true;
    if (!Settle()) cq::Log::Error("the run did not settle after '{0}'", cq::cmd::Describe(command));
    if (_touch && !_touch->Settle(*_active)) cq::Log::Error("the screen did not settle after the start");
    return why;
}

void SimWorld::StartRun(std::uint32_t runSeed, Run& run) {
    _warnings = _errors = 0;
    _messages.clear();
    cq::PlayerManager* players = Gm()->PlayerManager();
    if (!_career && !_fromTitle)
        players->AdoptAccount(cq::AccountIOHandler::DeserializeFromMemory(_account, static_cast<int>(_accountLength)));
    // The one stored setting a run's rules read (whether the player was sent to rate the game) starts
    // every run as the world began.
    eng::Preferences::SetInt(std::string(cq::GameConstant::RateApp), _rateApp);
    // The run as it stood when it ended: at the hero's death (a floor change under way goes on behind the
    // result panel for as long as the panel stays), else when the run is handed over.
    auto note = [&run] {
        cq::LevelManager* level = Level();
        if (!level || !level->Player() || run.noted) return;
        run.noted = true;
        const cq::LevelInfo* world = level->GetLevelInfo();
        int shards = 0;
        for (const auto& s : level->ShardLoots()) shards += s.val;
        run.report["world"] = world ? world->key : std::string();
        run.report["floor"] = level->CurrentLevel() + 1;
        run.report["floors"] = level->CurrentLevel() - level->StartLevel() + 1;
        run.report["rooms"] = Gm()->MapManager() ? Gm()->MapManager()->ExploredTile() : 0;
        run.report["kills"] = Gm()->BattleManager() ? Gm()->BattleManager()->KilledCnt() : 0;
        run.report["coins"] = level->Coin();
        run.report["shards"] = shards;
    };
    run.onExit = [this, &run, note](const cq::EventArgs&) {
        cq::LevelManager* level = Level();
        if (!level || !level->Player() || run.ended) return false;
        note();
        run.ended = true;
        // A task run's result is taken as its result panel takes it.
        cq::TasksManager* tasks = Gm()->TasksManager();
        if (_career && tasks && level->Quest()) {
            const auto result = tasks->FinishTask(level->Quest()->IsNormal(), level->Quest()->Count());
            if (result && result->won) ++_tasksDone;
            run.report["task"] = tasks->CurrentTaskKey();
            run.report["taskWon"] = result && result->won;
        }
        return false;
    };
    run.onGameOver = [&run, note](const cq::EventArgs&) {
        note();
        return run.died = true, false;
    };
    // Before the run controller hands the run over (200).
    Bus()->Register(cq::EventNames::ExitLevel, cq::EventHandler::Of(run.onExit), 50);
    Bus()->Register(cq::EventNames::GameOver, cq::EventHandler::Of(run.onGameOver), 50);
    _active->SetNextRunSeed(runSeed);
}

void SimWorld::Finish(Run& run) {
    // A run the bot could not go on with is ended as its result panel would end it, so the next run
    // starts from home.
    if (run.stuck && _active->InRun()) Bus()->Call(cq::EventNames::ExitLevel, cq::EventArgs());
    for (int i = 0; i < kMostFrames && (_active->InRun() || _active->IsBusy()); ++i) {
        StepFrame();
    }
    Bus()->Unregister(cq::EventNames::ExitLevel, cq::EventHandler::Of(run.onExit));
    Bus()->Unregister(cq::EventNames::GameOver, cq::EventHandler::Of(run.onGameOver));
    if (!run.ended) run.report["world"] = "";
    const char* end = run.died ? "death" : run.wentHome ? "home" : "abandoned";
    if ((run.commands >= kMostCommands && !run.died) || run.stuck) end = "stuck";
    run.report["end"] = end;
    run.report["commands"] = run.commands;
    run.report["refused"] = run.refused;
    run.report["warnings"] = _warnings;
    run.report["errors"] = _errors;
    if (!_messages.empty()) run.report["messages"] = _messages;
}

void SimWorld::Shoot(const std::string& name) {
    if (!_touch || _shotsDir.empty()) return;
    std::string error;
    if (!_touch->Shot((std::filesystem::path(_shotsDir) / (name + ".png")).string(), error))
        cq::Log::Error("the picture {0} was not kept: {1}", name, error);
}

void SimWorld::LeaveByResult(int index, Run& run) {
    for (int i = 0; i < kMostFrames && _active->InRun() && !TouchPlayer::ResultShown(); ++i) StepFrame();
    if (!_active->InRun()) return;
    if (!TouchPlayer::ResultShown()) {
        cq::Log::Error("through the screen: no result panel came up at the run's end");
        run.stuck = true;
        return;
    }
    _touch->Settle(*_active);
    Shoot("run" + std::to_string(index) + "_result");
    if (const std::string why = _touch->LeaveResult(); !why.empty()) {
        cq::Log::Error("through the screen: {0}", why);
        run.stuck = true;
    }
}

nlohmann::json SimWorld::PlayBot(int index, std::uint32_t runSeed, std::vector<SimStep>* steps) {
    return PlayRun(index, runSeed, _start, steps);
}

nlohmann::json SimWorld::PlayRun(int index, std::uint32_t runSeed, const cq::cmd::Command& start,
                                 std::vector<SimStep>* steps) {
    Run run;
    run.report["run"] = index;
    run.report["seed"] = runSeed;
    StartRun(runSeed, run);
    cq::SimBot bot(*_active, cq::BotPolicy{_balance, runSeed ^ 0x5bd1e995u, _lightItems});
    Issue(start, run);
    // The state before the next command; after frames pass it is worked out again only when a command
    // comes, since idle frames need none.
    std::optional<std::uint64_t> digest = cq::RunDigest::Of();
    if (steps) steps->push_back({start, cq::RunDigest::Hex(*digest)});
    int floor = Level()->CurrentLevel();
    const std::string name = "run" + std::to_string(index) + "_";
    if (Level()->Player()) Shoot(name + "floor" + std::to_string(floor + 1));
    int idle = 0;
    // Rooms entered on each floor the hero left for a deeper one; the floor a run ends on is not whole.
    nlohmann::json floorRooms = nlohmann::json::array();
    const auto explored = [] { return Gm()->MapManager() ? Gm()->MapManager()->ExploredTile() : 0; };
    int exploredBefore = 0;
    while (_active->InRun() && !_active->Relays().IsResultShown()) {
        std::optional<cq::cmd::Command> next = run.commands >= kMostCommands ? cq::cmd::GoHome{} : bot.Next();
        if (!next) {
            // Nothing to do for longer than any animation lasts: the run stands still and would never end.
            if (++idle > kMostFrames) {
                cq::Log::Error("the run stood still for {0} frames with nothing to do", kMostFrames);
                run.stuck = true;
                break;
            }
            StepFrame();
            digest.reset();
            continue;
        }
        idle = 0;
        if (!digest) digest = cq::RunDigest::Of();
        const std::string why = Issue(*next, run);
        if (_touch && !why.empty()) {
            Shoot(name + "fault");
            run.stuck = true;
            break;
        }
        const std::uint64_t after = cq::RunDigest::Of();
        if (steps) steps->push_back({*next, cq::RunDigest::Hex(after)});
        bot.Observe(*next, why.empty() && after != *digest);
        digest = after;
        if (Level()->Player() && Level()->Light() <= 0 && run.darkFloor == 0) run.darkFloor = Level()->CurrentLevel() + 1;
        // Darkness hurts on entering a room; a blow in a battle round hurts in the fight.
        if (run.died && run.cause.empty())
            run.cause = bot.Stats().lastFight ? "battle" : Level()->Light() <= 0 ? "darkness" : "event";
        if (Level()->Player() && Level()->CurrentLevel() != floor) {
            floor = Level()->CurrentLevel();
            floorRooms.push_back(explored() - exploredBefore);
            exploredBefore = explored();
            bot.ForgetFloor();
            Shoot(name + "floor" + std::to_string(floor + 1));
        }
    }
    if (_touch && !run.stuck) LeaveByResult(index, run);
    Finish(run);
    if (_balance) {
        run.report["rounds"] = bot.Stats().rounds;
        run.report["fights"] = bot.Stats().fights;
        run.report["checks"] = bot.Stats().checks;
        nlohmann::json byWorld = nlohmann::json::object();
        for (const auto& [world, counts] : bot.Stats().byWorld) byWorld[world] = {counts.first, counts.second};
        run.report["fightsByWorld"] = byWorld;
        run.report["darkFloor"] = run.darkFloor;
        run.report["floorRooms"] = floorRooms;
        if (run.died) run.report["cause"] = run.cause.empty() ? "event" : run.cause;
    }
    return run.report;
}

void SimWorld::BeginCareer(std::int64_t clockStart) {
    _career = true;
    eng::Clock::Fix(clockStart);
}

namespace {

// Seconds until the soonest floor or room under construction is finished; 0 when nothing is being built.
int SoonestBuild(const cq::Account4& a) {
    int soonest = 0;
    const auto consider = [&soonest](int left) {
        if (left > 0 && (soonest == 0 || left < soonest)) soonest = left;
    };
    for (int f = 0; f < a.FloorCount(); ++f) {
        consider(a.FloorBuildTime(f));
        for (int c = 0; c < cq::GameConstant::CellCount; ++c) {
            int left = -1;
            a.CellUnlocked(f, c, left);
            consider(left);
        }
    }
    return soonest;
}

}  // namespace

int SimWorld::KeepHome() {
    cq::HomeBot bot(*_active);
    int done = 0;
    for (int i = 0; i < kMostHomeCommands; ++i) {
        std::optional<cq::cmd::Command> next = bot.Next();
        if (!next && _career) {
            const int wait = SoonestBuild(*Gm()->PlayerManager()->Account());
            if (wait > 0 && wait <= kHomeWaitSeconds) {
                eng::Clock::Advance(wait * 1000LL);
                if (!Settle()) cq::Log::Error("the home did not settle after a wait of {0} s", wait);
                continue;
            }
        }
        if (!next) break;
        if (!_active->Issue(*next).empty()) break;
        ++done;
        if (!Settle()) cq::Log::Error("the home did not settle after '{0}'", cq::cmd::Describe(*next));
    }
    return done;
}

nlohmann::json SimWorld::HomeReport() const {
    const cq::Account4& a = *Gm()->PlayerManager()->Account();
    int floors = 0, rooms = 0;
    for (int f = 0; f < a.FloorCount(); ++f) {
        if (a.FloorBuildTime(f) == 0) ++floors;
        for (int c = 0; c < cq::GameConstant::CellCount; ++c) rooms += a.CellUnlocked(f, c) ? 1 : 0;
    }
    int placed = 0;
    if (a.artifacts)
        for (const auto& r : *a.artifacts) placed += r && r->floor >= 0 ? 1 : 0;
    const auto& heroes = a.UnlockedArtifactSet();
    return {{"floors", floors}, {"rooms", rooms}, {"artifacts", placed}, {"heroes", 1 + (heroes ? heroes->size() : 0)},
            {"hero", Gm()->PlayerManager()->HeroId()}, {"tasks", _tasksDone}, {"coins", a.coin}};
}

nlohmann::json SimWorld::PlayCareerRun(int index, std::uint32_t runSeed) {
    // The player comes back some hours later: what was building has gone on meanwhile.
    if (index > 0) eng::Clock::Advance(kCareerGapMs);
    // The player looks at the task board, which renews the list when its hour has come.
    if (cq::TasksManager* tasks = Gm()->TasksManager()) tasks->RefreshTime();
    const int homeCommands = KeepHome();
    std::optional<cq::cmd::Command> task;
    if (index % kTaskEvery == kTaskEvery - 1) task = cq::HomeBot(*_active).Task();
    nlohmann::json report = PlayRun(index, runSeed, task ? *task : cq::cmd::Command(cq::cmd::StartRun{0, 0, 0}), nullptr);
    report["homeCommands"] = homeCommands;
    report["home"] = HomeReport();
    return report;
}

std::string SimWorld::Replay(std::uint32_t runSeed, const std::vector<SimStep>& steps) {
    Run run;
    StartRun(runSeed, run);
    std::string mismatch;
    for (std::size_t i = 0; i < steps.size() && mismatch.empty(); ++i) {
        const std::string why = Issue(steps[i].command, run);
        const std::string digest = cq::RunDigest::Hex(cq::RunDigest::Of());
        if (digest != steps[i].digest)
            mismatch = "step " + std::to_string(i) + " (" + cq::cmd::Describe(steps[i].command) + "): digest " + digest +
                       ", recorded " + steps[i].digest + (why.empty() ? "" : "; the command was refused: " + why);
    }
    if (mismatch.empty() && _active->InRun()) mismatch = "the recorded steps end before the run does";
    Finish(run);
    return mismatch;
}

// ---- from the title ----

namespace {

// The interface's own panels behind everything else: never closed to get on.
constexpr const char* kBasePanels[] = {"home", "playerinfo", "banner", "dungeon", "title"};

eng::GameObject* PanelShown(std::string_view name) {
    cq::UIManager* ui = cq::UIManager::Instance();
    if (!ui) return nullptr;
    for (eng::GameObject* p : ui->CurUIs())
        if (p->Name() == name && p->ActiveInHierarchy()) return p;
    return nullptr;
}

// The tutorial's own controls: its step buttons (on the button's object) and hint sheets (on the
// sheet), its pointers, its play button and the comic's pages.
bool TutorialControl(const eng::Button& b) {
    if (b.Sends("ClickTileAndCompleteTutorial") || b.Sends("PlayTutorial") || b.Sends("Next")) return true;
    const eng::GameObject* o = b.Object();
    if (o->GetComponent<cq::TutorialEventSender>() || o->GetComponent<cq::TutorialOpenUI>()) return true;
    for (; o; o = o->Parent())
        if (o->GetComponent<cq::TutorialCloseUI>()) return true;
    return false;
}

int TutorialStep() {
    const cq::PlayerManager* players = Gm() ? Gm()->PlayerManager() : nullptr;
    return players ? players->Tutorial() : -1;
}

std::string Numbered(const char* stem, int n) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d", stem, n);
    return name;
}

}  // namespace

void SimWorld::ShootCurtain(const std::string& name) {
    // The curtain of the loading screen, closed over the scene change (base scene, "Loading").
    auto curtain = [] { return eng::GameObject::Find("Loading/Overlay/Curtain") != nullptr; };
    for (int i = 0; i < 30; ++i) {
        if (curtain()) {
            _touch->Wait(6);
            Shoot(name);
            return;
        }
        StepFrame();
    }
}

bool SimWorld::TapTutorialStep() { return _touch->PressFirst(TutorialControl); }

std::string SimWorld::StartByTouch() {
    if (const std::string why = _touch->PressOn("home", "Play"); !why.empty()) return why;
    // Once a waystone is reached the play button opens the entrance: the run from the top.
    _touch->Wait(12);
    if (PanelShown("selectLevel"))
        if (const std::string why = _touch->PressOn("selectLevel", "Click", "-1"); !why.empty()) return why;
    ShootCurtain("loading_run");
    if (!Settle()) cq::Log::Error("the run did not settle after its start");
    if (!_touch->Settle(*_active)) cq::Log::Error("the screen did not settle after the start");
    return {};
}

nlohmann::json SimWorld::PlayTutorial(std::uint32_t runSeed) {
    const cq::DataManager* data = cq::DataManager::Instance();
    const int steps = data ? data->TutorialListCount() : 0;
    Run run;
    run.report["run"] = 0;
    run.report["seed"] = runSeed;
    int taps = 0;
    auto stop = [&](const std::string& why) {
        cq::Log::Error("from the title: {0}", why);
        Shoot("tutorial_fault");
        run.stuck = true;
    };
    for (int i = 0; i < kMostFrames && !PanelShown("title"); ++i) StepFrame();
    if (!PanelShown("title")) stop("the title never came up");
    if (!run.stuck) {
        _touch->Wait(20);
        Shoot("title");
        // The settings once, as a player looks at them first.
        if (_touch->PressFirst([](const eng::Button& b) { return b.Sends("OnSettings"); })) {
            _touch->Wait(20);
            if (PanelShown("setting")) {
                Shoot("settings");
                if (const std::string why = _touch->PressOn("setting", "Close"); !why.empty()) stop(why);
                _touch->Wait(12);
            }
        }
    }
    if (!run.stuck) {
        StartRun(runSeed, run);
        if (const std::string why = _touch->PressOn("title", "OnGoToHome"); !why.empty()) stop(why);
        ShootCurtain("loading");
    }
    cq::SimBot bot(*_active);
    bool inRun = false, runDone = false;
    int floor = -1, shotStep = -1;
    for (int i = 0; i < kMostCommands && !run.stuck && TutorialStep() < steps; ++i) {
        if (!Settle()) cq::Log::Error("from the title: the game did not settle");
        _touch->Settle(*_active);
        const int step = TutorialStep();
        if (step != shotStep) {
            Shoot(Numbered("tutorial_", step));
            shotStep = step;
        }
        if (TapTutorialStep()) {
            ++taps;
            continue;
        }
        if (_active->InRun()) {
            inRun = true;
            if (TouchPlayer::ResultShown()) {
                Shoot("run0_result");
                if (const std::string why = _touch->LeaveResult(); !why.empty()) stop(why);
                continue;
            }
            std::optional<cq::cmd::Command> next = bot.Next();
            if (!next) {
                StepFrame();
                continue;
            }
            const std::uint64_t before = cq::RunDigest::Of();
            if (const std::string why = Issue(*next, run); !why.empty()) {
                stop(why);
                break;
            }
            bot.Observe(*next, cq::RunDigest::Of() != before);
            if (Level()->Player() && Level()->CurrentLevel() != floor) {
                floor = Level()->CurrentLevel();
                bot.ForgetFloor();
                Shoot("run0_floor" + std::to_string(floor + 1));
            }
            continue;
        }
        if (inRun && !runDone) {
            runDone = true;
            Finish(run);
            continue;
        }
        // A screen over the home that the tutorial asks nothing of: the player closes it.
        cq::UIManager* ui = cq::UIManager::Instance();
        eng::GameObject* top = ui && !ui->CurUIs().empty() ? ui->CurUIs().back() : nullptr;
        const bool base = top && std::any_of(std::begin(kBasePanels), std::end(kBasePanels),
                                             [top](const char* n) { return top->Name() == n; });
        if (top && !base && _touch->PressFirst([top](const eng::Button& b) {
                for (const eng::GameObject* o = b.Object(); o; o = o->Parent())
                    if (o == top) return b.Sends("Close");
                return false;
            }))
            continue;
        StepFrame();
    }
    if (!run.stuck && TutorialStep() < steps) stop("the tutorial stopped at step " + std::to_string(TutorialStep()));
    if (!runDone) Finish(run);
    _touch->Wait(30);
    Shoot("home");
    run.report["tutorial"] = TutorialStep();
    run.report["tutorialSteps"] = steps;
    run.report["taps"] = taps;
    return run.report;
}

}  // namespace cqapp
