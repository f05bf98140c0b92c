#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/dungeon/LevelAssetFinder.h"
#include "game/frame/EventNames.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/UIEventDialog.h"
#include "support/EventLog.h"

namespace {

using cq::EventNames;
using uitest::UiWorld;

using Panels = std::vector<eng::GameObject*>;

// Without a run: the scene-change events reach only the interface.
class PanelStack : public UiWorld {
protected:
    std::vector<cqtest::RunManager> Managers() const override { return {{"Player", "PlayerManager", "_playerManager"}}; }
};

// An overlapped panel hides everything on screen in one saved record, which comes back when a panel
// closes, the covering panel itself included.
TEST_F(PanelStack, CoveringPanelsSaveAndRestoreTheScreen) {
    cq::UIManager* ui = UI();
    eng::GameObject* a = ui->DisplayUI("dialog_confirm");
    eng::GameObject* b = ui->DisplayUI("dialog_inventory_full");
    eng::GameObject* c = ui->DisplayUI("dialog_confirm");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(ui->CurUIs(), (Panels{a, b, c}));

    eng::GameObject* cover = ui->DisplayUI("widgets");
    ASSERT_TRUE(cover);
    EXPECT_EQ(ui->CurUIs(), Panels{cover});
    ASSERT_EQ(ui->SavedUIState().size(), 1u);
    EXPECT_EQ(ui->SavedUIState()[0].uis, (Panels{a, b, c}));
    for (auto* p : {a, b, c}) EXPECT_FALSE(p->ActiveSelf());

    eng::GameObject* over = ui->DisplayUI("dialog_inventory_full");
    ui->CloseUI(over);
    EXPECT_EQ(ui->CurUIs(), (Panels{cover, a, b, c})) << "the saved screen comes back after the one staying";
    EXPECT_TRUE(ui->SavedUIState().empty());
    for (auto* p : {a, b, c}) EXPECT_TRUE(p->ActiveSelf());

    eng::GameObject* second = ui->DisplayUI("widgets");
    ASSERT_EQ(ui->SavedUIState().size(), 1u);
    ui->CloseUI(second);
    EXPECT_EQ(ui->CurUIs(), (Panels{cover, a, b, c})) << "the covering panel was the only one on screen";
    EXPECT_TRUE(ui->SavedUIState().empty());
    for (auto* p : {a, b, c}) EXPECT_TRUE(p->ActiveSelf());
}

// CloseUI by name takes the first panel of that name in the order shown; a name not on screen changes
// nothing; an unknown panel is logged once and shows nothing.
TEST_F(PanelStack, ClosingByNameAndUnknownNames) {
    cq::UIManager* ui = UI();
    eng::GameObject* first = ui->DisplayUI("dialog_confirm");
    eng::GameObject* full = ui->DisplayUI("dialog_inventory_full");
    eng::GameObject* second = ui->DisplayUI("dialog_confirm");
    ui->CloseUI(std::string("dialog_confirm"));
    EXPECT_EQ(ui->CurUIs(), (Panels{full, second}));
    EXPECT_TRUE(first->IsDestroyed());
    ui->CloseUI(std::string("dialog_nothing"));
    EXPECT_EQ(ui->GetCurUICount(), 2);

    logged.clear();
    EXPECT_EQ(ui->DisplayUI("iCloud_Sync_fail"), nullptr);
    EXPECT_EQ(ui->DisplayUI("iCloud_Sync_fail"), nullptr);
    EXPECT_EQ(Logged("iCloud_Sync_fail"), 1);
    EXPECT_EQ(ui->GetCurUICount(), 2);
}

// Where starting must not wait, the panels are read one per frame after the start, or when first
// shown: a panel shows at once before its turn, and one that does not read is told once, when read.
class PanelsReadLater : public PanelStack {
protected:
    void SetUp() override {
        cq::UIManager::SetPanelsReadLater(true);
        PanelStack::SetUp();
    }
    void TearDown() override {
        PanelStack::TearDown();
        cq::UIManager::SetPanelsReadLater(false);
    }
};

TEST_F(PanelsReadLater, PanelsShowBeforeTheirTurnAndFaultsAreToldWhenRead) {
    cq::UIManager* ui = UI();
    EXPECT_TRUE(ui->HasTemplate("iCloud_Sync_fail")) << "known by its file until it is read";
    eng::GameObject* confirm = ui->DisplayUI("dialog_confirm");
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->GetComponentInChildren<eng::Text>(true));
    logged.clear();
    EXPECT_EQ(ui->DisplayUI("iCloud_Sync_fail"), nullptr);
    EXPECT_EQ(Logged("UIManager: no template for panel iCloud_Sync_fail"), 1);
    EXPECT_FALSE(ui->HasTemplate("iCloud_Sync_fail"));
    EXPECT_EQ(ui->DisplayUI("iCloud_Sync_fail"), nullptr);
    EXPECT_EQ(Logged("UIManager: no template for panel iCloud_Sync_fail"), 1);
    // The others are read in the frames that follow, each once (this world lacks the cloud dialogs'
    // component, so theirs do not read).
    EXPECT_EQ(Logged("UIManager: no template for panel iCloud_Sync_dialog1"), 0);
    Frames(80);
    EXPECT_EQ(Logged("UIManager: no template for panel iCloud_Sync_dialog1"), 1);
    EXPECT_EQ(Logged("UIManager: no template for panel iCloud_Sync_fail"), 1);
    EXPECT_FALSE(ui->HasTemplate("iCloud_Sync_dialog1"));
    EXPECT_TRUE(ui->DisplayUI("dialog_inventory_full"));
    EXPECT_EQ(ui->DisplayUI("dialog_confirm")->Name(), "dialog_confirm");
}

