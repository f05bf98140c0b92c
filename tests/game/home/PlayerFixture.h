// The progression tests' world: the event bus, the data layer over the shipped content tables and an
// empty data folder for the account file; a player manager made on demand, and the account as written.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/data/DataManager.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/home/PlayerManager.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/AccountJson.h"
#include "support/TempDir.h"

namespace cqtest {

class Player : public ::testing::Test {
public:
    static cq::EventDispatcher* Bus() { return cq::GameEventDispatcher::Instance(); }

protected:
    void SetUp() override {
        eng::Folders::SetData((dir / "data").string());
        eng::Folders::SetConfig((dir / "config").string());
        eng::Preferences::Reload();
        eng::Random::Seed(7);
        cq::PlayerManager::SetAnalyticsSender(
            [this](const std::string& name, const std::vector<cq::StrStrPair>& values) { sent.push_back({name, values}); });
        eng::SceneManager::CreateScene("base");
        eng::GameObject::Create("Events")->AddComponent<cq::GameEventDispatcher>();
        eng::GameObject* o = eng::GameObject::Create("Data");
        o->SetActive(false);
        data = o->AddComponent<cq::DataManager>();
        data->_tableFolder = (cqtest::SourceDir() / "content/tables").string();
        o->SetActive(true);
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        cq::PlayerManager::SetAnalyticsSender(nullptr);
        cq::PlayerManager::SetHeroSkillFactory(nullptr);
        eng::Folders::SetData("");
        eng::Folders::SetConfig("");
        eng::Preferences::Reload();
    }
    cq::PlayerManager* Make() {
        auto* p = eng::GameObject::Create("Player")->AddComponent<cq::PlayerManager>();
        eng::Engine::Step(1.0f / 32);
        return p;
    }

    // The canonical text of an account, for comparing the live one with what the file holds.
    static std::string Json(const cq::Account4& account) {
        cq::StoredAccount stored;
        stored.account = std::const_pointer_cast<cq::Account4>(
            std::static_pointer_cast<const cq::Account4>(account.shared_from_this()));
        return cq::AccountJson::Dump(stored);
    }
    // The account file read back, in the same canonical text ("" when there is no readable file).
    static std::string SavedJson() {
        auto saved = cq::AccountIOHandler::DeserializeFromFile(cq::PlayerManager::AccountPath());
        return saved ? Json(*saved) : std::string();
    }

    struct Sent {
        std::string name;
        std::vector<cq::StrStrPair> values;
    };
    // The analytics events named `name`, in order.
    std::vector<Sent> SentNamed(const std::string& name) const {
        std::vector<Sent> out;
        for (const Sent& s : sent)
            if (s.name == name) out.push_back(s);
        return out;
    }

    cqtest::TempDir dir;
    cq::DataManager* data = nullptr;
    std::vector<Sent> sent;
};

}  // namespace cqtest
