// A whole game world for the battle tests: the long-lived managers (the battle controller among them) in a
// base scene, the real content tables with a few test monsters, skills and buffs appended, the shipped
// scenes and the archives that `cragmoor pack` makes from the content folder. A test starts a run in the
// tutorial world and drives it frame by frame at a fixed step.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/battle/BattleComponents.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/battle/PlayerUnit.h"
#include "game/frame/EventNames.h"
#include "support/RunWorldTest.h"

namespace battletest {

using cqtest::ContentDir;
using cqtest::EventLog;
using cqtest::kDt;

class BattleWorld : public cqtest::RunWorldTest {
protected:
    void SetUp() override {
        cq::RegisterBattleComponents();
        cq::DungeonServices::SetSoundPlayer([this](const std::string& sfx) { sounds.push_back(sfx); });
        auto managers = cqtest::RunManagers();
        managers.push_back({"Battle", "BattleManager", "_battleManager"});
        OpenWorld("battle_base", managers);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Battle());
        // Before the run starts: reloading a table rebuilds every runtime record the run would hold.
        AppendTestRows();
        LoadArchives({"layouts", "rooms", "galleries_tiles"});
        StartTutorialRun();
        ASSERT_TRUE(Hero());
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
            buff("tb_wither", "Wither", 1, 2, "HpBuff", -0.5f, 0, {}),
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

    // The tutorial world: its entrance opens onto the rat's crate at (1, 1).
    void StartTutorialRun() { StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0); }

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
    static cq::PlayerUnit* Hero() { return Level()->BattleUnit(); }
    static int HP(const cq::BattleUnit& u) { return u.Character()[cq::AttributeType::HP]; }
    static int ATT(const cq::BattleUnit& u) { return u.Character()[cq::AttributeType::ATT]; }
    static int DEF(const cq::BattleUnit& u) { return u.Character()[cq::AttributeType::DEF]; }

    std::vector<std::string> sounds;
};

}  // namespace battletest
