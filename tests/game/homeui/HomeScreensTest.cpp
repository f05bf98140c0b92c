#include <gtest/gtest.h>

#include "HomeUiWorld.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameConstant.h"
#include "game/craft/CraftComponents.h"
#include "game/frame/ServiceControls.h"
#include "game/homeui/UIArtifactItem.h"
#include "game/homeui/UIArtifactList.h"
#include "game/homeui/UIArtifactSet.h"
#include "game/homeui/UIHeroSelect.h"
#include "game/homeui/UISelectLevel.h"
#include "game/homeui/UISpeedup.h"
#include "game/ui/PanelText.h"

namespace {

using cq::EventNames;
using homeuitest::HomeUiWorld;

class HomeScreens : public HomeUiWorld {};

bool Usable(const eng::Button* b) { return b && b->interactable; }
bool Shown(const eng::GameObject* o) { return o && o->ActiveSelf(); }

TEST(HomeScreensClue, RevealsAsMuchAsThePiecesCollected) {
    struct Case {
        std::string story;
        float p;
        std::string shown;
    } cases[] = {
        {"abcd", 0.0f, "????"},
        {"abcd", 1.0f, "abcd"},
        {"abcd", 0.5f, "ab??"},
        // Characters, not bytes: a Chinese story keeps whole characters.
        {"\u70b9\u706f\u4eba\u957f", 0.5f, "\u70b9\u706f??"},
        {"", 0.5f, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(cq::RevealClue(c.story, c.p), c.shown) << c.story << " at " << c.p;
}

TEST(HomeScreensUnseen, StoredListReadsAndWritesBack) {
    EXPECT_EQ(cq::ReadUnseenHeroes("|2|5"), (std::vector<int>{2, 5}));
    EXPECT_EQ(cq::ReadUnseenHeroes("||3|x|"), std::vector<int>{3});
    EXPECT_TRUE(cq::ReadUnseenHeroes("").empty());
    EXPECT_EQ(cq::WriteUnseenHeroes({2, 5}), "|2|5");
    EXPECT_EQ(cq::WriteUnseenHeroes({}), "");
}

// Nothing collected: the darkest colour and a clue of only "?"; everything collected: full colour,
// the whole story, and the exchange button in place of the use-shard button.
TEST_F(HomeScreens, CollectionShowsProgressCluesAndTheShardButtons) {
    SetShards("shard1", 1);
    auto* set = Show<cq::UIArtifactSet>("artifactset");
    ASSERT_TRUE(set);
    EXPECT_FALSE(Shown(set->leftArrow)) << "the first set has no left arrow";
    EXPECT_EQ(Shown(set->rightArrow), Data()->ArtifactSetCount() > 1) << "only the last set has no right arrow";
    cq::UIArtifactItem* first = set->Items()[0];
    EXPECT_EQ(first->CountText(), "0/1");
    EXPECT_EQ(first->IconColor(), first->progress[0]);
    set->ClickItem(0);
    EXPECT_FALSE(set->clue->text.empty());
    EXPECT_EQ(set->clue->text.find_first_not_of('?'), std::string::npos) << set->clue->text;
    EXPECT_TRUE(Shown(set->tileButtonObj));
    EXPECT_FALSE(Shown(set->exchangeButtonObj));
    EXPECT_TRUE(Usable(set->tileButton));

    CollectFirstSet(1);
    set->ShowArtifactSet(0);
    EXPECT_EQ(first->CountText(), "1/1");
    EXPECT_EQ(first->IconColor(), first->progress[2]);
    set->ClickItem(0);
    EXPECT_EQ(set->clue->text, cq::Localize(Data()->GetData<cq::ArtifactInfo>(first->ArtifactId())->story));
    EXPECT_FALSE(Shown(set->tileButtonObj));
    EXPECT_TRUE(Shown(set->exchangeButtonObj));
    EXPECT_TRUE(Usable(set->exchangeButton));
    EXPECT_EQ(set->exchangeCoinCnt->text, std::to_string(Data()->GetData<cq::ShardInfo>(0)->price));

    // An artifact that needs no pieces reads as complete instead of dividing by nothing.
    first->Refresh(first->ArtifactId(), 0, 0);
    EXPECT_EQ(first->Progress(), 1.0f);

    SetShards("shard1", 0);
    set->ShowArtifactSet(0);
    EXPECT_FALSE(Usable(set->exchangeButton)) << "no shards, nothing to sell";
    Account()->artifacts->clear();
    set->ShowArtifactSet(0);
    EXPECT_FALSE(Usable(set->tileButton)) << "no shards, nothing to use";
}

// The use-shard button turns one shard into a piece through the seam; the exchange sells every shard
// of the set's kind at its price after the confirmation.
TEST_F(HomeScreens, ShardsBecomePiecesOrCoins) {
    SetShards("shard1", 2);
    auto* set = Show<cq::UIArtifactSet>("artifactset");
    ASSERT_TRUE(set);
    set->UseShard();
    EXPECT_EQ(Account()->GetShardCount("shard1"), 1);
    EXPECT_EQ(set->tileInfo->text, "1");
    int pieces = 0;
    for (const std::string& key : Data()->GetData<cq::ArtifactSetInfo>(0)->artifacts) pieces += Account()->GetArtifactRecord(key);
    EXPECT_EQ(pieces, 1);

    CollectFirstSet(1);
    set->ShowArtifactSet(0);
    const int coins = Account()->coin;
    set->OnClickExchange();
    EXPECT_TRUE(Shown(set->exchangeObj));
    EXPECT_NE(set->exchangeText->text.find(std::to_string(Data()->GetData<cq::ShardInfo>(0)->price)), std::string::npos)
        << set->exchangeText->text;
    set->ShardToCion();
    EXPECT_EQ(Account()->coin, coins + Data()->GetData<cq::ShardInfo>(0)->price);
    EXPECT_EQ(Account()->GetShardCount("shard1"), 0);
    EXPECT_FALSE(Shown(set->exchangeObj));
}

// Looking at the last unseen hero stores the empty list and takes the home's mark away; looking at one
// of two keeps the other behind its "|".
TEST_F(HomeScreens, LookingAtANewHeroTakesItOffTheUnseenList) {
    const std::string key(cq::GameConstant::UnLockNewHero);
    log.Listen(EventNames::HideCallWarning);
    struct Case {
        std::string stored, left;
        bool hidden;
    } cases[] = {{"|0", "", true}, {"|0|3", "|3", false}};
    for (const auto& c : cases) {
        eng::Preferences::SetString(key, c.stored);
        log.lines.clear();
        auto* heroes = Show<cq::UIHeroSelect>("Heroes");
        ASSERT_TRUE(heroes);
        cq::UIHeroItem* second = heroes->Heroes()[1];
        ASSERT_TRUE(second->TipShown()) << c.stored;
        second->OnClick();
        EXPECT_EQ(eng::Preferences::GetString(key), c.left);
        EXPECT_EQ(log.Of(EventNames::HideCallWarning).size(), c.hidden ? 1u : 0u) << c.stored;
        EXPECT_FALSE(second->TipShown());
        UI()->CloseUI(heroes->Object());
    }
}

// A hero whose set is not complete is shown locked and cannot be taken; once its set is unlocked the
// change button makes it the current hero.
TEST_F(HomeScreens, LockedHeroesCannotBeChosen) {
    auto* heroes = Show<cq::UIHeroSelect>("Heroes");
    ASSERT_TRUE(heroes);
    cq::UIHeroItem* second = heroes->Heroes()[1];
    EXPECT_EQ(heroes->Selected(), heroes->Heroes()[0]) << "the current hero is selected";
    second->OnClick();
    EXPECT_TRUE(second->IsLocked());
    EXPECT_FALSE(Usable(heroes->Object()->FindChild("Sheet/Change")->GetComponent<eng::Button>()));
    UI()->CloseUI(heroes->Object());

    CollectFirstSet(1);
    Account()->UnlockedArtifactSet()->push_back(Data()->GetData<cq::ArtifactSetInfo>(0)->key);
    heroes = Show<cq::UIHeroSelect>("Heroes");
    second = heroes->Heroes()[1];
    second->OnClick();
    EXPECT_FALSE(second->IsLocked());
    heroes->ChangeHero();
    EXPECT_EQ(Player()->HeroId(), second->HeroId());
}

// Coins exactly at the price allow the coin speed-up; one coin short does not.
TEST_F(HomeScreens, SpeedupCoinButtonFollowsThePrice) {
    const int price = Data()->GetData<cq::LayerInfo>(0)->gridSpeedupCost;
    for (int coins : {price, price - 1}) {
        Account()->coin = coins;
        auto* dialog = Show<cq::UISpeedup>("dialog_speedup");
        ASSERT_TRUE(dialog);
        dialog->SetSpeedupMode(0, 0, 1);
        EXPECT_EQ(dialog->Cost(), price);
        EXPECT_EQ(Usable(dialog->Object()->FindChild("Box/Coins")->GetComponent<eng::Button>()), coins >= price) << coins;
        UI()->CloseUI(dialog->Object());
    }
}

// A checkpoint that starts at floor index n shows floor n + 1; portals not reached are closed; the first
// start that goes through blocks every later tap.
TEST_F(HomeScreens, EntranceShowsCheckpointsAndStartsOnce) {
    Account()->SetCheckpoints(cq::NewStringList());
    Account()->Checkpoints()->push_back(std::string("SavePoint01"));
    log.Listen(EventNames::EnterDungeon);
    auto* entrance = Show<cq::UISelectLevel>("selectLevel");
    ASSERT_TRUE(entrance);
    const auto& portals = entrance->LevelItems();
    ASSERT_GE(portals.size(), 2u);
    EXPECT_TRUE(portals[0].unlocked);
    EXPECT_EQ(portals[0].levelText->text,
              std::to_string(Data()->GetData<cq::CheckpointInfo>(Id<cq::CheckpointInfo>("SavePoint01"))->unlockedLevel + 1));
    EXPECT_FALSE(portals[1].unlocked);
    EXPECT_TRUE(Shown(portals[1].disabled));
    EXPECT_FALSE(Shown(portals[1].enabled));

    entrance->Click(1);
    EXPECT_TRUE(log.Of(EventNames::EnterDungeon).empty()) << "a closed portal starts nothing";
    entrance->Click(0);
    entrance->Click(0);
    entrance->Click(-1);
    ASSERT_EQ(log.Of(EventNames::EnterDungeon).size(), 1u);
    const int floor = Data()->GetData<cq::CheckpointInfo>(Id<cq::CheckpointInfo>("SavePoint01"))->unlockedLevel;
    const cq::IntIntPair at = Data()->GetLevelFromConfigName(floor);
    EXPECT_EQ(log.Of(EventNames::EnterDungeon)[0],
              "EnterDungeon(" + std::to_string(at.key) + "," + std::to_string(at.val) + "," + std::to_string(floor) + ")");
}

// The picker of a finished room offers every completed artifact standing nowhere, each with the mark
// of what it raises; choosing one places it through the seam and closes the picker.
TEST_F(HomeScreens, PickerPlacesACompletedArtifact) {
    CollectFirstSet(1);
    eng::GameObject* panel = UI()->DisplayUI("select_artifact");
    auto* picker = panel ? panel->GetComponentInChildren<cq::UIArtifactList>() : nullptr;
    ASSERT_TRUE(picker);
    picker->FillForRoom(0, 0);
    ASSERT_EQ(picker->Items().size(), Data()->GetData<cq::ArtifactSetInfo>(0)->artifacts.size());
    EXPECT_FALSE(picker->UnequipShown()) << "the room is empty";
    auto* first = dynamic_cast<cq::UIArtifactElement*>(picker->Items()[0]);
    const cq::ArtifactInfo* artifact = Data()->GetData<cq::ArtifactInfo>(first->ArtifactId());
    int expected = -1;
    for (int i = 0; i < 4 && expected < 0; ++i)
        if (artifact->playerAttributes[static_cast<std::size_t>(i)] > 0) expected = i;
    EXPECT_EQ(first->AttributeIndex(), expected);
    const std::array<int, 4> before = Player()->GetAttribute();
    first->OnClick();
    Settle();
    EXPECT_FALSE(OnScreen(panel)) << "placing closes the picker";
    int placed = 0;
    for (const auto& r : *Account()->artifacts) placed += r->floor == 0 && r->cell == 0;
    EXPECT_EQ(placed, 1);
    EXPECT_GT(Player()->GetAttribute()[static_cast<std::size_t>(expected)], before[static_cast<std::size_t>(expected)]);

    panel = UI()->DisplayUI("select_artifact");
    picker = panel->GetComponentInChildren<cq::UIArtifactList>();
    picker->FillForRoom(0, 0);
    EXPECT_TRUE(picker->UnequipShown()) << "the room's artifact can be taken out";
    EXPECT_EQ(picker->Items().size(), Data()->GetData<cq::ArtifactSetInfo>(0)->artifacts.size() - 1);
}

}  // namespace

namespace {

// Every screen the home's buttons open comes back to the home when it closes: none of them may hide
// the home's panels away for good.
class HomeReturns : public homeuitest::HomeUiWorld {
protected:
    void SetUp() override {
        cq::RegisterCraftComponents();
        HomeUiWorld::SetUp();
    }
};

TEST_F(HomeReturns, ScreensOpenedFromHomeGiveItBack) {
    Bus()->Call(cq::EventNames::LoadHome, cq::EventArgs1Int(0));
    Settle();
    for (const char* name : {"artifactset", "Heroes", "tasks", "selectLevel", "craft_upgrade", "dialog_speedup"}) {
        eng::GameObject* screen = UI()->DisplayUI(name);
        ASSERT_TRUE(screen) << name;
        Settle();
        UI()->CloseUI(screen);
        Settle();
        for (const char* base : {"home", "playerinfo", "banner"}) {
            eng::GameObject* panel = eng::GameObject::Find(std::string("UIRoot/") + base);
            EXPECT_TRUE(panel && panel->ActiveInHierarchy()) << base << " after " << name;
        }
    }
}

}  // namespace

namespace {

// The advertisement service as the speed-up sees it: a video starts and its answer comes later.
class HeldVideo final : public cq::VideoAdPlayer {
public:
    bool PlayIncentivizedAd(std::function<void(bool)> callback) override {
        *_answer = std::move(callback);
        return true;
    }
    void PlayInterstitialAd() override {}
    explicit HeldVideo(std::function<void(bool)>* answer) : _answer(answer) {}

private:
    std::function<void(bool)>* _answer;
};

class SpeedupVideo : public homeuitest::HomeUiWorld {
protected:
    void SetUp() override {
        cq::GameManager::SetVideoAdPlayerMaker([this](const std::string&) { return std::make_unique<HeldVideo>(&answer); });
        cq::UISpeedup::SetVideoCheck([] { return true; });
        HomeUiWorld::SetUp();
    }
    void TearDown() override {
        HomeUiWorld::TearDown();
        cq::GameManager::SetVideoAdPlayerMaker(nullptr);
        cq::UISpeedup::SetVideoCheck(nullptr);
    }
    std::function<void(bool)> answer;
};

// The dialog closes as soon as the video starts; only a video watched to the end speeds the room up,
// and an abandoned one raises nothing.
TEST_F(SpeedupVideo, OnlyAWatchedVideoSpeedsUp) {
    (*Account()->buildInfos)[0]->UnlockCell(1, 3600);
    log.Listen(EventNames::SpeedupRoom);
    for (bool watched : {false, true}) {
        auto* dialog = Show<cq::UISpeedup>("dialog_speedup");
        ASSERT_TRUE(dialog);
        dialog->SetSpeedupMode(0, 0, 1);
        eng::GameObject* panel = dialog->Object();
        dialog->VideoSpeedup();
        Settle();
        EXPECT_FALSE(OnScreen(panel)) << "the dialog does not wait for the video";
        ASSERT_TRUE(answer);
        log.lines.clear();
        answer(watched);
        EXPECT_EQ(log.Of(EventNames::SpeedupRoom), watched ? std::vector<std::string>{"SpeedupRoom(0,0,1)"}
                                                           : std::vector<std::string>{});
        answer = nullptr;
    }
}

}  // namespace