// Every scene change discards what is on screen and what was saved, then shows the scene's base panels
// (those without a template yet show nothing).
TEST_F(PanelStack, SceneChangesClearEverything) {
    cq::UIManager* ui = UI();
    const std::string_view changes[] = {EventNames::LoadHome, EventNames::LoadDungeon, EventNames::LoadTaskDungeon,
                                        EventNames::EnterTitle};
    for (auto change : changes) {
        ui->DisplayUI("dialog_confirm");
        ui->DisplayUI("widgets");
        ui->DisplayUI("dialog_confirm");
        Bus()->Call(change, cq::EventArgs3Int(0, 0, 0));
        EXPECT_EQ(ui->GetCurUICount(), 0) << change;
        EXPECT_TRUE(ui->SavedUIState().empty()) << change;
        Frames(1);
        eng::GameObject* root = eng::GameObject::Find("UIRoot");
        ASSERT_TRUE(root);
        EXPECT_TRUE(root->Children().empty()) << change;
    }
}

class Dialogs : public UiWorld {};

// Action dialogs show one at a time, first queued first shown, each only after the one before has
// finished closing; ExitLevel drops what waits.
TEST_F(Dialogs, ActionDialogsQueueUntilTheOneBeforeHasClosed) {
    cq::UIManager* ui = UI();
    ui->OpenActionDialog("dialog_value", "ids_card_coins_purse_sa0", std::make_shared<cq::EventArgs2Int>(4, -4));
    ui->OpenActionDialog("dialog_pass", "ids_card_stairs_sealed_fa1", nullptr);
    ASSERT_EQ(ui->GetCurUICount(), 1);
    eng::GameObject* first = ui->CurUIs()[0];
    EXPECT_EQ(first->Name(), "dialog_value");
    Settle();
    Click(first, "Box/Ok");
    Frames(1);
    EXPECT_EQ(ui->GetCurUICount(), 1) << "the second waits for the first's close motion";
    EXPECT_EQ(ui->CurUIs()[0], first);
    Settle();
    ASSERT_EQ(ui->GetCurUICount(), 1);
    EXPECT_EQ(ui->CurUIs()[0]->Name(), "dialog_pass");
    EXPECT_EQ(ui->PendingActionDialogs(), 1u);
    Click(ui->CurUIs()[0], "Box/Ok");
    Settle();
    EXPECT_EQ(ui->GetCurUICount(), 0);
    EXPECT_EQ(ui->PendingActionDialogs(), 0u);

    ui->OpenActionDialog("dialog_value", "ids_card_coins_purse_sa0", nullptr);
    ui->OpenActionDialog("dialog_value", "ids_card_coins_purse_sa0", nullptr);
    eng::GameObject* shown = ui->CurUIs()[0];
    Bus()->Call(EventNames::ExitLevel);
    EXPECT_EQ(ui->PendingActionDialogs(), 0u);
    EXPECT_EQ(ui->CurUIs(), Panels{shown}) << "ExitLevel closes nothing";
    // A dialog queued now is shown at once, and the late close of the old one does not take it away.
    ui->OpenActionDialog("dialog_items", "ids_card_tut_crate_sa0", nullptr);
    ASSERT_EQ(ui->GetCurUICount(), 2);
    Click(shown, "Box/Ok");
    Settle();
    ASSERT_EQ(ui->GetCurUICount(), 1);
    EXPECT_EQ(ui->CurUIs()[0]->Name(), "dialog_items");
    EXPECT_EQ(ui->PendingActionDialogs(), 1u);
}

