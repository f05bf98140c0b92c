#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/ui/UiWorld.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioComponents.h"
#include "game/character/Inventory.h"
#include "game/command/CommandSeam.h"
#include "game/craft/CraftComponents.h"
#include "game/data/ContentReport.h"
#include "game/data/InventoryItemList.h"
#include "game/data/LevelList.h"
#include "game/data/TaskList.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/data/LevelBuffList.h"
#include "game/dungeonui/DungeonUIComponents.h"
#include "game/dungeonui/UICharacterDetail.h"
#include "game/dungeonui/UIDungeonController.h"
#include "game/dungeonui/UIItemDetail.h"
#include "game/dungeonui/UIQuitAdventure.h"
#include "game/frame/EventNames.h"
#include "game/rules/GameAction.h"
#include "game/widgets/UISliderAnimation.h"
#include "game/widgets/WidgetComponents.h"
#include "game/tutorial/TutorialComponents.h"

namespace {

using cq::EventNames;
using nlohmann::json;

class DungeonScreen : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterAudioComponents();
        cq::RegisterWidgetComponents();
        cq::RegisterCraftComponents();
        cq::RegisterDungeonUIComponents();
        // The shipped panels carry the tutorial's step components.
        cq::RegisterTutorialComponents();
        UiWorld::SetUp();
    }

    void Load(const std::string& table, const json& rows) {
        cq::ContentReport report;
        Data()->LoadTable(table, rows.dump(), table + ".json", report);
        for (const auto& f : report.Faults()) ADD_FAILURE() << f.Line();
    }
    static json Table(const std::string& name) {
        return json::parse(cqtest::ReadFile(cqtest::ContentDir() / "tables" / (name + ".json")));
    }

    // A run of the tutorial world with the dungeon screen on; none when it did not come up.
    cq::UIDungeonController* StartScreen() {
        StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
        return Screen();
    }
    cq::UIDungeonController* Screen() const {
        for (eng::GameObject* panel : UI()->CurUIs())
            if (auto* screen = panel->GetComponent<cq::UIDungeonController>()) return screen;
        return nullptr;
    }
    int Shown(const std::string& name) const {
        const auto& shown = UI()->CurUIs();
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](eng::GameObject* p) { return p->Name() == name; }));
    }
};

// The torch follows every change of light, and the warnings follow the light and the share of HP left:
// out of light warns, relighting clears it; HP at exactly a fifth of the maximum warns, a point above
// does not.
TEST_F(DungeonScreen, WarningsAndTheTorchFollowLightAndHP) {
    cq::UIDungeonController* screen = StartScreen();
    ASSERT_TRUE(screen && screen->WarningAnimator() && screen->LightAnim() && screen->LightSlider());
    eng::Animator& warnings = *screen->WarningAnimator();
    EXPECT_FALSE(warnings.GetBool("LightWarning"));
    EXPECT_FALSE(warnings.GetBool("HPWarning"));

    struct Step {
        int delta;
        const char* torch;
        bool warns;
    };
    const int light = Level()->Light();
    ASSERT_GT(light, 2);
    const Step steps[] = {{-1, "torch_dec", false}, {1, "torch_inc", false}, {-light, "torch_down", true},
                          {0, "torch_down", true}, {3, "torch_burn", false}, {0, "torch_dec", false}};
    for (const Step& s : steps) {
        Level()->ChangeLight(s.delta);
        EXPECT_EQ(screen->LightAnim()->CurrentState(), s.torch) << "light " << Level()->Light() << " after " << s.delta;
        EXPECT_EQ(warnings.GetBool("LightWarning"), s.warns) << "light " << Level()->Light();
        EXPECT_EQ(screen->LightSlider()->Value(), Level()->Light());
    }

    Bus()->Call(EventNames::HPMaxChanged, cq::EventArgs3Int(0, 11, 50));
    EXPECT_FALSE(warnings.GetBool("HPWarning")) << "a new maximum alone does not refresh the warnings";
    for (const auto& [hp, warns] : {std::pair{10, true}, std::pair{11, false}, std::pair{0, true}, std::pair{50, false}}) {
        Bus()->Call(EventNames::HPChanged, cq::EventArgs2Int(0, hp));
        EXPECT_EQ(warnings.GetBool("HPWarning"), warns) << hp << " of 50";
    }
}

