// The tutorial's step components over the real progress, tables and interface: steps that pass at once,
// controllers of finished steps, the saved step after a restart, panels opened for a step, entrances
// shown for some steps, and a pointer over a room of the tutorial floor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "game/home/PlayerManager.h"
#include "game/save/AccountIOHandler.h"
#include "game/tutorial/TutorialComponents.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/UiWorld.h"

namespace {

using cq::TutorialInfo;

class Tutorial : public uitest::UiWorld {
protected:
    void SetUp() override {
        cq::RegisterTutorialComponents();
        UiWorld::SetUp();
    }

    // Builds one object (with its children) from JSON at the root of the scene.
    eng::GameObject* Make(const std::string& json) {
        std::vector<std::string> errors;
        auto made = eng::Template::Parse(json, "steps.json", errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return made ? made->Instantiate() : nullptr;
    }
    // An object whose one component is `type` for step `key`, over a child "Shown" it may show.
    eng::GameObject* Controller(const std::string& type, const std::string& key, const std::string& extra = "") {
        return Make(R"({"name": "C", "components": [{"type": ")" + type + R"(", "tutorialKey": ")" + key + "\"" +
                    extra + R"(}], "children": [{"name": "Shown", "active": false, "components": []}]})");
    }
    // The first live object of that name anywhere below `root`.
    static eng::GameObject* Below(const eng::GameObject* root, const std::string& name) {
        for (const auto& c : root->Children()) {
            if (c->IsDestroyed()) continue;
            if (c->Name() == name) return c.get();
            if (eng::GameObject* found = Below(c.get(), name)) return found;
        }
        return nullptr;
    }
    static bool Shown(eng::GameObject* o) { return o->FindChild("Shown")->ActiveSelf(); }

    static int Step(const std::string& key) { return Id<TutorialInfo>(key); }
    static void GoTo(const std::string& key) {
        while (Player()->Tutorial() < Step(key)) cq::tutorial::CompleteCurrent();
    }
};

TEST_F(Tutorial, AStepThatPassesAtOnceWakesTheNextStepInTheSameFrame) {
    GoTo("tut_12_select");
    cqtest::EventLog done;
    done.Listen(cq::EventNames::TutorialCompleted);
    eng::GameObject* passing = Controller("TutorialContinue", "tut_13_cleanup");
    eng::GameObject* next = Controller("TutorialSceneObjectDisplayer", "tut_14_done",
                                       R"(, "tutorialObjects": [{"ref": "C/Shown"}])");
    ASSERT_TRUE(passing && next);
    EXPECT_FALSE(Shown(next));

    cq::tutorial::CompleteCurrent();
    // No frame in between: step 13 was reached and passed within the news of step 12.
    EXPECT_EQ(Player()->Tutorial(), Step("tut_14_done"));
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(done.Of("TutorialCompleted"),
              (std::vector<std::string>{"TutorialCompleted(" + std::to_string(Step("tut_12_select")) + ")",
                                        "TutorialCompleted(" + std::to_string(Step("tut_13_cleanup")) + ")"}));
}

TEST_F(Tutorial, ControllersOfAFinishedStepStayInactiveAndOthersFollowTheStep) {
    GoTo("tut_05_open_item");
    eng::GameObject* past = Controller("TutorialSceneObjectDisplayer", "tut_03_fight", R"(, "tutorialObjects": [{"ref": "C/Shown"}])");
    eng::GameObject* now = Controller("TutorialSceneObjectDisplayer", "tut_05_open_item", R"(, "tutorialObjects": [{"ref": "C/Shown"}])");
    eng::GameObject* late = Controller("TutorialSceneObjectDisplayer", "tut_06_use_item", R"(, "tutorialObjects": [{"ref": "C/Shown"}])");
    ASSERT_TRUE(past && now && late);
    EXPECT_FALSE(Shown(past));
    EXPECT_TRUE(Shown(now));
    EXPECT_FALSE(Shown(late));
    // A controller ends only its own step, and only while it is in play.
    past->GetComponent<cq::TutorialController>()->CompleteTutorial();
    late->GetComponent<cq::TutorialController>()->CompleteTutorial();
    EXPECT_EQ(Player()->Tutorial(), Step("tut_05_open_item"));
    now->GetComponent<cq::TutorialController>()->CompleteTutorial();
    EXPECT_EQ(Player()->Tutorial(), Step("tut_06_use_item"));
    EXPECT_FALSE(Shown(past));
    EXPECT_FALSE(Shown(now));
    EXPECT_TRUE(Shown(late));
}

TEST_F(Tutorial, ARestartResumesAfterTheLastSavedStep) {
    // Step 1 saves, steps 2 and 3 do not: a restart plays them again.
    GoTo("tut_04_battle_hint");
    auto loaded = cq::AccountIOHandler::Load(cq::PlayerManager::AccountPath());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->completedTutorial, "tut_01_enter");
    Player()->AdoptAccount(loaded);
    EXPECT_EQ(Player()->Tutorial(), Step("tut_02_explore"));
}