// The value and item dialogs fill their texts from the action's record; without one they show their
// plain form: the item dialog its no-item text, with its item text left as authored.
TEST_F(Dialogs, ValueAndItemDialogsReadTheActionsRecord) {
    cq::UIManager* ui = UI();
    ui->OpenActionDialog("dialog_items", "ids_card_tut_crate_sa0", std::make_shared<cq::EventArgs>());
    eng::GameObject* empty = ui->CurUIs()[0];
    auto* items = empty->GetComponent<cq::ItemListDialog>();
    ASSERT_TRUE(items && items->itemText && items->noItemText);
    const std::string authored = items->itemText->text;
    EXPECT_TRUE(items->noItemText->ActiveSelf());
    EXPECT_FALSE(items->itemText->Object()->ActiveSelf());
    EXPECT_EQ(items->itemText->text, authored);
    for (auto* slot : items->items) EXPECT_FALSE(slot->ActiveSelf());
    Bus()->Call(EventNames::ExitLevel);
    ui->CloseUI(empty);

    const int torch = Id<cq::InventoryItemInfo>("it_torch");
    const int key = Id<cq::InventoryItemInfo>("it_key_iron");
    ui->OpenActionDialog("dialog_items", "ids_card_tut_crate_sa0", std::make_shared<cq::EventArgs2Int>(torch, key));
    items = ui->CurUIs()[0]->GetComponent<cq::ItemListDialog>();
    EXPECT_TRUE(items->itemText->Object()->ActiveSelf());
    EXPECT_FALSE(items->noItemText->ActiveSelf());
    ASSERT_GE(items->items.size(), 3u);
    EXPECT_TRUE(items->items[0]->ActiveSelf());
    EXPECT_TRUE(items->items[1]->ActiveSelf());
    EXPECT_FALSE(items->items[2]->ActiveSelf());
    const auto* info = Data()->GetData<cq::InventoryItemInfo>(torch);
    EXPECT_NE(items->itemText->text.find(cq::L10n::Table().Item(info->name)), std::string::npos) << items->itemText->text;
    Bus()->Call(EventNames::ExitLevel);
    ui->CloseUI(ui->CurUIs()[0]);

    const std::pair<cq::EventArgsPtr, std::string> values[] = {
        {std::make_shared<cq::EventArgs2Int>(7, -7), "7"},
        {std::make_shared<cq::EventArgs1Int>(3), "3"},
        {nullptr, "{0}"},
    };
    for (const auto& [args, shows] : values) {
        ui->OpenActionDialog("dialog_value", "ids_card_coins_purse_sa0", args);
        auto* value = ui->CurUIs().back()->GetComponent<cq::ValueChangeDialog>();
        ASSERT_TRUE(value && value->text);
        EXPECT_NE(value->text->text.find(shows), std::string::npos) << value->text->text;
        Bus()->Call(EventNames::ExitLevel);
        ui->CloseUI(ui->CurUIs().back());
    }
}

// The event dialog answers with the id of the button pressed, once it has closed; closed without a
// button it answers -1. Group 1 shows on a passed check, group 0 on a failed one.
TEST_F(Dialogs, EventDialogAnswersWithTheButtonsId) {
    cq::UIManager* ui = UI();
    struct Case {
        bool succ;
        const char* button;  // "" closes without a button
        int answer;
    };
    const Case cases[] = {{true, "Box/Enter", 1}, {false, "Box/Leave", 0}, {true, "", -1}};
    for (const auto& c : cases) {
        std::vector<int> answers;
        const int id = ui->OpenEventDialog("dialog_event", "A door", nullptr, c.succ, [&](int x) { answers.push_back(x); });
        ASSERT_EQ(ui->GetCurUICount(), 1);
        eng::GameObject* panel = ui->CurUIs()[0];
        auto* dialog = panel->GetComponent<cq::UIEventDialog>();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->ID(), id);
        EXPECT_EQ(panel->FindChild("Box/Passed")->ActiveSelf(), c.succ);
        EXPECT_EQ(panel->FindChild("Box/Failed")->ActiveSelf(), !c.succ);
        Settle();
        if (*c.button) {
            Click(panel, c.button);
            Click(panel, "Box/Enter");  // a second tap while it closes changes nothing
        } else {
            dialog->Close();
        }
        EXPECT_TRUE(answers.empty()) << "the answer comes when the dialog has closed";
        Settle();
        EXPECT_EQ(answers, std::vector<int>{c.answer}) << c.button;
        EXPECT_EQ(ui->GetCurUICount(), 0);
    }
    std::vector<int> answers;
    EXPECT_EQ(ui->OpenEventDialog("dialog_value", "", nullptr, true, [&](int x) { answers.push_back(x); }), -1);
    EXPECT_EQ(answers, std::vector<int>{-1}) << "a panel that is no event dialog answers at once";
}

