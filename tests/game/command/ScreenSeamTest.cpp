#include <gtest/gtest.h>

#include "game/command/CommandSeam.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/ui/UiWorld.h"

namespace {

using cq::EventNames;
using nlohmann::json;

class ScreenSeam : public uitest::CardWorld {
protected:
    void StartWithDialogCard() {
        StartWith(DialogCard());
        if (HasFatalFailure()) return;
        UI()->CloseUI(std::string("dungeon"));
    }
    std::string Open() const { return Top() ? Top()->Name() : std::string(); }
};

// The dialogs stay the interface's: the seam sees each one open and close by its buttons, refuses what
// a dialog blocks, and takes the player's answer through to the card.
TEST_F(ScreenSeam, TheInterfaceShowsTheDialogsAndTheSeamKnowsWhichAreOpen) {
    cq::UIManager::ConnectDungeonServices();
    {
        cq::CommandSeam seam(cq::SeamMode::Screen);
        EXPECT_EQ(cq::CommandSeam::Screen(), &seam);
        EXPECT_EQ(seam.Mode(), cq::SeamMode::Screen);
        StartWithDialogCard();
        if (HasFatalFailure()) return;
        const int coins = Level()->Coin();

        EXPECT_EQ(seam.Issue(cq::cmd::TapRoom{kBx, kBy}), "");
        ASSERT_EQ(Open(), "dialog_event");
        ASSERT_TRUE(seam.OpenEventDialog());
        EXPECT_EQ(seam.OpenEventDialog()->dialogName, "dialog_event");
        EXPECT_EQ(seam.Refusal(cq::cmd::TapRoom{kAx, kAy}), "a dialog is open");
        EXPECT_EQ(seam.Refusal(cq::cmd::GoHome{}), "a dialog is open");
        Settle();
        Click(Top(), "Box/Enter");
        Settle();
        ASSERT_EQ(Open(), "dialog_event_result");
        ASSERT_TRUE(seam.OpenEventDialog());
        EXPECT_EQ(seam.OpenEventDialog()->dialogName, "dialog_event_result");
        Click(Top(), "Box/Ok");
        Settle();
        EXPECT_GT(Level()->Coin(), coins) << "the answer reached the card";
        ASSERT_EQ(Open(), "dialog_value");
        EXPECT_FALSE(seam.OpenEventDialog());
        EXPECT_EQ(seam.OpenActionDialogs(), 1);
        EXPECT_EQ(seam.Refusal(cq::cmd::TapRoom{kAx, kAy}), "a dialog is open");
        EXPECT_EQ(seam.Issue(cq::cmd::AnswerAction{}), "the action dialog on screen closes by its own button");
        EXPECT_EQ(Open(), "dialog_value");
        Click(Top(), "Box/Ok");
        Settle();
        EXPECT_EQ(UI()->GetCurUICount(), 0);
        EXPECT_EQ(seam.OpenActionDialogs(), 0);
        EXPECT_EQ(seam.Refusal(cq::cmd::TapRoom{kAx, kAy}), "");
    }
    EXPECT_EQ(cq::CommandSeam::Screen(), nullptr);
    // The interface's own dialogs are back in place once the seam has gone.
    EXPECT_TRUE(cq::DungeonServices::HasEventDialog());
}

// On screen the result panel ends the run: the hero's death stops the commands but raises no ExitLevel
// by itself; the panel's ExitLevel then ends the run as always.
TEST_F(ScreenSeam, ADeathOnScreenWaitsForTheResultPanelToEndTheRun) {
    cq::CommandSeam seam(cq::SeamMode::Screen);
    StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
    ASSERT_TRUE(Level()->Player());
    int exits = 0;
    std::function<bool(const cq::EventArgs&)> onExit = [&exits](const cq::EventArgs&) { return ++exits, false; };
    Bus()->Register(EventNames::ExitLevel, cq::EventHandler::Of(onExit), 50);

    Level()->ChangeHP(-1000);
    Frames(30);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(seam.InRun());
    EXPECT_EQ(seam.Refusal(cq::cmd::TapRoom{kAx, kAy}), "the hero is dead");
    EXPECT_EQ(seam.Refusal(cq::cmd::GoHome{}), "the run is ending");

    Bus()->Call(EventNames::ExitLevel, cq::EventArgs());
    Frames(60);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(seam.InRun());
    Bus()->Unregister(EventNames::ExitLevel, cq::EventHandler::Of(onExit));
}

// A run left because its floor could not be had is followed, once the home is up, by a message that
// says so instead of a floor that never comes; a run that ends otherwise shows none.
TEST_F(ScreenSeam, ARunLeftForWantOfItsFloorIsExplainedOnceHome) {
    cq::UIManager::ConnectDungeonServices();
    cq::CommandSeam seam(cq::SeamMode::Screen);
    for (const bool failed : {false, true}) {
        StartRun(Id<cq::LevelInfo>("w0_tutorial"), 0, 0);
        ASSERT_TRUE(seam.InRun());
        if (failed) cq::DungeonServices::NoticeRunFailed();
        Bus()->Call(EventNames::ExitLevel, cq::EventArgs());
        for (int i = 0; i < 60 && (seam.InRun() || seam.IsBusy()); ++i) Frames(1);
        Frames(2);
        EXPECT_FALSE(seam.InRun());
        EXPECT_EQ(Open() == "dialog_run_failed", failed) << Open();
        if (failed) Click(Top(), "Box/Ok");
        Settle();
    }
}

}  // namespace
