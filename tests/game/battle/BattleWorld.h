// A whole game world for the battle tests: the long-lived managers (the battle controller among them) in a
// base scene, the real content tables with a few test monsters, skills and buffs appended, the shipped
// scenes and the archives that `cragmoor pack` makes from the content folder. A test starts a run in the
// tutorial world and drives it frame by frame at a fixed step.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/assets/AssetBundles.h"
#include "game/assets/AssetComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/battle/PlayerUnit.h"
#include "game/data/DataComponents.h"
#include "game/data/DataManager.h"
#include "game/dungeon/DungeonComponents.h"
#include "game/dungeon/DungeonServices.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/GameManager.h"
#include "game/home/PlayerManager.h"
#include "game/rules/GameAction.h"
#include "support/TempDir.h"

namespace battletest {

namespace fs = std::filesystem;

// Exact in binary, so skill durations turn into exact frame counts.
constexpr float kDt = 1.0f / 32;

inline fs::path ContentDir() { return cqtest::SourceDir() / "content"; }

// "Name(strings...,ints...)" per event heard, in the order heard.
class EventLog {
public:
    // After every game handler, so it hears what the chain let through.
    void Listen(std::string_view name, int priority = 1000) {
        auto& h = _handlers.emplace_back([this, n = std::string(name)](const cq::EventArgs& a) {
            std::string line = n + "(";
            bool first = true;
            auto add = [&](const std::string& v) {
                line += (first ? "" : ",") + v;
                first = false;
            };
            for (int i = 0; i < a.StrLen(); ++i) add(a.Str(i));
            for (int i = 0; i < a.IntLen(); ++i) add(std::to_string(a.Int(i)));
            lines.push_back(line + ")");
            return false;
        });
        _names.emplace_back(name);
        cq::GameEventDispatcher::Instance()->Register(name, cq::EventHandler::Of(h), priority);
    }
    void Stop() {
        auto* bus = cq::GameEventDispatcher::Instance();
        auto it = _handlers.begin();
        for (const auto& n : _names) {
            if (bus) bus->Unregister(n, cq::EventHandler::Of(*it));
            ++it;
        }
        _handlers.clear();
        _names.clear();
    }
    ~EventLog() { Stop(); }
    // The lines of one event, in order.
    std::vector<std::string> Of(std::string_view name) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.compare(0, name.size() + 1, std::string(name) + "(") == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

private:
    std::list<std::function<bool(const cq::EventArgs&)>> _handlers;
    std::vector<std::string> _names;
};

class BattleWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packed = new cqtest::TempDir();
        const std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " pack --content " +
                                ContentDir().string() + " --out " + (packed->Path() / "assetbundles").string() +
                                " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    static void TearDownTestSuite() {
        delete packed;
        packed = nullptr;
    }

    void SetUp() override {
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetCache((dir / "cache").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Folders::SetAssets((packed->Path() / "assetbundles").string());
        eng::Preferences::Reload();
        cq::RegisterFrameComponents();
        cq::RegisterAssetComponents();
        cq::RegisterDataComponents();
        cq::RegisterDungeonComponents();
        cq::RegisterBattleComponents();
        if (!eng::ComponentRegistry::Has("PlayerManager"))
            eng::ComponentRegistry::Register<cq::PlayerManager>("PlayerManager");
        cq::DungeonServices::SetSoundPlayer([this](const std::string& sfx) { sounds.push_back(sfx); });
        eng::SceneManager::ClearCatalog();
        std::vector<std::string> errors;
        eng::SceneManager::LoadCatalog((ContentDir() / "scenes").string(), errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        eng::SceneManager::AddSceneData("battle_base", BaseScene(), "battle_base");
        eng::SceneManager::LoadSceneAsync("battle_base");
        Frames(1);
        ASSERT_TRUE(cq::GameManager::Instance());
        ASSERT_TRUE(Battle());
        // Before the run starts: reloading a table rebuilds every runtime record the run would hold.
        AppendTestRows();
        LoadArchives({"layouts", "rooms", "galleries_tiles"});
        StartTutorialRun();
        ASSERT_TRUE(Hero());
    }
    void TearDown() override {
        log.Stop();
        eng::Engine::Shutdown();
        eng::SceneManager::ClearCatalog();
        cq::GameAction::Clear();
        cq::DungeonServices::SetSoundPlayer(nullptr);
        for (auto set : {eng::Folders::SetCache, eng::Folders::SetData, eng::Folders::SetConfig, eng::Folders::SetAssets})
            set("");
        eng::Preferences::Reload();
    }

    static nlohmann::json BaseScene() {
        auto ref = [](const char* path) { return nlohmann::json{{"ref", path}}; };
        return nlohmann::json{{"objects", {
            {{"name", "Events"}, {"components", {{{"type", "GameEventDispatcher"}}}}},
            {{"name", "Data"}, {"components", {{{"type", "DataManager"}, {"_tableFolder", (ContentDir() / "tables").string()}}}}},
            {{"name", "Scenes"}, {"components", {{{"type", "SceneStackManager"}}}}},
            {{"name", "Assets"}, {"components", {{{"type", "AssetBundles"}}}}},
            {{"name", "Player"}, {"components", {{{"type", "PlayerManager"}}}}},
            {{"name", "Map"}, {"components", {{{"type", "MapManager"}}}}},
            {{"name", "Level"}, {"components", {{{"type", "LevelManager"}}}}},
            {{"name", "Loot"}, {"components", {{{"type", "LootManager"}}}}},
            {{"name", "Battle"}, {"components", {{{"type", "BattleManager"}}}}},
            {{"name", "GameManager"}, {"components", {{{"type", "GameManager"}, {"_mapManager", ref("Map")},
                {"_levelManager", ref("Level")}, {"_playerManager", ref("Player")}, {"_lootManager", ref("Loot")},
                {"_battleManager", ref("Battle")}}}}},
        }}};
    }

    // Test rows after the shipped ones, so every shipped id stays where it is. Skill texts are their own
    // keys (no text table is plugged in), so they show how {0} was filled.
    void AppendTestRows() {
        auto skill = [](const char* key, const char* action, const char* anim, const char* text, float time,
                        const char* targetText, float targetTime) {
            return nlohmann::json{{"key", key}, {"action", action}, {"animation", anim}, {"effect", std::string("fx_") + key},
                                  {"icon", std::string("ic_") + key}, {"text", text}, {"time", time},
                                  {"sfx", std::string("S_") + key}, {"targetAnim", std::string(anim) + "_hurt"},
                                  {"targetEffect", ""}, {"targetIcon", ""}, {"targetText", targetText},
                                  {"targetTime", targetTime}, {"targetSfx", ""}};
        };
        Append("SkillList", {
            skill("t_hit", "Attack", "t_strike", "", 0.5f, "hit {0}", 0.25f),
            skill("t_quick", "Attack", "t_quick", "", 0.0f, "", 0.0f),
            skill("t_lurk", "Ambush", "t_lurk", "lurks {0}", 0.25f, "", 0.0f),
            skill("t_drain", "Leech", "t_drain", "drains {0}", 0.25f, "", 0.0f),
            skill("t_curse", "CombatBuff", "t_cast", "", 0.25f, "cursed with {0}", 0.25f),
            skill("t_rust", "SunderArmor", "t_rust", "", 0.25f, "rusts {0}", 0.0f),
            skill("t_burst", "SelfDestruction", "t_burst", "bursts for {0}", 0.75f, "", 0.5f),
            skill("t_steal", "LostItem", "t_steal", "", 0.25f, "stolen {0}", 0.0f),
        });
        auto buff = [](const char* key, const char* type, int priority, int stack, const char* action, float f, float e,
                       std::vector<std::string> counters) {
            return nlohmann::json{{"key", key}, {"buffname", std::string("ids_") + key}, {"stack", stack}, {"type", type},
                                  {"priority", priority}, {"sfx", "BuffUp"}, {"effect", "fx_buff_up"},
                                  {"actions", {{{"action", action}, {"parameters", {std::to_string(f), std::to_string(e)}}}}},
                                  {"counterbuff", counters}};
        };
        Append("BattleBuffList", {
            buff("tb_rage", "Rage", 1, 3, "AtkBuff", 0, 2, {}),
            buff("tb_rage_low", "Rage", 0, 2, "AtkBuff", 0, 1, {}),
            buff("tb_rage_high", "Rage", 2, 3, "AtkBuff", 0, 3, {}),
            buff("tb_calm", "Calm", 1, 2, "DefBuff", 0, 1, {"Rage"}),
            buff("tb_calm_low", "Calm", 0, 2, "DefBuff", 0, 1, {"Rage"}),
            buff("tb_calm_high", "Calm", 2, 2, "DefBuff", 0, 1, {"Rage"}),
            buff("tb_gush", "Gush", 1, 2, "BleedBuff", 0.5f, 1, {}),
            buff("tb_feed", "Feed", 1, 3, "LeechBuff", 0.5f, 0, {}),
            buff("tb_brief", "Brief", 1, 1, "HpBuff", 0, 5, {}),
        });
        auto type = [](const char* key, const char* species, std::vector<int> base) {
            return nlohmann::json{{"key", key}, {"icon", key}, {"species", species}, {"deadSfx", std::string("Die_") + key},
                                  {"baseAttributes", base}, {"incrAttributes", {0, 0, 0}}};
        };
        Append("MonsterTypeList", {
            type("mt_t_ghoul", "undead", {40, 1, 3}),
            type("mt_t_hound", "animal", {40, 1, 3}),
            type("mt_t_frail", "undead", {1, 0, 5}),
        });
        auto entry = [](const char* skill, std::vector<std::string> params = {}) {
            return nlohmann::json{{"action", skill}, {"parameters", params}};
        };
        auto monster = [](const char* key, const char* type, nlohmann::json start, nlohmann::json attack,
                          nlohmann::json dead) {
            return nlohmann::json{{"key", key}, {"monsterType", type}, {"OnRoundStart", start}, {"OnAttack", attack},
                                  {"OnDead", dead}};
        };
        const auto none = nlohmann::json::array();
        Append("MonsterList", {
            monster("mon_t_ghoul", "mt_t_ghoul", none, {entry("t_hit")}, none),
            monster("mon_t_hound", "mt_t_hound", none, {entry("t_hit")}, none),
            monster("mon_t_ambusher", "mt_t_ghoul", {entry("t_lurk")}, {entry("t_hit")}, none),
            monster("mon_t_late", "mt_t_ghoul", none, {entry("t_hit"), entry("t_lurk")}, none),
            monster("mon_t_frail", "mt_t_frail", none, {entry("t_hit")},
                    {entry("t_burst", {"1.0"}), entry("t_curse", {"tb_rage_low"})}),
            monster("mon_t_hexer", "mt_t_ghoul", {entry("t_curse", {"tb_brief"})}, {entry("t_quick")}, none),
        });
        nlohmann::json groups = nlohmann::json::array();
        for (const char* m : {"ghoul", "hound", "ambusher", "late", "frail", "hexer"})
            groups.push_back({{"key", std::string("mg_t_") + m}, {"monster", {{{"key", std::string("mon_t_") + m}, {"val", 1}}}}});
        groups.push_back({{"key", "mg_t_none"}, {"monster", nlohmann::json::array()}});
        Append("MonsterGroupList", groups);
    }

    void Append(const std::string& table, const nlohmann::json& rows) {
        auto all = nlohmann::json::parse(cqtest::ReadFile(ContentDir() / "tables" / (table + ".json")));
        for (const auto& r : rows) all.push_back(r);
        cq::ContentReport report;
        Data()->LoadTable(table, all.dump(), table + ".json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }

    void LoadArchives(std::initializer_list<const char*> names) {
        auto* bundles = cq::AssetBundles::Instance();
        ASSERT_TRUE(bundles);
        bundles->SetupLocalResources();
        ASSERT_TRUE(FramesUntil([&] { return bundles->IsInited(); }));
        int pending = static_cast<int>(names.size());
        for (const char* n : names)
            bundles->DownloadAssetBundle(n, [&pending](const std::string& name, cq::DownloadResult r, const std::string& e) {
                EXPECT_EQ(r, cq::DownloadResult::Success) << name << ": " << e;
                --pending;
                return cq::DownloadResponse::Continue;
            });
        ASSERT_TRUE(FramesUntil([&] { return pending == 0; }));
    }

    // The tutorial world: its entrance opens onto the rat's crate at (1, 1).
    void StartTutorialRun() {
        bool ready = false;
        auto onReady = [&](const cq::EventArgs&) { return ready = true, false; };
        Bus()->Register(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady), 900);
        Bus()->Call(cq::EventNames::LoadDungeon, cq::EventArgs3Int(Id<cq::LevelInfo>("w0_tutorial"), 0, 0));
        EXPECT_TRUE(FramesUntil([&] { return ready; }));
        Bus()->Unregister(cq::EventNames::FinishSwitchSceneAnimation, cq::EventHandler::Of(onReady));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::Step(kDt);
    }
    template <typename Pred>
    bool FramesUntil(Pred done, int most = 2000) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            eng::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    // A monster of the group on a cell, as a flipped monster card places it.
    cq::EnemyUnit* Place(const std::string& group, int x, int y) {
        Battle()->BeforeTileFlipped(cq::EventArgs3Int(0, x, y));
        const cq::EventArgs1Str args(group);
        const auto result = cq::GameAction::Instance().RunAction("EnterBattle", &args, nullptr);
        EXPECT_TRUE(result) << group;
        return result ? Battle()->Enemies().back().get() : nullptr;
    }
    void Tap(int x, int y) { Bus()->Call(cq::EventNames::ClickCard, cq::EventArgs3Int(x, y, 1)); }
    bool InRound() const { return Battle()->CurrentStep() != cq::BattleManager::BattleStep::None; }
    // Frames until the running round has ended; false when it never does.
    bool FinishRound() {
        for (int i = 0; i < 400 && InRound(); ++i) eng::Engine::Step(kDt);
        return !InRound();
    }
    // One tap and the whole round it starts.
    void Round(int x, int y) {
        Tap(x, y);
        ASSERT_TRUE(FinishRound());
    }

    static cq::BattleManager* Battle() { return cq::GameManager::Instance()->BattleManager(); }
    static cq::LevelManager* Level() { return cq::GameManager::Instance()->LevelManager(); }
    static cq::MapManager* Map() { return cq::GameManager::Instance()->MapManager(); }
    static cq::PlayerUnit* Hero() { return Level()->BattleUnit(); }
    static cq::PlayerManager* Player() { return cq::GameManager::Instance()->PlayerManager(); }
    static cq::DataManager* Data() { return cq::DataManager::Instance(); }
    static cq::EventDispatcher* Bus() { return cq::GameEventDispatcher::Instance(); }
    static int HP(const cq::BattleUnit& u) { return u.Character()[cq::AttributeType::HP]; }
    static int ATT(const cq::BattleUnit& u) { return u.Character()[cq::AttributeType::ATT]; }
    static int DEF(const cq::BattleUnit& u) { return u.Character()[cq::AttributeType::DEF]; }

    template <typename T>
    static int Id(const std::string& key) {
        return Data()->GetId<T>(key);
    }

    static inline cqtest::TempDir* packed = nullptr;
    cqtest::TempDir dir;
    EventLog log;
    std::vector<std::string> sounds;
};

}  // namespace battletest
