#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioComponents.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/craft/CraftComponents.h"
#include "game/craft/UICraftDetail.h"
#include "game/craft/UICraftItem.h"
#include "game/craft/UICraftList.h"
#include "game/craft/UICraftTable.h"
#include "game/data/ContentReport.h"
#include "game/data/InventoryItemList.h"
#include "game/data/LevelList.h"
#include "game/data/RecipeList.h"
#include "game/dungeonui/DungeonUIComponents.h"
#include "game/frame/EventNames.h"
#include "game/ui/PanelText.h"
#include "game/tutorial/TutorialComponents.h"

namespace {

using cq::EventNames;
using nlohmann::json;

// The hero starts with 1 in every crafting skill; the fixture keeps the shipped healing draught and torch
// and adds an alchemy recipe that needs 2 and a smithing recipe of one reagent needed twice, so the lists
// stay the same whatever else the shipped recipes hold.
class CraftScreen : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterAudioComponents();
        cq::RegisterDungeonUIComponents();
        cq::RegisterCraftComponents();
        // The shipped panels carry the tutorial's step components.
        cq::RegisterTutorialComponents();
        UiWorld::SetUp();
        if (HasFatalFailure()) return;
        json rows = json::array();
        for (const json& row : json::parse(cqtest::ReadFile(cqtest::ContentDir() / "tables" / "RecipeList.json")))
            if (row["key"] == "r_healing" || row["key"] == "r_torch") rows.push_back(row);
        rows.push_back(Recipe("r_test_high", 0, 2, "it_glowcap", 1, {"it_tonic_might"}, {}));
        rows.push_back(Recipe("r_test_key", 1, 1, "it_scrap_iron", 2, {"it_key_iron"}, {}));
        cq::ContentReport report;
        Data()->LoadTable("RecipeList", rows.dump(), "RecipeList.json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }

    static json Recipe(const std::string& key, int type, int require, const std::string& reagent, int count,
                       const std::vector<std::string>& products, const std::vector<int>& costs) {
        json desc = json::array();
        for (std::size_t i = 0; i < costs.size(); ++i) desc.push_back("ids_rcp_healing_u" + std::to_string(i));
        return {{"key", key}, {"products", products}, {"recipe", {{{"key", reagent}, {"val", count}}}}, {"type", type},
                {"require", require}, {"upgradeCosts", costs}, {"upgradeDesc", desc}, {"alsoUpgrade", json::array()}};
    }

    void StartEmptyRun() {
        StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
        cq::Inventory* pack = Level()->Inventory();
        ASSERT_TRUE(pack);
        for (int i = 0; i < pack->Capacity(); ++i) pack->DropItemAtIdx(i);
    }
    static void Give(const std::string& item, int count) {
        EXPECT_EQ(Level()->Inventory()->AddItem(Id<cq::InventoryItemInfo>(item), count), count);
    }

    // Shows a table and lets it open its first tab.
    cq::UICraftTable* Open(const std::string& panel) {
        eng::GameObject* shown = UI()->DisplayUI(panel);
        Frames(1);
        return shown ? shown->GetComponent<cq::UICraftTable>() : nullptr;
    }
    static std::vector<std::string> Keys(const cq::UICraftList& list) {
        std::vector<std::string> keys;
        for (cq::UICraftItem* tile : list.Tiles()) keys.push_back(Data()->GetData<cq::RecipeInfo>(tile->RecipeId())->key);
        return keys;
    }
    static cq::UICraftItem* Tile(const cq::UICraftList& list, const std::string& key) {
        for (cq::UICraftItem* tile : list.Tiles())
            if (tile->RecipeId() == Id<cq::RecipeInfo>(key)) return tile;
        return nullptr;
    }
    // The detail layout on show, after the recipe's tile was tapped.
    static cq::UICraftDetail* ShowDetail(cq::UICraftList& list, const std::string& key) {
        cq::UICraftItem* tile = Tile(list, key);
        if (!tile) return nullptr;
        tile->OnClick();
        for (cq::UICraftDetail* detail : list.DetailPanels())
            if (detail->Object()->ActiveSelf() && detail->RecipeId() == tile->RecipeId()) return detail;
        return nullptr;
    }
    int Shown(const std::string& name) const {
        const auto& shown = UI()->CurUIs();
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](eng::GameObject* p) { return p->Name() == name; }));
    }
    static bool Visible(const eng::Text* text) { return text && text->Object()->ActiveSelf(); }
};

