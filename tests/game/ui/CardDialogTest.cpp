#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Text.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/ui/ActionDialog.h"

namespace {

using cq::EventNames;
using nlohmann::json;

// The tutorial floor with one test card in the crate's and the sconce's groups; entering the floor
// turns (0, 2) and (2, 2) face up.
class CardDialogs : public uitest::UiWorld {
protected:
    static constexpr int kAx = 0, kAy = 2;
    static constexpr int kBx = 2, kBy = 2;

    void Load(const std::string& table, const json& rows) {
        cq::ContentReport report;
        Data()->LoadTable(table, rows.dump(), table + ".json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }
    static json Table(const std::string& name) {
        return json::parse(cqtest::ReadFile(cqtest::ContentDir() / "tables" / (name + ".json")));
    }

    void StartWith(const json& card) {
        json cards = Table("CardList");
        cards.push_back(card);
        Load("CardList", cards);
        json groups = Table("CardGroupList");
        for (auto& g : groups)
            if (g["key"] == "cg_tut_crate" || g["key"] == "cg_tut_sconce")
                g["cardlist"] = json::array({{{"key", card["key"]}, {"val", 1}}});
        Load("CardGroupList", groups);
        StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
        ASSERT_TRUE(Level()->Player());
    }
    void Tap(int x, int y) { Bus()->Call(EventNames::ClickCard, cq::EventArgs3Int(x, y, 1)); }

    eng::GameObject* Top() const { return UI()->CurUIs().empty() ? nullptr : UI()->CurUIs().back(); }
};

// A card behind an event dialog waits for the player: leaving on its panel leaves the card alone;
// going on shows the result dialog, whose answer runs the card's actions, whose own dialog shows the
// amount.
TEST_F(CardDialogs, ACardWaitsForTheAnswerGivenOnItsPanels) {
    json card = {{"key", "tc_door"}, {"_title", "t"}, {"_modelPath", "tc_door"}, {"_desc", ""}, {"_noCost", false},
                 {"_conditionRemain", false}, {"_openSfx", ""}, {"_closeSfx", ""},
                 {"_condition", {{"action", "True"}, {"parameters", json::array()}}}, {"_onFlip", json::array()},
                 {"_onSuccess", json::array({{{"action", "CoinChange"}, {"parameters", {"5", "5"}}}})}, {"_onFail", json::array()},
                 {"_dialog", "dialog_event"}, {"_dialogDesc", "ids_card_stairs_sealed_fa1"},
                 {"_succDialog", "dialog_event_result"}, {"_succDialogDesc", "ids_card_coins_purse_sa0"},
                 {"_failDialog", ""}, {"_failDialogDesc", ""},
                 {"_succActionDialogs", {"dialog_value"}}, {"_succActionDialogDescs", {"ids_card_coins_purse_sa0"}},
                 {"_failActionDialogs", json::array()}, {"_failActionDialogDescs", json::array()}};
    cq::UIManager::ConnectDungeonServices();
    StartWith(card);
    if (HasFatalFailure()) return;
    UI()->CloseUI(std::string("dungeon"));
    const int light = Level()->Light();
    const int coins = Level()->Coin();

    Tap(kAx, kAy);
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->Name(), "dialog_event");
    Settle();
    Click(Top(), "Box/Leave");
    Settle();
    EXPECT_EQ(UI()->GetCurUICount(), 0);
    EXPECT_EQ(Level()->Coin(), coins);
    EXPECT_EQ(Level()->Light(), light) << "a card left alone costs nothing";

    Tap(kBx, kBy);
    ASSERT_TRUE(Top());
    Settle();
    Click(Top(), "Box/Enter");
    Settle();
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->Name(), "dialog_event_result");
    EXPECT_EQ(Level()->Coin(), coins) << "the result waits for its own answer";
    Click(Top(), "Box/Ok");
    Settle();
    EXPECT_GT(Level()->Coin(), coins);
    EXPECT_EQ(Level()->Light(), light - 1);
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->Name(), "dialog_value");
    auto* value = Top()->GetComponent<cq::ValueChangeDialog>();
    ASSERT_TRUE(value && value->text);
    EXPECT_NE(value->text->text.find('5'), std::string::npos) << value->text->text;
    Click(Top(), "Box/Ok");
    Settle();
    EXPECT_EQ(UI()->GetCurUICount(), 0);
}

}  // namespace
