// What the home and menu screens ask of the player progression over the bus: shards into artifacts and
// coins, sets unlocking heroes, placements and their attribute effect, hero choice, suit and recipe
// upgrades, purchases, floors and rooms, tutorial steps; each lasting change is in the file at once.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "game/data/ContentReport.h"
#include "game/home/HomeComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "PlayerFixture.h"

namespace {

using Player = cqtest::Player;
using cq::EventArgs1Int;
using cq::EventArgs2Int;
using cq::EventArgs3Int;
using cq::EventNames;
using cq::PlayerManager;

// Records every dispatch of one event: its integers and strings, and the record's address.
struct Listener {
    // The integers and the string are copied because the arguments belong to the sender and may be
    // gone once the dispatch ends. For the same reason the record's address is there to be
    // compared, not to be read through later.
    struct Heard {
        const cq::EventArgs* record;
        std::vector<int> ints;
        std::string str;
    };
    // A view owns no characters, so the name passed in has to outlive the listener: the destructor
    // still needs it to unregister.
    std::string_view event;
    int priority;
    // Handed back to the bus after each record. False lets the dispatch go on to later handlers;
    // true would end it, as a refused suit upgrade does.
    bool answer = false;
    std::vector<Heard> heard;

    // The handler refers to this very object, so a listener must not be copied or moved while it
    // is registered. Lower priorities run first: the default 300 puts it behind the player
    // manager's handlers at 140 to 200, and it hears only what they let through.
    Listener(std::string_view e, int prio = 300) : event(e), priority(prio) {
        Player::Bus()->Register(event, cq::EventHandler::Of(*this), priority);
    }
    // Listeners are locals of a test body and die before TearDown shuts the engine down, so the
    // bus is still there to unregister from.
    ~Listener() { Player::Bus()->Unregister(event, cq::EventHandler::Of(*this)); }
    bool operator()(const cq::EventArgs& a) {
        // The string is read only when the record carries one; for records of integers alone it
        // stays empty.
        Heard h{&a, {}, a.StrLen() > 0 ? a.Str(0) : ""};
        for (int i = 0; i < a.IntLen(); ++i) h.ints.push_back(a.Int(i));
        heard.push_back(h);
        return answer;
    }
};

// The manager is created by its registered name instead of through Make, so the test also covers
// the registration that lets a scene ask for the component by name.
TEST_F(Player, EveryHandlerIsRegisteredAtItsPriorityAndRemovedOnRelease) {
    cq::RegisterHomeComponents();
    ASSERT_TRUE(eng::ComponentRegistry::Has("PlayerManager"));
    eng::GameObject* o = eng::GameObject::Create("Player");
    o->Attach(eng::ComponentRegistry::Create("PlayerManager"));
    eng::Engine::Step(1.0f / 32);
    auto* player = o->GetComponent<PlayerManager>();
    ASSERT_TRUE(player);

    struct Case {
        std::string_view event;
        // Together with the manager's address this identifies one handler: an EventHandler built
        // from the same pair has to compare equal to the one the manager registered itself.
        bool (PlayerManager::*method)(const cq::EventArgs&);
        int priority;
    };
    const Case cases[] = {
        {EventNames::AddFloor, &PlayerManager::OnAddFloor, 200},
        {EventNames::UnlockCell, &PlayerManager::OnUnlockCell, 200},
        {EventNames::EquipArtifact, &PlayerManager::OnEquipArtifact, 200},
        {EventNames::UseShard, &PlayerManager::OnUseShard, 200},
        {EventNames::ExchangeShard, &PlayerManager::OnExchangeShard, 200},
        {EventNames::LoadHome, &PlayerManager::OnEnterHome, 200},
        {EventNames::LoadDungeon, &PlayerManager::OnEnterDungeon, 140},
        {EventNames::UpgradeSuit, &PlayerManager::OnUpgradeSuit, 200},
        {EventNames::IAPBuy, &PlayerManager::OnIAPSuccess, 200},
        {EventNames::UpgradeRecipe, &PlayerManager::OnUpgradeRecipe, 200},
        {EventNames::ChangeHero, &PlayerManager::OnChangeHero, 150},
        {EventNames::ArtifactSetComplete, &PlayerManager::OnArtifactSetCompleted, 200},
        {EventNames::SpeedupBuilding, &PlayerManager::OnSpeedupBuilding, 200},
        {EventNames::SpeedupRoom, &PlayerManager::OnSpeedupRoom, 200},
    };
    // The priority of the handler's one record under the event; minus the number of records otherwise.
    auto priorityOf = [](std::string_view event, const cq::EventHandler& h) {
        const auto* records = Bus()->Find(event);
        int found = -1, times = 0;
        if (records)
            for (const auto& r : records->list)
                if (r.evt == h) found = r.priority, ++times;
        // A missing handler gives 0 and one registered twice gives -2, so neither can be mistaken
        // for an expected 140, 150 or 200.
        return times == 1 ? found : -times;
    };
    for (const Case& c : cases)
        EXPECT_EQ(priorityOf(c.event, cq::EventHandler(player, c.method)), c.priority) << c.event;

    // The release is looked at one frame after the destroy call. From here on the player pointer
    // is stale, so the second pass over the cases uses the event names alone.
    eng::GameObject::Destroy(o);
    eng::Engine::Step(1.0f / 32);
    for (const Case& c : cases) {
        const auto* records = Bus()->Find(c.event);
        // Both outcomes are accepted, no entry for the event or an entry with an empty list. The
        // empty list also relies on this test registering no listener of its own for these events.
        if (records) {
            EXPECT_TRUE(records->list.empty()) << c.event;
        }
    }
}

// The shipped set: four artifacts of one shard each. Shards go to unfinished artifacts only, a request
// for more than are owned makes as many uses as there are shards, and the last piece completes the set,
// which unlocks its hero through the set-complete event.
TEST_F(Player, ShardsCompleteArtifactsAndTheLastOneTheSet) {
    // A fresh account already holds one shard1, which is why adding two makes three.
    PlayerManager* p = Make();
    Listener pieces(EventNames::ArtifactComplete), sets(EventNames::ArtifactSetComplete);
    p->Account()->AddShard("shard1", 2);  // 3 owned

    // The arguments are the set's id and the number of uses asked for. Five are asked and three
    // shards are owned, so three artifacts are finished and the set of four still lacks one.
    Bus()->Call(EventNames::UseShard, EventArgs2Int(0, 5));
    ASSERT_EQ(pieces.heard.size(), 3u);
    std::set<std::string> built;
    for (const auto& h : pieces.heard) {
        // Collecting the keys in a set shows that the three shards went to three different
        // artifacts, whichever order they were picked in.
        built.insert(h.str);
        EXPECT_EQ(h.ints, std::vector<int>{2}) << "lacked 1, plus 1";
        EXPECT_EQ(p->Account()->GetArtifactRecord(h.str), 1);
    }
    EXPECT_EQ(built.size(), 3u) << "no finished artifact takes another shard";
    EXPECT_TRUE(sets.heard.empty());
    EXPECT_EQ(p->Account()->GetShardCount("shard1"), 0);
    EXPECT_EQ(SentNamed("prog_relic_build").size(), 3u);
    // Comparing the whole account with the file as text catches a save made too early: a change
    // made after it would be in memory only.
    EXPECT_EQ(SavedJson(), Json(*p->Account()));

    Bus()->Call(EventNames::UseShard, EventArgs2Int(0, 1));
    EXPECT_EQ(pieces.heard.size(), 3u) << "no shard, no use";

    // Two shards against one missing artifact: the first completes the set and the second has
    // nowhere to go, so one of the five uses asked for is made and one shard is left.
    p->Account()->AddShard("shard1", 2);
    Bus()->Call(EventNames::UseShard, EventArgs2Int(0, 5));
    ASSERT_EQ(pieces.heard.size(), 4u);
    EXPECT_FALSE(built.count(pieces.heard[3].str));
    ASSERT_EQ(sets.heard.size(), 1u);
    // The set's event names the artifact that completed it as its string and the set's id as its
    // integer.
    EXPECT_EQ(sets.heard[0].str, pieces.heard[3].str);
    EXPECT_EQ(sets.heard[0].ints, std::vector<int>{0});
    EXPECT_EQ(p->Account()->GetShardCount("shard1"), 1) << "a complete set takes no more shards";
    EXPECT_EQ(*p->Account()->UnlockedArtifactSet(), std::vector<cq::StoredString>{"as_lamplighter"});
    EXPECT_TRUE(p->IsArtifactSetCompleted(0));
    EXPECT_EQ(p->GetPortalLevels(), std::vector<int>{cq::DataManager::Instance()->GetData<cq::ArtifactSetInfo>(0)->portalLevel});
    EXPECT_EQ(SavedJson(), Json(*p->Account())) << "the unlocked hero is in the file";

    // The event is raised by hand for a set that is already unlocked, so the handler itself has to
    // keep the list free of duplicates.
    Bus()->Call(EventNames::ArtifactSetComplete, cq::EventArgs1Str1Int("ar_pole", 0));
    EXPECT_EQ(p->Account()->UnlockedArtifactSet()->size(), 1u) << "a set is unlocked once";
}

TEST_F(Player, ExchangingShardsPaysTheirPriceAndSaves) {
    struct Case {
        int owned;
        int coins;
    };
    // Each pass needs a new manager and no account file. Four shards at 5 coins each pay 20; none
    // pay 0, yet the analytics event is still sent and the account still saved.
    for (const Case c : {Case{4, 20}, Case{0, 0}}) {
        PlayerManager* p = Make();
        sent.clear();
        // Uses up the shard a fresh account starts with, so that exactly the case's number is
        // owned.
        p->Account()->UseShard("shard1", 1);
        p->Account()->AddShard("shard1", c.owned);
        Bus()->Call(EventNames::ExchangeShard, EventArgs1Int(data->GetId<cq::ShardInfo>("shard1")));
        EXPECT_EQ(p->Account()->coin, 20 + c.coins);
        EXPECT_EQ(p->Account()->GetShardCount("shard1"), 0);
        const auto events = SentNamed("eco_coin_get_shard");
        ASSERT_EQ(events.size(), 1u) << "sent also for nothing";
        EXPECT_EQ(events[0].values, (std::vector<cq::StrStrPair>{{"shard", "shard1"}, {"count", std::to_string(c.coins)}}));
        EXPECT_EQ(SavedJson(), Json(*p->Account()));
        eng::GameObject::Destroy(p->Object());
        eng::Engine::Step(1.0f / 32);
        // Without this the next manager would load the saved 40 coins instead of starting from 20.
        std::filesystem::remove(PlayerManager::AccountPath());
    }
}

// Placing counts at once and moves whatever stood in the room out; the take-off entry empties the room.
// Entering the dungeon takes off placements on missing or unfinished rooms and of incomplete artifacts.
TEST_F(Player, PlacedArtifactsRaiseTheHeroAndWrongPlacementsComeOffOnEntry) {
    PlayerManager* p = Make();
    cq::Account4* a = p->Account();
    // One shard finishes either artifact, so both records are complete before they are placed.
    for (const char* key : {"ar_pole", "ar_stub"}) a->AddArtifactByShard(key, 1);
    const int pole = data->GetId<cq::ArtifactInfo>("ar_pole");
    const int stub = data->GetId<cq::ArtifactInfo>("ar_stub");
    // The hero's own values with nothing placed; the steps below are read against them.
    const std::array<int, 4> hero{2, 2, 1, 1};
    struct Step {
        int artifact;
        std::array<int, 4> attributes;
    };
    // All three steps aim at the same room. ar_pole raises the first value from 2 to 3; ar_stub
    // then pushes it out, so the first falls back to 2 and the second rises to 3; -1 empties the
    // room and leaves the bare hero.
    for (const Step s : {Step{pole, {3, 2, 1, 1}}, Step{stub, {2, 3, 1, 1}}, Step{-1, hero}}) {
        Bus()->Call(EventNames::EquipArtifact, EventArgs3Int(0, 0, s.artifact));
        EXPECT_EQ(p->GetAttribute(), s.attributes) << s.artifact;
    }
    for (const auto& r : *a->artifacts) EXPECT_EQ(r->floor, -1) << r->artifact->key;
    EXPECT_FALSE(std::filesystem::exists(PlayerManager::AccountPath())) << "the next save carries placements";

    // From here three wrong placements are set up, one of each kind: ar_pole in a room still
    // clearing, ar_shears without its shard, and ar_stub on a floor that does not exist.
    a->coin = 100;
    Bus()->Call(EventNames::UnlockCell, EventArgs2Int(0, 1));  // clearing for 60 s
    a->AddArtifactByShard("ar_shears", 0);                     // no shard yet
    Bus()->Call(EventNames::EquipArtifact, EventArgs3Int(0, 1, pole));
    Bus()->Call(EventNames::EquipArtifact, EventArgs3Int(0, 0, data->GetId<cq::ArtifactInfo>("ar_shears")));
    EXPECT_EQ(p->GetAttribute(), (std::array<int, 4>{3, 2, 2, 1})) << "placing alone counts";
    // Written straight into the record, past the equip handler. Index 1 is ar_stub because records
    // stand in the order they were added: ar_pole, ar_stub, ar_shears.
    a->artifacts->at(1)->floor = 4;  // ar_stub on a floor the home does not have
    a->artifacts->at(1)->cell = 2;
    // The entry clears the placements before it saves, so the file compared below already holds
    // the corrected records.
    Bus()->Call(EventNames::LoadDungeon, EventArgs3Int(0, 0, 0));
    for (const auto& r : *a->artifacts) EXPECT_EQ(r->floor, -1) << r->artifact->key;
    EXPECT_EQ(p->GetAttribute(), hero);
    EXPECT_EQ(SavedJson(), Json(*a));
}

// A hero is chosen through its unlocked set; a refused choice changes neither the hero in play nor the
// one stored, and every choice rebuilds the hero's passive skills.
TEST_F(Player, ChoosingAHeroNeedsItsSetUnlocked) {
    std::vector<std::string> built;
    int stopped = 0;
    // Set before Make, because the manager builds the starting hero's skills while it starts. The
    // factory refers to this test's locals, so it must not be called after the test body; TearDown
    // takes it away.
    PlayerManager::SetHeroSkillFactory([&](const cq::HeroInfo& hero) {
        built.push_back(hero.key);
        // The deleter stands in for stopping the skills: it runs when the manager lets go of the
        // last reference, so stopped counts how many sets of skills were released.
        return std::shared_ptr<void>(new int(0), [&stopped](void* v) { ++stopped, delete static_cast<int*>(v); });
    });
    PlayerManager* p = Make();
    EXPECT_EQ(built, std::vector<std::string>{"h_wren"});

    Bus()->Call(EventNames::ChangeHero, EventArgs1Int(1));
    EXPECT_EQ(p->HeroId(), 0);
    EXPECT_EQ(built.size(), 1u);

    // The set is unlocked directly in the account, without shards, so only the choice itself is
    // under test.
    p->Account()->UnlockedArtifactSet()->push_back("as_lamplighter");
    Bus()->Call(EventNames::ChangeHero, EventArgs1Int(1));
    EXPECT_EQ(p->HeroId(), 1);
    EXPECT_EQ(p->GetAttribute(), (std::array<int, 4>{1, 2, 2, 1}));
    EXPECT_EQ(p->GetSkillAttribute(), (std::array<int, 3>{1, 1, 3}));
    // The account remembers the hero by the key of its artifact set, not by the hero's own key.
    EXPECT_EQ(p->Account()->CurrentHeroOfArtifactSet(), std::optional<std::string>("as_lamplighter"));
    EXPECT_EQ(built, (std::vector<std::string>{"h_wren", "h_hobb"}));
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(SavedJson(), Json(*p->Account()));

    Bus()->Call(EventNames::ChangeHero, EventArgs1Int(5));
    EXPECT_EQ(p->HeroId(), 1);
    EXPECT_EQ(p->Account()->CurrentHeroOfArtifactSet(), std::optional<std::string>("as_lamplighter"));

    Bus()->Call(EventNames::ChangeHero, EventArgs1Int(0));
    EXPECT_EQ(p->HeroId(), 0);
    EXPECT_EQ(p->Account()->CurrentHeroOfArtifactSet(), std::optional<std::string>(""));
    EXPECT_EQ(SavedJson(), Json(*p->Account()));
    // The manager has to go while stopped is still alive, since the deleter writes to it.
    eng::GameObject::Destroy(p->Object());
    eng::Engine::Step(1.0f / 32);
    // One release for the change to hero 1, one for the change back to 0 and one for the manager
    // itself; the refused choice of 5 adds none.
    EXPECT_EQ(stopped, 3) << "released with the manager";
}

TEST_F(Player, TheSuitIsBoughtOneLevelAtATime) {
    struct Case {
        int level, coins;
        bool refused;
        int coinsAfter;
    };
    // suit_1 costs 30; suit_5 is the last
    for (const Case c : {Case{0, 29, true, 29}, Case{0, 30, false, 0}, Case{5, 1000, true, 1000}}) {
        PlayerManager* p = Make();
        // The direct call below does not pass through the bus, so this listener can hear only the
        // dispatch made afterwards.
        Listener later(EventNames::UpgradeSuit);
        p->Account()->coin = c.coins;
        p->Account()->SetCompToolLevel(c.level);
        // Called directly to see the answer: true means refused. With 29 coins the price of 30 is
        // not met, with 30 the purchase leaves 0, and at level 5 even 1000 coins buy nothing.
        EXPECT_EQ(p->OnUpgradeSuit(cq::EventArgs()), c.refused);
        EXPECT_EQ(p->Account()->coin, c.coinsAfter);
        EXPECT_EQ(p->SuitLevel(), c.refused ? c.level : c.level + 1);
        EXPECT_EQ(SavedJson(), c.refused ? std::string() : Json(*p->Account()));
        // Through the bus a refusal ends the dispatch before later handlers.
        p->Account()->coin = 0;
        Bus()->Call(EventNames::UpgradeSuit);
        EXPECT_TRUE(later.heard.empty());
        eng::GameObject::Destroy(p->Object());
        eng::Engine::Step(1.0f / 32);
        // The second case saves, and a file left over would break the third, which expects a
        // refusal to leave none.
        std::filesystem::remove(PlayerManager::AccountPath());
    }
}

// r_healing costs 90 then 240 and here takes a follower along with it: r_torch, which has upgrade steps of
// its own (70, 200), or r_firepot, which has none and rises only with its leader, as it does behind
// r_blasting. Each has three products. The first RecipeUpgraded is the very record of the request; a
// follower at its last product stays there.
TEST_F(Player, RecipeUpgradesCarryTheirFollowers) {
    for (const char* followerKey : {"r_torch", "r_firepot"}) {
        SCOPED_TRACE(followerKey);
        // The shipped table is changed only in memory and read afresh for each follower, so the
        // second pass does not carry the first one's change.
        std::string table = cqtest::ReadFile(cqtest::SourceDir() / "content/tables/RecipeList.json");
        const std::string empty = "\"alsoUpgrade\": []";
        // The search takes the first empty list in the text, which has to be r_healing's, and it
        // depends on the table's exact spacing. Stopping here also keeps replace from being called
        // with npos, which would throw.
        ASSERT_NE(table.find(empty), std::string::npos);
        table.replace(table.find(empty), empty.size(), "\"alsoUpgrade\": [\"" + std::string(followerKey) + "\"]");
        cq::ContentReport report;
        ASSERT_TRUE(data->LoadTable("RecipeList", table, "RecipeList.json", report));
        ASSERT_TRUE(report.Empty());
        const int healing = data->GetId<cq::RecipeInfo>("r_healing");
        const int follower = data->GetId<cq::RecipeInfo>(followerKey);
        // Levels count from 0, so three products make 2 the last level.
        ASSERT_EQ(data->GetData<cq::RecipeInfo>(follower)->products.size(), 3u);

        PlayerManager* p = Make();
        Listener upgraded(EventNames::RecipeUpgraded);
        cq::Account4* a = p->Account();
        struct Case {
            int coins;
            int healingLevel, followerLevel;  // after
            int coinsAfter;
            std::vector<int> heard;
        };
        // The cases build on each other: levels carry over from one to the next while the coins
        // are set anew. Going from 90 to 0 with both recipes raised shows that only the leader's
        // price is taken, even when the follower has prices of its own.
        const Case cases[] = {
            {89, 0, 0, 89, {}},                  // short of coins
            {90, 1, 1, 0, {healing, follower}},  // both up
            {240, 2, 2, 0, {healing, follower}}, // both to their last level
            {1000, 2, 2, 1000, {}},              // at the last level
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.coins);
            a->coin = c.coins;
            upgraded.heard.clear();
            // Removed before each request, so that a file found afterwards was written by this
            // one.
            std::filesystem::remove(PlayerManager::AccountPath());
            // Kept as a named local so that its address can be compared with the record the
            // listener heard.
            const EventArgs1Int request(healing);
            Bus()->Call(EventNames::UpgradeRecipe, request);
            EXPECT_EQ(a->RecipeLevel("r_healing"), c.healingLevel);
            EXPECT_EQ(a->RecipeLevel(followerKey), c.followerLevel);
            EXPECT_EQ(a->coin, c.coinsAfter);
            std::vector<int> heard;
            for (const auto& h : upgraded.heard) heard.push_back(h.ints.at(0));
            EXPECT_EQ(heard, c.heard);
            if (upgraded.heard.size() == 2) {
                EXPECT_EQ(upgraded.heard[0].record, &request);
                EXPECT_NE(upgraded.heard[1].record, &request);
            }
            EXPECT_EQ(SavedJson(), Json(*a)) << "saved in every case";
        }

        a->coin = 500;
        // Starts over with both recipes at level 0, then raises only the follower to its last
        // level, ahead of its leader.
        a->SetRecipeLevels(cq::NewRecordList<cq::StrIntPair>());
        a->UpgradeRecipe(followerKey);
        a->UpgradeRecipe(followerKey);
        upgraded.heard.clear();
        Bus()->Call(EventNames::UpgradeRecipe, EventArgs1Int(healing));
        EXPECT_EQ(a->RecipeLevel("r_healing"), 1);
        EXPECT_EQ(a->RecipeLevel(followerKey), 2) << "no level past the last product";
        // Only the leader's event is left; a follower that does not rise is not announced.
        EXPECT_EQ(upgraded.heard.size(), 1u);
        eng::GameObject::Destroy(p->Object());
        eng::Engine::Step(1.0f / 32);
        std::filesystem::remove(PlayerManager::AccountPath());
    }
}

