// A world for the panel tests: the run world's managers and archives, the texts in English, and the
// interface objects of the shipped "game" scene (the UI root and the UI manager with its panel table).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFields.h"
#include "game/localization/L10n.h"
#include "game/localization/LocalizationComponents.h"
#include "game/ui/PanelComponents.h"
#include "game/ui/UIManager.h"
#include "support/RunWorldTest.h"

namespace uitest {

using cqtest::kDt;

// The objects of the shipped "game" scene that make up the interface.
inline nlohmann::json InterfaceScene() {
    auto game = nlohmann::json::parse(cqtest::ReadFile(cqtest::ContentDir() / "scenes" / "game.json"));
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& o : game["objects"])
        if (o["name"] == "UIRoot" || o["name"] == "UI") objects.push_back(o);
    return nlohmann::json{{"objects", objects}};
}

class UiWorld : public cqtest::RunWorldTest {
protected:
    void SetUp() override {
        eng::RegisterUiComponents();
        cq::RegisterLocalizationComponents();
        cq::RegisterPanelComponents();
        OpenWorld("ui_base", Managers());
        if (HasFatalFailure()) return;
        LoadArchives({"ui_prefabs", "data", "layouts", "rooms", "galleries_tiles"});
        cq::L10n::Table().SetLanguage("en");
        _logToken = eng::Console::AddListener([this](const std::string& line, const std::string&, eng::LogType) {
            logged.push_back(line);
        });
        eng::SceneManager::AddSceneData("interface", InterfaceScene(), "interface");
        eng::SceneManager::LoadSceneAsync("interface");
        Frames(1);
        ASSERT_TRUE(UI());
    }
    void TearDown() override {
        eng::Console::RemoveListener(_logToken);
        eng::Input::Instance().Clear();
        cq::L10n::Table().Reset();
        RunWorldTest::TearDown();
    }

    static cq::UIManager* UI() { return cq::UIManager::Instance(); }
    // The managers of the world; suites that need no run leave the run's out.
    virtual std::vector<cqtest::RunManager> Managers() const { return cqtest::RunManagers(); }

    // Frames enough for any open or close motion to end.
    void Settle() { Frames(12); }

    // The back key goes down in the next frame.
    void PressBack() {
        eng::Input& input = eng::Input::Instance();
        input.Push(eng::InputEvent::Back());
        input.BeginFrame(eng::Time::FrameCount() + 1);
        Frames(1);
        input.BeginFrame(eng::Time::FrameCount() + 1);
    }

    static void FinishTutorial() {
        while (Player()->Tutorial() < Data()->TutorialListCount()) Player()->MoveTutorialStep(false);
    }

    // Taps the button at `path` below `panel` the way a release inside it would.
    static void Click(eng::GameObject* panel, const std::string& path) {
        eng::GameObject* o = panel ? panel->FindChild(path) : nullptr;
        auto* button = o ? o->GetComponent<eng::Button>() : nullptr;
        ASSERT_TRUE(button) << "no button at " << path;
        button->Click();
    }

    int Logged(const std::string& part) const {
        int n = 0;
        for (const auto& l : logged) n += l.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> logged;

private:
    int _logToken = 0;
};

// The tutorial floor with one test card in the crate's and the sconce's groups; entering the floor
// turns (0, 2) and (2, 2) face up.
class CardWorld : public UiWorld {
protected:
    static constexpr int kAx = 0, kAy = 2;
    static constexpr int kBx = 2, kBy = 2;

    void Load(const std::string& table, const nlohmann::json& rows) {
        cq::ContentReport report;
        Data()->LoadTable(table, rows.dump(), table + ".json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }
    static nlohmann::json Table(const std::string& name) {
        return nlohmann::json::parse(cqtest::ReadFile(cqtest::ContentDir() / "tables" / (name + ".json")));
    }
    void StartWith(const nlohmann::json& card) {
        nlohmann::json cards = Table("CardList");
        cards.push_back(card);
        Load("CardList", cards);
        nlohmann::json groups = Table("CardGroupList");
        for (auto& g : groups)
            if (g["key"] == "cg_tut_crate" || g["key"] == "cg_tut_sconce")
                g["cardlist"] = nlohmann::json::array({{{"key", card["key"]}, {"val", 1}}});
        Load("CardGroupList", groups);
        StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
        ASSERT_TRUE(Level()->Player());
    }
    // A door behind an event dialog whose entering shows a result dialog and then a coin dialog.
    static nlohmann::json DialogCard() {
        using nlohmann::json;
        return {{"key", "tc_door"}, {"_title", "t"}, {"_modelPath", "tc_door"}, {"_desc", ""}, {"_noCost", false},
                {"_conditionRemain", false}, {"_openSfx", ""}, {"_closeSfx", ""},
                {"_condition", {{"action", "True"}, {"parameters", json::array()}}}, {"_onFlip", json::array()},
                {"_onSuccess", json::array({{{"action", "CoinChange"}, {"parameters", {"5", "5"}}}})}, {"_onFail", json::array()},
                {"_dialog", "dialog_event"}, {"_dialogDesc", "ids_card_stairs_sealed_fa1"},
                {"_succDialog", "dialog_event_result"}, {"_succDialogDesc", "ids_card_coins_purse_sa0"},
                {"_failDialog", ""}, {"_failDialogDesc", ""},
                {"_succActionDialogs", {"dialog_value"}}, {"_succActionDialogDescs", {"ids_card_coins_purse_sa0"}},
                {"_failActionDialogs", json::array()}, {"_failActionDialogDescs", json::array()}};
    }
    eng::GameObject* Top() const { return UI()->CurUIs().empty() ? nullptr : UI()->CurUIs().back(); }
};

}  // namespace uitest