// Each result owner shows its panel at most once: the screen for the hero's death (however often the
// blows repeat it) and the quit dialog for leaving, each with its own panel; going home from one ends
// the run.
TEST_F(DungeonScreen, EachOwnerShowsTheResultOnce) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    cq::UIDungeonController* screen = StartScreen();
    ASSERT_TRUE(screen);
    eng::GameObject* quit = UI()->DisplayUI("dialog_quit_now");
    ASSERT_TRUE(quit && quit->GetComponent<cq::UIQuitAdventure>());
    Settle();
    Click(quit, "Box/Leave");
    Click(quit, "Box/Leave");
    EXPECT_EQ(Shown("dead"), 1);

    Bus()->Call(EventNames::GameOver);
    Bus()->Call(EventNames::GameOver);
    EXPECT_EQ(Shown("dead"), 2);
    ASSERT_TRUE(screen->ResultPanel());

    // Going home from the result ends the run.
    ASSERT_TRUE(Level()->Player());
    Click(screen->ResultPanel(), "Box/Home");
    Settle();
    EXPECT_FALSE(Level()->Player());
}

// A bench card opens its recipe list and answers its index; a name no bench has opens nothing and
// answers an empty record.
TEST_F(DungeonScreen, CraftOpenedAnswersTheBenchIndex) {
    cq::UIDungeonController* screen = StartScreen();
    ASSERT_TRUE(screen && screen->CraftLists().size() == 3);
    const cq::GameAction& rules = cq::GameAction::Instance();

    cq::EventArgs1Str forge("forge");
    cq::EventArgsPtr none = rules.RunAction("CraftOpened", &forge, nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->IntLen(), 0);
    for (eng::GameObject* list : screen->CraftLists()) EXPECT_FALSE(list->ActiveSelf());

    cq::EventArgs1Str survival("survival");
    cq::EventArgsPtr k = rules.RunAction("CraftOpened", &survival, nullptr);
    ASSERT_TRUE(k && k->IntLen() == 1);
    EXPECT_EQ(k->Int(0), 2);
    EXPECT_TRUE(screen->CraftLists()[2]->ActiveSelf());
    EXPECT_FALSE(screen->CraftLists()[0]->ActiveSelf());
}

// A task run's floor label reads the floor it has reached over the task's depth.
TEST_F(DungeonScreen, TaskFloorLabelReadsFloorOverDepth) {
    json tasks = Table("TaskList");
    tasks[0]["levelDepth"] = 5;
    Load("TaskList", tasks);
    AwaitFloor([&] {
        Bus()->Call(EventNames::LoadTaskDungeon, cq::EventArgs3Int(Id<cq::LevelInfo>("tw_a"), 0, 0));
    });
    cq::UIDungeonController* screen = Screen();
    ASSERT_TRUE(screen && screen->LevelName() && Level()->Quest());
    Level()->Quest()->SetTasksLevel(3 - Level()->Quest()->Level());
    Bus()->Call(EventNames::EnterFloor, cq::EventArgs1Str1Int("", 0));
    Frames(1);
    EXPECT_NE(screen->LevelName()->text.find("3/5"), std::string::npos) << screen->LevelName()->text;
}

// The item detail enables use for items with actions and drop for removable ones, shows nothing for an
// empty slot, and its use button spends the item.
TEST_F(DungeonScreen, ItemDetailEnablesUseAndDropByTheItem) {
    json items = Table("InventoryItemList");
    for (auto& row : items)
        if (row["key"] == "it_tallow") row["removable"] = false;
    Load("InventoryItemList", items);
    cq::CommandSeam seam(cq::SeamMode::Screen);
    cq::UIDungeonController* screen = StartScreen();
    ASSERT_TRUE(screen && screen->ItemDetail());
    cq::UIItemDetail& detail = *screen->ItemDetail();
    cq::Inventory& pack = *Level()->Inventory();
    for (int i = 0; i < pack.Capacity(); ++i) pack.DropItemAtIdx(i);

    struct Case {
        const char* item;
        bool use, drop;
    };
    // An emptied pack fills from its first cell.
    int slot = 0;
    for (const Case& c : {Case{"it_bread", true, true}, Case{"it_glowcap", false, true}, Case{"it_tallow", false, false}}) {
        ASSERT_EQ(pack.AddItem(Id<cq::InventoryItemInfo>(c.item), 1), 1);
        detail.ShowItemDetail(slot++);
        EXPECT_TRUE(detail.IsShown()) << c.item;
        EXPECT_EQ(detail.UseButton()->interactable, c.use) << c.item;
        EXPECT_EQ(detail.DropButton()->interactable, c.drop) << c.item;
    }
    detail.ShowItemDetail(pack.Capacity() - 1);
    EXPECT_FALSE(detail.IsShown()) << "an empty slot shows no detail";

    detail.ShowItemDetail(0);
    Click(detail.Object(), "Card/Use");
    Frames(1);
    EXPECT_FALSE(detail.IsShown());
    EXPECT_EQ(pack.CheckItem(Id<cq::InventoryItemInfo>("it_bread")), 0) << "the bread was eaten";
}

