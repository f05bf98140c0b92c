// Shared pieces of the dungeon tests: templates and layouts written in the test, and a world with the
// event bus, the real content tables and the floor map.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/data/DataManager.h"
#include "game/dungeon/MapManager.h"
#include "game/dungeon/TileController.h"
#include "game/frame/EventArgs.h"
#include "game/frame/FrameComponents.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/rules/GameAction.h"
#include "support/EventLog.h"
#include "support/RunWorld.h"
#include "support/TempDir.h"

namespace dungeontest {

using cqtest::ContentDir;
using cqtest::EventLog;

inline std::shared_ptr<const eng::Template> ParseTemplate(const std::string& text, const std::string& file) {
    std::vector<std::string> errors;
    auto t = eng::Template::Parse(text, file, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    return t;
}

inline std::shared_ptr<const eng::Template> ContentTemplate(const std::string& folder, const std::string& name) {
    const auto path = ContentDir() / folder / (name + ".json");
    return ParseTemplate(cqtest::ReadFile(path), path.string());
}

// A layout written as rows of cells: '.' a random slot, '#' a wall, '~' no node, 'E' an entrance of
// group `fixedGroup`, 'F' a fixed node of group `fixedGroup`.
inline std::string LayoutText(const std::vector<std::string>& rows, const std::string& fixedGroup) {
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            if (c == '~') continue;
            nlohmann::json tc = {{"type", "TileController"}, {"_x", x}, {"_y", y}, {"_blocked", c == '#'},
                                 {"_cardGroup", c == 'E' || c == 'F' ? fixedGroup : ""}, {"_entrance", c == 'E'}};
            children.push_back({{"name", "tile_" + std::to_string(x) + "_" + std::to_string(y)},
                                {"position", {static_cast<float>(x), static_cast<float>(y)}},
                                {"components", {tc}}});
        }
    return nlohmann::json{{"name", "layout"}, {"children", children}}.dump();
}

// The event bus, the content tables of the source tree and the map, in a scene of their own.
class MapWorld : public ::testing::Test {
protected:
    void SetUp() override {
        cq::RegisterFrameComponents();
        if (!eng::ComponentRegistry::Has("TileController"))
            eng::ComponentRegistry::Register<cq::TileController>("TileController");
        eng::SceneManager::CreateScene("base");
        eng::GameObject::Create("Events")->AddComponent<cq::GameEventDispatcher>();
        data = MakeData();
        map = eng::GameObject::Create("Map")->AddComponent<cq::MapManager>();
    }
    void TearDown() override {
        log.Stop();
        eng::Engine::Shutdown();
        cq::GameAction::Clear();
    }

    static cq::DataManager* MakeData() {
        eng::GameObject* o = eng::GameObject::Create("Data");
        o->SetActive(false);
        auto* dm = o->AddComponent<cq::DataManager>();
        dm->_tableFolder = (ContentDir() / "tables").string();
        o->SetActive(true);
        return dm;
    }

    // Replaces tables of the world with rows written in the test.
    void LoadTables(const std::vector<std::pair<std::string, std::string>>& tables) {
        cq::ContentReport report;
        for (const auto& [name, text] : tables) data->LoadTable(name, text, name + ".json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }

    std::vector<cq::TileController*> Instantiate(const eng::Template& layout) {
        eng::GameObject* root = layout.Instantiate();
        std::vector<cq::TileController*> nodes;
        root->GetComponentsInChildren(nodes, true);
        return nodes;
    }

    const cq::DeckInfo& Deck(const std::string& key) {
        const cq::DeckInfo* d = data->GetData<cq::DeckInfo>(data->GetId<cq::DeckInfo>(key));
        if (!d) throw std::runtime_error("no deck " + key);
        return *d;
    }

    // Builds a floor; a fault fails the test.
    void Build(const std::vector<cq::TileController*>& nodes, const std::string& deck) {
        std::string fault;
        ASSERT_TRUE(map->InitMapSizeFromNodes(nodes, Deck(deck), fault)) << fault;
    }

    std::string CardKey(int id) { return id < 0 ? "-" : data->GetKey<cq::CardInfo>(id); }

    cq::DataManager* data = nullptr;
    cq::MapManager* map = nullptr;
    EventLog log;
};

}  // namespace dungeontest
