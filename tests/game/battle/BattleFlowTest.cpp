/*
 * Plays fights in a running tutorial level and checks what the battle controller leaves behind:
 * the order of its events, hit points, buffs, sounds and the kill count. A test puts a monster on
 * a cell with Place, or uses the rat uncovered by the entrance, and then sends a tap over the
 * event bus. The tap starts a round, and stepping the engine carries that round to its end. Damage
 * through AttackInCell takes another path that needs no round. The log holds events only from the
 * moment a test listens for them, so listening has to come before the action under test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "BattleWorld.h"
#include "engine/core/Console.h"
#include "game/character/Equipment.h"
#include "game/frame/GameConstant.h"

namespace battletest {
namespace {

using cq::EventNames;

// Searching backwards from position 0 can match only at the start of a line, so "HPChanged(" does
// not find "EnemyHPChanged(". The tests compare the returned indexes to prove an order of events;
// -1 stands for no match.
int IndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
}

// Who struck first in the round logged: the hero's blows show as the monster's HP change, the monster's
// as the hero's.
std::string FirstStriker(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
        if (l.rfind("EnemyHPChanged(", 0) == 0) return "hero";
        if (l.rfind("HPChanged(", 0) == 0) return "monster";
    }
    // Equal to neither expected name, so a round without a blow fails the comparison.
    return "nobody";
}

TEST_F(BattleWorld, AMonsterPlacedByItsCardIsFoughtToDeathByTapsAndItsCellPaysOut) {
    // Entering the tutorial's entrance at (1, 2) turned the rat's crate at (1, 1) face up.
    ASSERT_EQ(Battle()->Enemies().size(), 1u);
    cq::EnemyUnit* rat = Battle()->Enemies()[0].get();
    const int ratId = Id<cq::MonsterInfo>("mon_tunnel_rat");
    EXPECT_EQ(rat->MonsterId(), ratId);
    EXPECT_EQ(rat->X(), 1);
    EXPECT_EQ(rat->Y(), 1);
    EXPECT_TRUE(Battle()->IsEnemyInCell(1, 1));
    EXPECT_TRUE(Battle()->CheckBlock(0, 1));

    // Listening starts after the entrance has opened, so the tiles flipped by the start of the run
    // are not counted below.
    for (auto e : {EventNames::LeftBattle, EventNames::TasksMonsterCount, EventNames::TileExplored, EventNames::TileFlipped})
        log.Listen(e);
    const int coins = Level()->Coin();
    // What one blow takes off after the rat's defence. It must be above 0, as the next step
    // divides by it.
    const int blow = rat->GetHurt(Hero()->GetDamage());
    ASSERT_GT(blow, 0);
    // Rounds up, as a last partial blow still costs a round: 7 hit points at 3 a blow give (7 + 2)
    // / 3 = 3.
    const int rounds = (HP(*rat) + blow - 1) / blow;

    int taps = 0;
    // The bound of 20 ends the loop if the rat never dies; the checks after it then report the
    // failure.
    while (Battle()->IsEnemyInCell(1, 1) && taps < 20) {
        Tap(1, 1);
        ++taps;
        ASSERT_TRUE(InRound());
        // The crate at (0, 2) is face up, but the round owns every tap until it ends.
        Tap(0, 2);
        // If a tap on the rat itself counted during the round, it would fall in fewer taps than
        // computed.
        Tap(1, 1);
        ASSERT_TRUE(FinishRound());
    }
    EXPECT_EQ(taps, rounds);
    EXPECT_TRUE(Battle()->Enemies().empty());
    EXPECT_EQ(log.Of(EventNames::LeftBattle), std::vector<std::string>{"LeftBattle(1,1," + std::to_string(ratId) + ")"});
    EXPECT_EQ(log.Of(EventNames::TasksMonsterCount),
              std::vector<std::string>{"TasksMonsterCount(" + std::to_string(ratId) + ")"});
    // Only the rat's cell was explored, and exploring it opened its neighbours.
    const auto explored = log.Of(EventNames::TileExplored);
    ASSERT_EQ(explored.size(), 1u);
    EXPECT_NE(explored[0].find(",1,1)"), std::string::npos) << explored[0];
    // Three and not four: (1, 2) is the entrance and was already open, which leaves (0, 1), (2, 1)
    // and (1, 0).
    EXPECT_EQ(log.Of(EventNames::TileFlipped).size(), 3u);
    EXPECT_GE(Level()->Coin(), coins + 3) << "the card's rewards ran";
    // Reading the count also resets it, so the second read gives 0.
    EXPECT_EQ(Battle()->ReadKillCount(), 1);
    EXPECT_EQ(Battle()->ReadKillCount(), 0);
    // The cell is the map's again: a tap explores nothing more and starts no round.
    Tap(1, 1);
    EXPECT_FALSE(InRound());
}

TEST_F(BattleWorld, PlacingAMonsterAnnouncesItAndBadGroupsPlaceNothing) {
    log.Listen(EventNames::BeginBattle);
    cq::EnemyUnit* ghoul = Place("mg_t_ghoul", 4, 4);
    ASSERT_TRUE(ghoul);
    EXPECT_EQ(ghoul->MonsterId(), Id<cq::MonsterInfo>("mon_t_ghoul"));
    // The event carries the cell, then hit points and attack. The test type has no growth, so its
    // base values of 40 and 3 hold on whatever floor the run is.
    EXPECT_EQ(log.lines, std::vector<std::string>{"BeginBattle(4,4,40,3)"});
    EXPECT_EQ(ghoul->Specie(), cq::CharacterSpecie::Undead);

    // The rat is in the list as well, so the later check compares with this count and not with a
    // fixed number.
    const std::size_t placed = Battle()->Enemies().size();
    std::vector<std::string> errors;
    const int token = eng::Console::AddListener([&](const std::string& c, const std::string&, eng::LogType t) {
        if (t == eng::LogType::Error) errors.push_back(c);
    });
    // The first group exists but lists no monster, the second key has no row at all. Each must
    // fail with an error of its own.
    for (const char* group : {"mg_t_none", "mg_nowhere"}) {
        const cq::EventArgs1Str args(group);
        EXPECT_FALSE(cq::GameAction::Instance().RunAction("EnterBattle", &args, nullptr)) << group;
    }
    // The listener writes to a local vector, so it has to go before the function can return, which
    // the next ASSERT may do early.
    eng::Console::RemoveListener(token);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("mg_t_none is empty"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("mg_nowhere has no record"), std::string::npos) << errors[1];
    EXPECT_EQ(Battle()->Enemies().size(), placed);
}

// Two rounds per group, because a priority left over from the first would show only in the second.
// The ambusher has its ambush among the round-start skills, while mg_t_late has it behind the hit
// in its attack list.
TEST_F(BattleWorld, TheHeroStrikesFirstUnlessAnAmbushAtRoundStartOutranksHim) {
    struct Case {
        const char* group;
        std::vector<std::string> firstByRound;
    };
    // An ambush in the attack list comes after the order was decided; each round start restores both
    // sides' priorities, so its +2 never carries into the next round.
    const std::vector<Case> cases = {
        {"mg_t_ghoul", {"hero", "hero"}},
        {"mg_t_ambusher", {"monster", "monster"}},
        {"mg_t_late", {"hero", "hero"}},
    };
    log.Listen(EventNames::EnemyHPChanged);
    log.Listen(EventNames::HPChanged);
    int x = 4;
    for (const auto& c : cases) {
        cq::EnemyUnit* enemy = Place(c.group, x, 5);
        ASSERT_TRUE(enemy);
        for (std::size_t r = 0; r < c.firstByRound.size(); ++r) {
            // FirstStriker reads from the top of the log, so blows of an earlier round must not be
            // left in it.
            log.lines.clear();
            Round(x, 5);
            EXPECT_EQ(FirstStriker(log.lines), c.firstByRound[r]) << c.group << " round " << r + 1;
            EXPECT_EQ(Hero()->Priority(), cq::GameConstant::PlayerAttackPriority);
        }
        // Two cells on, the next monster does not stand beside the last one, whose neighbouring
        // cells are blocked.
        x += 2;
    }
}

TEST_F(BattleWorld, ARoundPlaysEachSkillForItsDurationOnTheFrameClock) {
    log.Listen(EventNames::EnemyHPChanged);
    log.Listen(EventNames::HPChanged);
    log.Listen(EventNames::UpdateBattleBuff);
    Place("mg_t_ghoul", 4, 4);
    // The hero's blow plays in the tap; the basic attack lasts 0.45 s (15 frames of 1/32 s), the
    // ghoul's answer 0.5 s (16 frames).
    Tap(4, 4);
    // No frame has been stepped yet, so the blow came from the tap itself.
    EXPECT_EQ(log.Of(EventNames::EnemyHPChanged).size(), 1u);
    EXPECT_EQ(Battle()->CurrentStep(), cq::BattleManager::BattleStep::Attack);
    EXPECT_EQ(Battle()->CurrentTarget(), Battle()->Enemies().back().get());
    // 0.45 s is 14.4 frames: after 14 the monster has not answered, and the 15th passes the mark.
    Frames(14);
    EXPECT_TRUE(log.Of(EventNames::HPChanged).empty());
    Frames(1);
    EXPECT_EQ(log.Of(EventNames::HPChanged).size(), 1u);
    EXPECT_EQ(Battle()->CurrentStep(), cq::BattleManager::BattleStep::AttackBack);
    // The answer's time is counted from the frame that began it, so the round ends on frame 15 +
    // 16 = 31.
    Frames(15);
    EXPECT_TRUE(InRound());
    EXPECT_TRUE(log.Of(EventNames::UpdateBattleBuff).empty());
    Frames(1);
    EXPECT_FALSE(InRound());
    EXPECT_EQ(Battle()->CurrentTarget(), nullptr);
    EXPECT_EQ(log.Of(EventNames::UpdateBattleBuff).size(), 1u);
}

// The frail monster has 1 hit point and no defence, so any blow kills it. Its attack of 5 is what
// the burst later deals at a factor of 1.0.
TEST_F(BattleWorld, AFirstBlowThatKillsEndsTheAttacksButTheRoundStillAgesWearsAndPlaysTheDyingSkills) {
    cq::Equipment* gear = Level()->Equipment();
    ASSERT_TRUE(gear->Equip(Id<cq::EquipmentInfo>("eq_pick")));
    const int durability = gear->GetDuraiblity(cq::EquipSlot::MainHand);
    // A buff from an earlier round: past its first aging.
    ASSERT_EQ(Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>("tb_calm")), 0);
    // The first aging takes nothing off, so the count is still the full stack of 2 and a later 1
    // can only come from the round.
    Hero()->CostBattleBuff();
    ASSERT_EQ(Hero()->BattleBuff()[0]->Cost(), 2);

    cq::EnemyUnit* frail = Place("mg_t_frail", 6, 6);
    ASSERT_TRUE(frail);
    const int frailId = frail->MonsterId();
    for (auto e : {EventNames::EnemyHPChanged, EventNames::HPChanged, EventNames::EnemyBattleAnimation,
                   EventNames::Durability, EventNames::LeftBattle, EventNames::TasksMonsterCount, EventNames::AddBattleBuff})
        log.Listen(e);
    const int hp = HP(*Hero());
    Round(6, 6);

    EXPECT_EQ(log.Of(EventNames::EnemyHPChanged).size(), 1u) << "one blow";
    const auto anims = log.Of(EventNames::EnemyBattleAnimation);
    // t_strike is the animation of the monster's attack skill. The dying skills use others, so
    // their entries may be in this list.
    EXPECT_TRUE(std::none_of(anims.begin(), anims.end(), [](const std::string& l) { return l.find("t_strike") != std::string::npos; }))
        << "no attack back";
    EXPECT_EQ(log.Of(EventNames::Durability),
              std::vector<std::string>{"Durability(0,-1," + std::to_string(durability - 1) + ")"});
    // The calm buff and the curse. Calm counters Rage when it is the buff being added; already
    // held, it does not keep the new tb_rage_low out.
    ASSERT_EQ(Hero()->BattleBuff().size(), 2u);
    EXPECT_EQ(Hero()->BattleBuff()[0]->Cost(), 1) << "aged";
    // The dying skills play after the death is announced: a burst of its whole attack past the hero's
    // defence, then a curse.
    const int left = IndexOf(log.lines, "LeftBattle(6,6," + std::to_string(frailId) + ")");
    const int counted = IndexOf(log.lines, "TasksMonsterCount(" + std::to_string(frailId) + ")");
    const int burst = IndexOf(log.lines, "HPChanged(-5,");
    const int curse = IndexOf(log.lines, "AddBattleBuff(" + std::to_string(Id<cq::BattleBuffInfo>("tb_rage_low")) + ")");
    // A missing line has index -1. With this one asserted to be present, the chain of comparisons
    // below also fails for any of the others that is absent.
    ASSERT_GE(left, 0);
    EXPECT_GT(counted, left);
    EXPECT_GT(burst, counted);
    EXPECT_GT(curse, burst);
    EXPECT_EQ(HP(*Hero()), hp - 5);
    const auto die = std::find(sounds.begin(), sounds.end(), "Die_mt_t_frail");
    EXPECT_NE(die, sounds.end());
    // The search starts at the death sound, so a hit proves the order as well as the presence.
    EXPECT_NE(std::find(die, sounds.end(), "S_t_burst"), sounds.end()) << "the death sound comes first";
    EXPECT_EQ(Battle()->ReadKillCount(), 1);
}

TEST_F(BattleWorld, DirectDamageKillsWithoutDyingSkillsSoundOrTaskCount) {
    for (auto e : {EventNames::EnemyHPChanged, EventNames::LeftBattle, EventNames::TasksMonsterCount, EventNames::TileExplored})
        log.Listen(e);
    cq::EnemyUnit* frail = Place("mg_t_frail", 5, 5);
    const std::string id = std::to_string(frail->MonsterId());
    const int hp = HP(*Hero());
    // Drops what placing may have played, so the later check sees only sounds from the damage.
    sounds.clear();

    EXPECT_FALSE(Battle()->AttackInCell(3, 5, 6));
    EXPECT_TRUE(Battle()->AttackInCell(3, 5, 5));
    // 1 hit point less 3 leaves -2: the event gives what is left and then the change, and the
    // value is not held at 0.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"EnemyHPChanged(5,5,-2,-3)", "LeftBattle(5,5," + id + ")"}));
    EXPECT_EQ(HP(*Hero()), hp);
    EXPECT_TRUE(Hero()->BattleBuff().empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(Battle()->AttackInCell(3, 5, 5));
    EXPECT_TRUE(log.Of(EventNames::TileExplored).empty()) << "no tile under it";
    // The kill still counts here, although no task event was raised for it.
    EXPECT_EQ(Battle()->ReadKillCount(), 1);
}

TEST_F(BattleWorld, DirectDamageOnAMonstersTileExploresIt) {
    log.Listen(EventNames::TileExplored);
    log.Listen(EventNames::TasksMonsterCount);
    // Unlike the cells used above, (1, 1) has a tile, so this death explores it just as one in a
    // round does, but without the task event.
    EXPECT_TRUE(Battle()->AttackInCell(100, 1, 1));
    const auto explored = log.Of(EventNames::TileExplored);
    ASSERT_EQ(explored.size(), 1u);
    EXPECT_NE(explored[0].find(",1,1)"), std::string::npos) << explored[0];
    EXPECT_TRUE(log.Of(EventNames::TasksMonsterCount).empty());
    EXPECT_EQ(Battle()->ReadKillCount(), 1);
}

TEST_F(BattleWorld, AMonsterKilledByDirectDamageDuringItsRoundIsCountedOnce) {
    log.Listen(EventNames::LeftBattle);
    log.Listen(EventNames::TasksMonsterCount);
    log.Listen(EventNames::HPChanged);
    Place("mg_t_ghoul", 4, 4);
    Tap(4, 4);
    ASSERT_TRUE(InRound());
    // An item aimed at the cell takes the tap before the battle does.
    EXPECT_TRUE(Battle()->AttackInCell(1000, 4, 4));
    ASSERT_TRUE(FinishRound());
    // The direct damage announced the death; the end of the round must not announce it again.
    EXPECT_EQ(log.Of(EventNames::LeftBattle).size(), 1u);
    EXPECT_TRUE(log.Of(EventNames::TasksMonsterCount).empty());
    EXPECT_TRUE(log.Of(EventNames::HPChanged).empty()) << "a dead monster does not strike back";
    EXPECT_EQ(Battle()->ReadKillCount(), 1);
}

// Blocking reaches the four cells that share an edge. A monster's own cell has to stay open, or
// two monsters side by side would block each other and neither could be fought.
TEST_F(BattleWorld, AMonsterBlocksItsNeighboursButNeverItsOwnCell) {
    cq::EnemyUnit* a = Place("mg_t_ghoul", 4, 4);
    cq::EnemyUnit* b = Place("mg_t_hound", 5, 4);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(Battle()->CheckBlock(5, 4)) << "next to A, under B";
    EXPECT_FALSE(Battle()->CheckBlock(4, 4));
    EXPECT_TRUE(Battle()->CheckBlock(4, 5)) << "next to A only";
    EXPECT_TRUE(Battle()->CheckBlock(6, 4)) << "next to B only";
    EXPECT_FALSE(Battle()->CheckBlock(3, 3)) << "diagonal";
    EXPECT_FALSE(Battle()->CheckBlock(7, 7));
    EXPECT_TRUE(Battle()->IsEnemyInCell(5, 4));
    EXPECT_FALSE(Battle()->IsEnemyInCell(4, 5));

    Tap(5, 4);
    EXPECT_EQ(Battle()->CurrentTarget(), b);
    // Another monster's cell is swallowed too while the round runs.
    Tap(4, 4);
    EXPECT_EQ(Battle()->CurrentTarget(), b);
    ASSERT_TRUE(FinishRound());
    EXPECT_LT(HP(*b), 40);
    // Both started at 40, so the tap on A during B's round did no damage.
    EXPECT_EQ(HP(*a), 40);
}

TEST_F(BattleWorld, LeavingTheRunStopsTheRoundWhereItStands) {
    log.Listen(EventNames::HPChanged);
    log.Listen(EventNames::UpdateBattleBuff);
    Place("mg_t_ghoul", 4, 4);
    Tap(4, 4);
    ASSERT_TRUE(InRound());
    // Sent between the hero's blow and the ghoul's answer, while a step is still waiting for its
    // time.
    Bus()->Call(EventNames::ExitLevel);
    EXPECT_FALSE(InRound());
    EXPECT_EQ(Battle()->CurrentTarget(), nullptr);
    // 64 frames are 2 s, well past the 31 a full round against the ghoul takes, so a step still
    // pending would show in the log.
    Frames(64);
    // The message is built only on failure, when the log has a first line to read.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(BattleWorld, ANewFloorDropsTheMonstersOfTheOldOne) {
    Place("mg_t_ghoul", 4, 4);
    Tap(4, 4);
    Bus()->Call(EventNames::EnterFloor, cq::EventArgs1Str1Int("lay_tut_3x3", 1));
    EXPECT_FALSE(InRound());
    // The rat of the old floor is gone too, not just the monster being fought.
    EXPECT_TRUE(Battle()->Enemies().empty());
    // This cell was next to the ghoul, so a block left behind would show here.
    EXPECT_FALSE(Battle()->CheckBlock(4, 5));
    Tap(4, 4);
    EXPECT_FALSE(InRound());
}

}  // namespace
}  // namespace battletest