// A long press on a room shows its card beside it, inside the screen, until the finger lifts; a cell
// without a card shows nothing.
TEST_F(DungeonScreen, TileDetailShowsTheRoomsCardBesideIt) {
    ASSERT_TRUE(StartScreen());
    int x = -1, y = -1;
    for (int j = 0; j < 8 && x < 0; ++j)
        for (int i = 0; i < 8 && x < 0; ++i)
            if (Map()->CheckExplorable(i, j)) x = i, y = j;
    ASSERT_GE(x, 0);
    Bus()->Call(EventNames::TileDetail, cq::EventArgs3Int(-5, -5, -1));
    EXPECT_EQ(Shown("roomDetail"), 0);
    Bus()->Call(EventNames::TileDetail, cq::EventArgs3Int(x, y, -1));
    ASSERT_EQ(Shown("roomDetail"), 1);
    Settle();
    eng::GameObject* panel = UI()->CurUIs().back();
    const eng::Rect r = eng::RectTransform::RectOf(panel, eng::RectTransform::ScreenSize());
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.Right() <= screen.x && r.Bottom() <= screen.y)
        << r.x << "," << r.y << " " << r.w << "x" << r.h << " on " << screen.x << "x" << screen.y;
    Bus()->Call(EventNames::CloseTileDetail, cq::EventArgs2Int(x, y));
    Settle();
    EXPECT_EQ(Shown("roomDetail"), 0);
}

// The hero panel shows a line for each buff upon the hero and grows by a line's height for each; with
// none it keeps one line that says so.
TEST_F(DungeonScreen, HeroPanelGrowsWithTheBuffsUponTheHero) {
    cq::UIDungeonController* screen = StartScreen();
    ASSERT_TRUE(screen);
    auto open = [&]() -> eng::GameObject* {
        screen->ShowHeroDetail();
        eng::GameObject* panel = UI()->CurUIs().back();
        return panel->Name() == "characterDetail" ? panel : nullptr;
    };
    auto height = [](eng::GameObject* panel) {
        return panel->FindChild("Box")->GetComponent<eng::RectTransform>()->SizeDelta().y;
    };
    eng::GameObject* calm = open();
    ASSERT_TRUE(calm);
    EXPECT_EQ(calm->GetComponent<cq::UICharacterDetail>()->Lines(), 0);
    EXPECT_TRUE(calm->FindChild("Box/Lines/NoBuffs")->ActiveSelf());
    const float calmHeight = height(calm);
    screen->HidHeroDetail();
    Settle();
    ASSERT_EQ(Shown("characterDetail"), 0);

    ASSERT_TRUE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_panic"), false));
    ASSERT_TRUE(Level()->AddLevelBuff(Id<cq::LevelBuffInfo>("lb_restore"), false));
    eng::GameObject* troubled = open();
    ASSERT_TRUE(troubled);
    EXPECT_EQ(troubled->GetComponent<cq::UICharacterDetail>()->Lines(), 2);
    EXPECT_TRUE(troubled->FindChild("Box/Lines/Panic")->ActiveSelf());
    EXPECT_TRUE(troubled->FindChild("Box/Lines/Restore")->ActiveSelf());
    EXPECT_FALSE(troubled->FindChild("Box/Lines/Haunted")->ActiveSelf());
    EXPECT_FALSE(troubled->FindChild("Box/Lines/NoBuffs")->ActiveSelf());
    EXPECT_FLOAT_EQ(height(troubled), calmHeight + 36);
    screen->ShowHeroDetail();
    EXPECT_EQ(Shown("characterDetail"), 1) << "the hero button opens the panel once";
}

}  // namespace