TEST_F(Tutorial, APanelDisplayerClosesOnlyThePanelsItOpenedThatAreStillOpen) {
    GoTo("tut_04_battle_hint");
    eng::GameObject* o = Controller("TutorialUIDisplayer", "tut_04_battle_hint",
                                    R"(, "uiNames": ["dialog_confirm", "dialog_inventory_full"])");
    ASSERT_TRUE(o);
    auto* displayer = o->GetComponent<cq::TutorialUIDisplayer>();
    Frames(1);
    ASSERT_EQ(displayer->OpenedUIs().size(), 2u);
    // The player closes the first; another panel of the same name opens, which the step did not open.
    eng::GameObject* first = displayer->OpenedUIs()[0];
    UI()->CloseUI(first);
    Settle();
    eng::GameObject* other = UI()->DisplayUI("dialog_confirm");
    const int before = UI()->GetCurUICount();

    cq::tutorial::CompleteCurrent();
    Settle();
    const auto& shown = UI()->CurUIs();
    EXPECT_EQ(UI()->GetCurUICount(), before - 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), other), shown.end());
    for (eng::GameObject* p : shown) EXPECT_NE(p->Name(), "dialog_inventory_full");
    EXPECT_TRUE(displayer->OpenedUIs().empty());
}

TEST_F(Tutorial, AnEntranceListingTwoStepsShowsDuringBothOnly) {
    eng::GameObject* o = Make(R"({"name": "E", "components": [{"type": "TutorialEntranceChecker",
        "tutorialKeyList": ["tut_02_explore", "tut_04_battle_hint"], "objects": [{"ref": "E/Shown"}]}],
        "children": [{"name": "Shown", "components": []}]})");
    ASSERT_TRUE(o);
    for (int step = 0; step <= Data()->TutorialListCount(); ++step) {
        const bool listed = step == Step("tut_02_explore") || step == Step("tut_04_battle_hint");
        EXPECT_EQ(Shown(o), listed) << "step " << step;
        cq::tutorial::CompleteCurrent();
    }
    EXPECT_FALSE(Shown(o));
}

TEST_F(Tutorial, ThePointerOverARoomEntersItAndHandsOnToTheNextRoomsPointer) {
    GoTo("tut_01_enter");
    // The tutorial floor's steps as the dungeon screen carries them: by the places of their cells.
    const std::string creator = R"(, "autoStart": false, "assetbundleName": "ui_prefabs", "tutorialObjectName": )";
    ASSERT_TRUE(Make(R"({"name": "Floor", "components": [
        {"type": "TutorialContinue", "tutorialKey": "tut_01_enter", "autoStart": false, "cell": [1, 2]},
        {"type": "TutorialObjectCreator", "tutorialKey": "tut_02_explore", "cell": [0, 2])" + creator +
                     R"("Assets/UI/Prefabs/Tutorial/pointer_explore.json"},
        {"type": "TutorialObjectCreator", "tutorialKey": "tut_03_fight", "cell": [1, 1])" + creator +
                     R"("Assets/UI/Prefabs/Tutorial/pointer_fight.json"}]})"));
    StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
    // The entrance passed step 1 as the floor opened; the crate's pointer comes at the next update.
    EXPECT_EQ(Player()->Tutorial(), Step("tut_02_explore"));
    Frames(2);
    eng::GameObject* pointer = Below(UI()->UIRoot(), "pointer_explore");
    ASSERT_TRUE(pointer);
    const int explored = Map()->ExploredTilesInCurrentFloor();
    ASSERT_TRUE(Map()->CheckExplorable(0, 2));
    pointer->GetComponent<eng::Button>()->Click();
    EXPECT_FALSE(Map()->CheckExplorable(0, 2));
    EXPECT_EQ(Map()->ExploredTilesInCurrentFloor(), explored + 1);
    EXPECT_EQ(Player()->Tutorial(), Step("tut_03_fight"));
    Frames(2);
    EXPECT_FALSE(Below(UI()->UIRoot(), "pointer_explore"));
    EXPECT_TRUE(Below(UI()->UIRoot(), "pointer_fight"));
}

}  // namespace
