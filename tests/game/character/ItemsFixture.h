// A scene holding the data layer with small item, equipment and recipe tables written inline, plus a
// journal of the callbacks the run models tell and of the lines logged.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/data/DataManager.h"
#include "game/rules/GameAction.h"

namespace cqtest {

// Ids are row positions.
enum Item { Herb = 0, Relic = 1, Stone = 2, Dust = 3, Potion = 4, BigPotion = 5 };
// The values follow the row order of EquipmentRows. In these rows the part number equals the id as
// well: Shield is id 2 and part 2.
enum Equip { Sword = 0, Dagger = 1, Shield = 2, Mail = 3, Ring = 4 };

// Full rows, so the tables load without faults; only the fields the run models read vary.
inline nlohmann::json ItemRow(const std::string& key, int stack, bool removable, nlohmann::json actions = nlohmann::json::array()) {
    return {{"key", key}, {"stack", stack}, {"name", key + "_n"}, {"desc", key + "_d"}, {"icon", key},
            {"removable", removable}, {"requireTarget", false}, {"actions", std::move(actions)}};
}
inline nlohmann::json EquipRow(const std::string& key, int part, int durability) {
    return {{"key", key}, {"icon", key}, {"name", key + "_n"}, {"part", part}, {"durability", durability},
            {"effects", {0, 1, 2}}};
}

inline std::string ItemRows() {
    // The outermost braces hold one element, so this becomes an array with a single action object;
    // with one pair of braces less it would be a bare object.
    const nlohmann::json heal = {{{"action", "HealthChange"}, {"parameters", {"4", "6"}}}};
    // The order has to match Item, since the position is the id: it_dust stands fourth, so Dust is
    // 3. The herb alone carries an action, the relic alone is not removable, and the dust alone
    // has stack 0.
    return nlohmann::json::array({ItemRow("it_herb", 3, true, heal), ItemRow("it_relic", 1, false),
                                  ItemRow("it_stone", 5, true), ItemRow("it_dust", 0, true),
                                  ItemRow("it_potion", 2, true), ItemRow("it_potion_big", 2, true)})
        .dump();
}

inline std::string EquipmentRows(int swordDurability = 10) {
    return nlohmann::json::array({EquipRow("eq_sword", 0, swordDurability), EquipRow("eq_dagger", 1, 8),
                                  EquipRow("eq_shield", 2, 12), EquipRow("eq_mail", 3, 20),
                                  EquipRow("eq_ring", 4, 5)})
        .dump();
}

// Products and reagents are named by the keys of ItemRows, so a key renamed there must change here
// too.
inline const char* kRecipeRows = R"([
  {"key": "r_potion", "products": ["it_potion", "it_potion_big"],
   "recipe": [{"key": "it_herb", "val": 2}, {"key": "it_stone", "val": 1}],
   "type": 0, "require": 1, "upgradeCosts": [10], "upgradeDesc": ["u0"], "alsoUpgrade": []}
])";

class ItemsScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Added before the tables load, so that lines logged during the rest of SetUp are kept
        // too. The callback captures this fixture and must not outlive it.
        _listener = eng::Console::AddListener(
            [this](const std::string& content, const std::string&, eng::LogType) { logged.push_back(content); });
        eng::SceneManager::CreateScene("run");
        data = eng::GameObject::Create("Data")->AddComponent<cq::DataManager>();
        ASSERT_EQ(cq::DataManager::Instance(), data);
        LoadTable("InventoryItemList", ItemRows());
        LoadTable("EquipmentList", EquipmentRows());
        LoadTable("RecipeList", kRecipeRows);
    }
    // The actions go first because the herb's handler captures this fixture. The listener goes
    // last, so lines logged during the shutdown still reach `logged`.
    void TearDown() override {
        cq::GameAction::Clear();
        eng::Engine::Shutdown();
        eng::Console::RemoveListener(_listener);
    }

    void LoadTable(const std::string& table, const std::string& rows) {
        cq::ContentReport report;
        // A failed assertion leaves just this helper, so SetUp would go on to the next table;
        // gtest then skips the test body. Faults in a table that did load are added one by one
        // without stopping.
        ASSERT_TRUE(data->LoadTable(table, rows, table + ".json", report));
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }

    // Gives the herbs' action a meaning: it records the context it ran with and succeeds when `succeed`.
    void RegisterHerbAction(bool succeed) {
        cq::GameAction::Instance().UnregisterAction("HealthChange");
        cq::GameAction::Instance().RegisterAction(
            "HealthChange", [this, succeed](const cq::EventArgs* args, const cq::EventArgs* info) -> cq::EventArgsPtr {
                // Noted before the outcome is decided, so failed runs are journaled as well. The
                // entry is "args/info" with -1 for a missing side: a first argument of 4 without
                // info gives "4/-1".
                actionRuns.push_back(std::to_string(args ? args->Int(0) : -1) + "/" +
                                     std::to_string(info ? info->Int(0) : -1));
                if (!succeed) return nullptr;
                return std::make_shared<const cq::EventArgs>();
            });
    }

    // Matches a part of a line, case-sensitively, over everything logged since SetUp.
    bool Logged(const std::string& text) const {
        for (const auto& l : logged)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

public:
    // Callback targets: every call becomes one journal line.
    void OnAdd(int cell, int id, int moved, int left) { Note("add", cell, id, moved, left); }
    void OnRemove(int cell, int id, int moved, int left) { Note("remove", cell, id, moved, left); }
    // The fold appends the values from left to right, each cast to int so that enums and bools
    // work too: Note("add", 2, 0, 3, 1) writes "add 2 0 3 1".
    template <typename... I>
    void Note(const char* what, I... values) {
        std::string line = what;
        ((line += " " + std::to_string(static_cast<int>(values))), ...);
        journal.push_back(line);
    }

protected:
    cq::DataManager* data = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> logged;
    std::vector<std::string> actionRuns;

private:
    int _listener = 0;
};

}  // namespace cqtest
