#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Text.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/ui/ActionDialog.h"

namespace {

using cq::EventNames;
using nlohmann::json;

class CardDialogs : public uitest::CardWorld {
protected:
    void Tap(int x, int y) { Bus()->Call(EventNames::ClickCard, cq::EventArgs3Int(x, y, 1)); }
};

// A card behind an event dialog waits for the player: leaving on its panel leaves the card alone;
// going on shows the result dialog, whose answer runs the card's actions, whose own dialog shows the
// amount.
TEST_F(CardDialogs, ACardWaitsForTheAnswerGivenOnItsPanels) {
    const json card = DialogCard();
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

// The value texts say which way an amount went ("You lose {0} HP."), so a loss shows its size, not "-4".
TEST_F(CardDialogs, ALossShowsItsSize) {
    json card = DialogCard();
    card["_dialog"] = "";
    card["_succDialog"] = "";
    card["_onSuccess"] = json::array({{{"action", "CoinChange"}, {"parameters", {"-4", "-4"}}}});
    cq::UIManager::ConnectDungeonServices();
    StartWith(card);
    if (HasFatalFailure()) return;
    UI()->CloseUI(std::string("dungeon"));

    Tap(kAx, kAy);
    Settle();
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->Name(), "dialog_value");
    auto* value = Top()->GetComponent<cq::ValueChangeDialog>();
    ASSERT_TRUE(value && value->text);
    EXPECT_NE(value->text->text.find('4'), std::string::npos) << value->text->text;
    EXPECT_EQ(value->text->text.find("-4"), std::string::npos) << value->text->text;
}

}  // namespace