// The run's table lists only what the run's skill allows, and the seam refuses what it does not list; the
// upgrade table lists every recipe of the skill, the one above the skill drawn black.
TEST_F(CraftScreen, RecipesAboveTheSkillAreListedOnlyWhereAllRecipesAreAsked) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    StartEmptyRun();
    Give("it_glowcap", 1);
    Give("it_spring_water", 1);
    cq::UICraftTable* run = Open("craft");
    ASSERT_TRUE(run);
    EXPECT_EQ(Keys(*run->CraftLists()[0]), (std::vector<std::string>{"r_healing"}));
    EXPECT_EQ(seam.Refusal(cq::cmd::Craft{Id<cq::RecipeInfo>("r_healing")}), "");
    EXPECT_EQ(seam.Refusal(cq::cmd::Craft{Id<cq::RecipeInfo>("r_test_high")}), "recipe r_test_high needs a skill of 2");
    // Everything the healing draught needs is in the pack: its product shows as it is.
    EXPECT_EQ(Tile(*run->CraftLists()[0], "r_healing")->Product()->color, eng::Color::White());

    cq::UICraftTable* home = Open("craft_upgrade");
    ASSERT_TRUE(home);
    const cq::UICraftList& all = *home->CraftLists()[0];
    EXPECT_EQ(Keys(all), (std::vector<std::string>{"r_healing", "r_test_high"}));
    EXPECT_EQ(Tile(all, "r_test_high")->Product()->color, eng::Color::Black());
    EXPECT_EQ(Tile(all, "r_healing")->Product()->color, eng::Color::White());
}

// A reagent held exactly as often as it is needed counts as sufficient and the craft goes through the
// seam; one short shows in the short count and the button cannot be used.
TEST_F(CraftScreen, ReagentCountsAgainstThePackDecideTheCraftButton) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    StartEmptyRun();
    struct Case {
        int held;
        const char* shown;
        bool sufficient;
    };
    for (const Case& c : {Case{1, "1/2", false}, Case{2, "2/2", true}}) {
        SCOPED_TRACE(c.shown);
        for (int i = 0; i < Level()->Inventory()->Capacity(); ++i) Level()->Inventory()->DropItemAtIdx(i);
        Give("it_scrap_iron", c.held);
        cq::UICraftTable* table = Open("craft");
        ASSERT_TRUE(table);
        table->OnClickTab(1);
        cq::UICraftList& list = *table->CraftLists()[1];
        EXPECT_EQ(Tile(list, "r_test_key")->Product()->color, c.sufficient ? eng::Color::White() : eng::Color::Rgb(0x808080));
        cq::UICraftDetail* detail = ShowDetail(list, "r_test_key");
        ASSERT_TRUE(detail);
        EXPECT_EQ(Visible(detail->ReagentCounts()[0]), c.sufficient);
        EXPECT_EQ(Visible(detail->ReagentCountsShort()[0]), !c.sufficient);
        const eng::Text* count = c.sufficient ? detail->ReagentCounts()[0] : detail->ReagentCountsShort()[0];
        EXPECT_EQ(count->text, c.shown);
        EXPECT_EQ(detail->CraftButton()->interactable, c.sufficient);
        UI()->CloseUI(table->Object());
    }
    cq::UICraftTable* table = Open("craft");
    table->OnClickTab(1);
    cq::UICraftList& list = *table->CraftLists()[1];
    ShowDetail(list, "r_test_key")->Craft();
    EXPECT_EQ(Level()->Inventory()->CheckItem(Id<cq::InventoryItemInfo>("it_key_iron")), 1);
    EXPECT_EQ(Level()->Inventory()->CheckItem(Id<cq::InventoryItemInfo>("it_scrap_iron")), 0);
    // The grid and the detail follow the pack at once.
    EXPECT_EQ(Tile(list, "r_test_key")->Product()->color, eng::Color::Rgb(0x808080));
    EXPECT_EQ(ShowDetail(list, "r_test_key")->ReagentCountsShort()[0]->text, "0/2");
}