TEST_F(Player, PurchasesCreditTheirCoinPack) {
    PlayerManager* p = Make();
    Listener coins(EventNames::PlayerCoinChanged);
    struct Case {
        int iap, coinsAfter;
    };
    // The balance carries on through the cases: 20 + 600 = 620, then 620 + 5000 = 5620, and the
    // unknown purchase 7 leaves it there.
    for (const Case c : {Case{0, 620}, Case{2, 5620}, Case{7, 5620}}) {
        Bus()->Call(EventNames::IAPBuy, EventArgs1Int(c.iap));
        EXPECT_EQ(p->Account()->coin, c.coinsAfter) << c.iap;
        EXPECT_EQ(SavedJson(), Json(*p->Account()));
    }
    ASSERT_EQ(coins.heard.size(), 2u) << "an unknown purchase credits nothing";
    // The event carries the new balance first and the change second.
    EXPECT_EQ(coins.heard[1].ints, (std::vector<int>{5620, 5000}));
    EXPECT_EQ(SentNamed("eco_coin_get").size(), 2u);
}

// Floor 1 costs 120 and builds in 600 s (speed-up 40); rooms of floor 0 cost 15 and clear in 60 s
// (speed-up 5). Coins are never taken for nothing: short, missing, already open or already done.
TEST_F(Player, FloorsAndRoomsAreBoughtAndHurried) {
    // With the clock fixed no time passes between the cases, so the seconds left can be compared
    // exactly.
    eng::Clock::Fix(1'700'000'000'000);
    PlayerManager* p = Make();
    cq::Account4* a = p->Account();
    struct Case {
        std::string_view event;
        std::vector<int> args;
        int coins;  // before
        int coinsAfter;
        int floors, floor1Left, room1Left;  // after; -1 = missing or locked
        bool saved;
    };
    // Each case starts from the home the previous one left; only the coins are set anew. For both
    // speed-ups the first argument is 0 for a video and 1 for coins, followed by the floor and,
    // for a room, the cell. A video takes 300 s off, so the floor goes from 600 to 300, while the
    // room's 60 s stop at 0.
    const Case cases[] = {
        {EventNames::AddFloor, {}, 119, 119, 1, -1, -1, false},
        {EventNames::AddFloor, {}, 120, 0, 2, 600, -1, true},
        {EventNames::UnlockCell, {0, 1}, 14, 14, 2, 600, -1, false},
        {EventNames::UnlockCell, {0, 1}, 15, 0, 2, 600, 60, true},
        {EventNames::UnlockCell, {0, 1}, 15, 15, 2, 600, 60, false},    // already open
        {EventNames::UnlockCell, {5, 0}, 500, 500, 2, 600, 60, false},  // no such floor
        {EventNames::SpeedupRoom, {0, 0, 1}, 10, 10, 2, 600, 0, true},  // video: 300 s off 60
        {EventNames::SpeedupRoom, {1, 0, 1}, 10, 10, 2, 600, 0, false}, // already clear
        {EventNames::SpeedupBuilding, {1, 1}, 39, 39, 2, 600, 0, false},
        {EventNames::SpeedupBuilding, {0, 1}, 39, 39, 2, 300, 0, true},  // video
        {EventNames::SpeedupBuilding, {1, 1}, 40, 0, 2, 0, 0, true},
        {EventNames::SpeedupBuilding, {1, 1}, 40, 40, 2, 0, 0, false},   // already built
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " with " + std::to_string(c.coins) + " coins");
        a->coin = c.coins;
        // A refused request must not save, which shows only if no file from an earlier case
        // remains.
        std::filesystem::remove(PlayerManager::AccountPath());
        if (c.args.empty())
            Bus()->Call(c.event);
        else if (c.args.size() == 2)
            Bus()->Call(c.event, EventArgs2Int(c.args[0], c.args[1]));
        else
            Bus()->Call(c.event, EventArgs3Int(c.args[0], c.args[1], c.args[2]));
        EXPECT_EQ(a->coin, c.coinsAfter);
        EXPECT_EQ(a->FloorCount(), c.floors);
        EXPECT_EQ(a->FloorBuildTime(1), c.floor1Left);
        // Starts at -1, the value the table uses for a room that is still locked.
        int left = -1;
        a->CellUnlocked(0, 1, left);
        EXPECT_EQ(left, c.room1Left);
        EXPECT_EQ(SavedJson(), c.saved ? Json(*a) : std::string());
    }
    // The clock is shared by all tests, so it has to run again before the next one. The checks
    // above are EXPECTs; a failing ASSERT would return early and skip this line.
    eng::Clock::Release();
}