class BackKey : public UiWorld {};

// With two panels open one press closes only the newer; while the tutorial runs the key raises nothing.
TEST_F(BackKey, ClosesTheNewestPanelOnceTheTutorialIsOver) {
    cq::UIManager* ui = UI();
    cqtest::EventLog heard;
    heard.Listen(EventNames::EscapeKey, 100);
    eng::GameObject* older = ui->DisplayUI("dialog_confirm");
    eng::GameObject* newer = ui->DisplayUI("dialog_inventory_full");
    Settle();

    ASSERT_LT(Player()->Tutorial(), Data()->TutorialListCount());
    PressBack();
    Settle();
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(ui->CurUIs(), (Panels{older, newer}));

    while (Player()->Tutorial() + 1 < Data()->TutorialListCount()) Player()->MoveTutorialStep(false);
    PressBack();
    EXPECT_TRUE(heard.lines.empty()) << "one step is still to go";
    FinishTutorial();
    PressBack();
    Settle();
    EXPECT_EQ(ui->CurUIs(), Panels{older});
    EXPECT_TRUE(heard.lines.empty()) << "the panel took the key";
    PressBack();
    Settle();
    EXPECT_EQ(ui->GetCurUICount(), 0);
    PressBack();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"EscapeKey()"}) << "nothing on screen: the key goes on";
    heard.Stop();
}

// The system events ask for their panels by name (none of them is built yet, so each shows nothing and
// is noted once), and then close the cloud progress dialog.
TEST_F(PanelStack, SystemEventsAskForTheirPanels) {
    struct Case {
        std::string_view event;
        int value;
        const char* panel;  // "" for none
    };
    const Case cases[] = {
        {EventNames::CloudEnabled, 0, "iCloud_Sync_fail"},          {EventNames::CloudEnabled, 2, "iCloud_Sync_local_to_cloud"},
        {EventNames::CloudEnabled, -1, ""},                         {EventNames::CloudDownload, -1, "iCloud_Sync_dialog1"},
        {EventNames::CloudDownload, 3, "iCloud_Sync_fail"},          {EventNames::CloudDownload, 4, "iCloud_Sync_cloud_to_local"},
        {EventNames::CloudDownload, 5, "iCloud_Sync_local_to_cloud"}, {EventNames::CloudDownload, 2, ""},
        {EventNames::ArtifactSetComplete, 0, "artifactsetshare"},    {EventNames::FloorCompleted, 0, "buildshare"},
    };
    logged.clear();
    for (const auto& c : cases) {
        UI()->DisplayUI("dialog_confirm");
        const std::size_t before = logged.size();
        Bus()->Call(c.event, cq::EventArgs1Int(c.value));
        const std::string noted = std::string("there is no panel named ") + c.panel;
        // Each name is noted the first time it is asked for, and only then.
        if (*c.panel) EXPECT_EQ(Logged(noted), 1) << c.event << " " << c.value;
        else EXPECT_EQ(logged.size(), before) << c.event << " " << c.value;
        EXPECT_EQ(UI()->GetCurUICount(), 1) << "what was on screen stays";
        Bus()->Call(EventNames::EnterTitle, cq::EventArgs1Int(1));
    }
    EXPECT_EQ(Logged("there is no panel named iCloud_Sync_dialog2"), 0) << "closing asks for no template";
}

// Tile positions reach the interface through the level view's placement; without a level the position
// comes back as it was, with the fault logged.
TEST_F(PanelStack, PositionsGoThroughTheLevelView) {
    cq::UIManager* ui = UI();
    logged.clear();
    EXPECT_EQ(ui->WorldPosToScreen({3, 4}), (eng::Vec2{3, 4}));
    EXPECT_EQ(Logged("can not transform UI position due to miss level asset finder"), 1);

    eng::GameObject* level = eng::GameObject::Create("Level");
    level->AddComponent<cq::LevelAssetFinder>();
    level->localPosition = {100, 200};
    level->localScale = {2, 2};
    EXPECT_EQ(ui->WorldPosToScreen({10, 5}), (eng::Vec2{120, 210}));
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    const float scale = eng::UiScale(screen);
    const eng::Vec2 onUi = ui->WorldPosToUI({10, 5});
    EXPECT_NEAR(onUi.x, 120 / scale, 0.01f);
    EXPECT_NEAR(onUi.y, 210 / scale, 0.01f);
}

}  // namespace