// With every cell taken and none freed by the reagents, crafting opens the full-bag dialog and asks for
// nothing; a tutorial's CraftItem for the recipe on show ends the same way.
TEST_F(CraftScreen, AFullPackOpensTheFullBagDialogAndRaisesNothing) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    StartEmptyRun();
    Give("it_glowcap", 2);
    Give("it_spring_water", 2);
    cq::Inventory* pack = Level()->Inventory();
    const int filler = Id<cq::InventoryItemInfo>("it_ward_eye");
    while (!pack->IsFull()) ASSERT_EQ(pack->AddItem(filler, 1), 1);
    cq::UICraftTable* table = Open("craft");
    ASSERT_TRUE(table);
    cq::UICraftDetail* detail = ShowDetail(*table->CraftLists()[0], "r_healing");
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->CraftButton()->interactable);
    log.Listen(EventNames::ClickCraft, 0);

    detail->Craft();
    EXPECT_EQ(Shown("dialog_inventory_full"), 1);
    Bus()->Call(EventNames::CraftItem, cq::EventArgs1Str("r_healing"));
    EXPECT_EQ(Shown("dialog_inventory_full"), 2);
    EXPECT_TRUE(log.Of(EventNames::ClickCraft).empty());
    EXPECT_EQ(pack->CheckItem(Id<cq::InventoryItemInfo>("it_glowcap")), 2);
}

// The upgrade detail tells what the next step brings while there is one; at the last level the button
// goes and the product's own description shows.
TEST_F(CraftScreen, TheLastLevelHidesTheUpgradeAndShowsTheProduct) {
    const cq::RecipeInfo* healing = Data()->GetData<cq::RecipeInfo>(Id<cq::RecipeInfo>("r_healing"));
    ASSERT_EQ(healing->upgradeCosts.size(), 2u);
    struct Case {
        int level;
        std::string desc;
        bool button;
    };
    auto productDesc = [&](int level) { return Data()->GetData<cq::InventoryItemInfo>(healing->products[level])->desc; };
    for (const Case& c : {Case{0, "ids_rcp_healing_u0", true}, Case{1, "ids_rcp_healing_u1", true},
                          Case{2, productDesc(2), false}}) {
        SCOPED_TRACE(c.level);
        while (Player()->Account()->RecipeLevel("r_healing") < c.level) Player()->Account()->UpgradeRecipe("r_healing");
        cq::UICraftTable* table = Open("craft_upgrade");
        ASSERT_TRUE(table);
        auto* detail = dynamic_cast<cq::UICraftUpgradeDetail*>(ShowDetail(*table->CraftLists()[0], "r_healing"));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->ProductDesc()->text, cq::Localize(c.desc));
        EXPECT_EQ(detail->CraftButton()->Object()->ActiveSelf(), c.button);
        const cq::UICraftItem* tile = Tile(*table->CraftLists()[0], "r_healing");
        for (int i = 0; i < 2; ++i) EXPECT_EQ(tile->Stars()[i]->ActiveSelf(), i < c.level);
        UI()->CloseUI(table->Object());
    }
}