TEST_F(Player, TutorialStepsEndAndTheMarkedOnesAreSaved) {
    PlayerManager* p = Make();
    Listener done(EventNames::TutorialCompleted);
    EXPECT_EQ(p->Tutorial(), 0);
    // An unmarked step still moves the tutorial on and raises its event, but writes nothing. The
    // marked step after it saves the account.
    p->MoveTutorialStep(false);
    EXPECT_FALSE(std::filesystem::exists(PlayerManager::AccountPath()));
    p->MoveTutorialStep(true);
    EXPECT_EQ(p->Tutorial(), 2);
    ASSERT_EQ(done.heard.size(), 2u);
    // The event carries the index of the step just ended, 1, while Tutorial() already stands at 2.
    EXPECT_EQ(done.heard[1].ints, std::vector<int>{1});
    EXPECT_EQ(p->Account()->completedTutorial, "tut_01_enter");
    EXPECT_EQ(SavedJson(), Json(*p->Account()));
    EXPECT_EQ(SentNamed("prog_tutorial_step").back().values, (std::vector<cq::StrStrPair>{{"", "tut_01_enter"}}));
}

TEST_F(Player, DeepRunsReportTheirTensOfFloors) {
    PlayerManager* p = Make();
    struct Case {
        int floor;
        std::string event;  // "" for none
    };
    // The event's number is the floor divided by ten without remainder: 39 gives 3, and 9 gives 0,
    // for which nothing is sent.
    for (const Case& c : {Case{9, ""}, Case{10, "prog_level_1"}, Case{39, "prog_level_3"}}) {
        sent.clear();
        p->GetLevelResult(5, {}, c.floor, 0, 0);
        std::vector<std::string> names;
        for (const auto& s : sent) names.push_back(s.name);
        // The order counts too: the coins first, then the tens of floors if reached, then the
        // dungeon's summary, which is why the last record sent is the one examined below.
        std::vector<std::string> expected{"eco_coin_get"};
        if (!c.event.empty()) expected.push_back(c.event);
        expected.push_back("eco_coin_get_dungeon");
        EXPECT_EQ(names, expected) << c.floor;
        // The summary reports the floor plus one, so a run ending with 39 is sent as 40.
        EXPECT_EQ(sent.back().values, (std::vector<cq::StrStrPair>{{"end_level", std::to_string(c.floor + 1)}, {"count", "5"}}));
    }
}

}  // namespace