// Coins exactly at the cost are enough: white, and the upgrade is asked for and bought, which the tile's
// stars show. One coin fewer is red and leads to the shop instead, until the coins change.
TEST_F(CraftScreen, CoinsEqualToTheCostAreEnough) {
    const int cost = Data()->GetData<cq::RecipeInfo>(Id<cq::RecipeInfo>("r_healing"))->upgradeCosts[0];
    const eng::Color white = eng::Color::Rgb(0xF3EBDD);
    const eng::Color red = eng::Color::Rgb(0xFF6B5E);
    log.Listen(EventNames::UpgradeRecipe, 0);
    Player()->Account()->coin = cost - 1;
    cq::UICraftTable* table = Open("craft_upgrade");
    ASSERT_TRUE(table);
    cq::UICraftList& list = *table->CraftLists()[0];
    auto* detail = dynamic_cast<cq::UICraftUpgradeDetail*>(ShowDetail(list, "r_healing"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->CoinCount()->text, std::to_string(cost));
    EXPECT_EQ(detail->CoinCount()->style.color, red);
    detail->UpgradeRecipe();
    EXPECT_TRUE(log.Of(EventNames::UpgradeRecipe).empty());
    EXPECT_EQ(Player()->Account()->RecipeLevel("r_healing"), 0);
    EXPECT_EQ(Shown("dialog_to_shop"), 1);

    Player()->ChangeCoinAtOther(1);
    EXPECT_EQ(detail->CoinCount()->style.color, white);
    EXPECT_TRUE(detail->IsEnough());
    detail->UpgradeRecipe();
    EXPECT_EQ(log.Of(EventNames::UpgradeRecipe).size(), 1u);
    EXPECT_EQ(Player()->Account()->RecipeLevel("r_healing"), 1);
    EXPECT_EQ(Player()->Account()->coin, 0);
    EXPECT_TRUE(Tile(list, "r_healing")->Stars()[0]->ActiveSelf());
    // The next step costs more than is left.
    EXPECT_EQ(detail->CoinCount()->style.color, red);
}

// Leaving a tab and coming back shows the same tiles; the tab animators follow the choice.
TEST_F(CraftScreen, ReopeningATabKeepsItsGrid) {
    StartEmptyRun();
    cq::UICraftTable* table = Open("craft");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->CurrentTab(), 0);
    const std::vector<cq::UICraftItem*> first = table->CraftLists()[0]->Tiles();
    ASSERT_FALSE(first.empty());
    Click(table->Object(), "Sheet/Tab2");
    EXPECT_EQ(table->CurrentTab(), 2);
    EXPECT_FALSE(table->CraftLists()[0]->Object()->ActiveSelf());
    EXPECT_TRUE(table->CraftLists()[2]->Object()->ActiveSelf());
    Click(table->Object(), "Sheet/Tab0");
    EXPECT_EQ(table->CraftLists()[0]->Tiles(), first);
    EXPECT_EQ(table->CraftLists()[0]->FreeItems().size(), 0u);
    EXPECT_TRUE(table->CraftLists()[0]->Object()->ActiveSelf());
}

// Tiles handed back are taken again, last freed first, and each goes behind the others, so the grid
// shows the recipes in the order they were added.
TEST_F(CraftScreen, FreedTilesAreTakenAgainInTheNewOrder) {
    StartEmptyRun();
    cq::UICraftTable* table = Open("craft_upgrade");
    ASSERT_TRUE(table);
    cq::UICraftList& list = *table->CraftLists()[0];
    const std::vector<cq::UICraftItem*> before = list.Tiles();
    ASSERT_EQ(before.size(), 2u);
    list.Clear();
    list.AddRecipe(Id<cq::RecipeInfo>("r_test_high"));
    list.AddRecipe(Id<cq::RecipeInfo>("r_healing"));
    EXPECT_EQ(list.Tiles(), (std::vector<cq::UICraftItem*>{before[1], before[0]}));
    std::vector<std::string> shown;
    for (const auto& child : list.Tiles().front()->Object()->Parent()->Children())
        if (child->ActiveSelf()) shown.push_back(child->Name());
    EXPECT_EQ(shown, (std::vector<std::string>{"r_test_high", "r_healing"}));
}

// A tutorial points at a recipe by key: the list holding it shows its detail and takes the event; a key
// of no tile goes on to later handlers.
TEST_F(CraftScreen, ClickCraftItemShowsTheDetailOfTheListHoldingTheRecipe) {
    StartEmptyRun();
    cq::UICraftTable* table = Open("craft");
    ASSERT_TRUE(table);
    log.Listen(EventNames::ClickCraftItem);
    Bus()->Call(EventNames::ClickCraftItem, cq::EventArgs1Str("r_healing"));
    const auto& details = table->CraftLists()[0]->DetailPanels();
    EXPECT_EQ(details[2]->RecipeId(), Id<cq::RecipeInfo>("r_healing"));
    EXPECT_TRUE(details[2]->Object()->ActiveSelf());
    EXPECT_FALSE(details[0]->Object()->ActiveSelf());
    EXPECT_TRUE(log.Of(EventNames::ClickCraftItem).empty());
    Bus()->Call(EventNames::ClickCraftItem, cq::EventArgs1Str("r_none"));
    EXPECT_EQ(log.Of(EventNames::ClickCraftItem).size(), 1u);
}

}  // namespace
