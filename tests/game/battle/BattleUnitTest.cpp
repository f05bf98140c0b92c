/*
 * Checks the arithmetic of battle units and the rules for the buffs they hold. Starting attributes
 * come from a monster's type, the world and the floor; a blow then turns attack and defence into
 * damage, from which bleed and leech take their shares. Buffs change the hero's attributes and
 * factors while he holds them, and removal must give back what they changed. Units are called
 * directly where the numbers alone matter, and taps and frames are used where the moment within a
 * round does.
 */
#include <string>
#include <utility>
#include <vector>

#include "BattleWorld.h"
#include "game/battle/Skill.h"
#include "game/data/LevelList.h"
#include "game/data/MonsterTypeList.h"

namespace battletest {
namespace {

using cq::EventNames;

// Needs no game world, as the attributes are computed from plain records.
TEST(MonsterLevels, ScaleByTierOfTheWorldsSpanAndByEachAttributesStep) {
    struct Case {
        const char* what;
        int startLevel, levelup, hpStep, defStep, atkStep, floor;
        // Both arrays run HP, DEF, ATT, the order of the base attributes.
        std::array<int, 3> incr;
        std::array<int, 3> expected;
    };
    // Base [10, 2, 4] throughout.
    const std::vector<Case> cases = {
        {"the worked example", 0, 5, 4, 0, 0, 12, {3, 0, 0}, {19, 2, 4}},
        {"every attribute", 1, 5, 2, 6, 4, 7, {6, 1, 2}, {10 + 6 + 3, 2 + 1 + 1, 4 + 2 + 1}},
        {"floor 0", 1, 5, 2, 6, 4, 0, {6, 1, 2}, {10, 2, 4}},
        {"increments below 1 add no tiers", 1, 5, 0, 0, 0, 12, {0, -1, 0}, {10, 2, 4}},
        {"no level-up span: a single tier", 1, 0, 3, 0, 0, 9, {6, 1, 2}, {13, 2, 4}},
        {"no start level and no span", 0, 0, 0, 0, 0, 9, {6, 1, 2}, {10, 2, 4}},
    };
    for (const auto& c : cases) {
        cq::MonsterTypeInfo type;
        type.baseAttributes = {10, 2, 4};
        type.incrAttributes = c.incr;
        cq::LevelInfo world;
        world.monsterStartLevel = c.startLevel;
        world.monsterLevelup = c.levelup;
        world.HPLevelup = c.hpStep;
        world.DefLevelup = c.defStep;
        world.AtkLevelup = c.atkStep;
        EXPECT_EQ(cq::EnemyUnit::MonsterAttributes(type, &world, c.floor), c.expected) << c.what;
    }
    cq::MonsterTypeInfo type;
    type.baseAttributes = {10, 2, 4};
    type.incrAttributes = {6, 1, 2};
    // Without a world there is nothing to scale by, so even floor 30 leaves the base values.
    EXPECT_EQ(cq::EnemyUnit::MonsterAttributes(type, nullptr, 30), (std::array<int, 3>{10, 2, 4})) << "outside a run";
}

// The expected values are worked out from the shipped tables, so changed numbers there do not
// break the test. The span and both steps used here must not be 0, since the test divides by them.
TEST_F(BattleWorld, ShippedMonstersGrowOverTheFloorsOfTheirWorld) {
    const cq::MonsterInfo* rat = Data()->GetData<cq::MonsterInfo>(Id<cq::MonsterInfo>("mon_tunnel_rat"));
    const cq::LevelInfo* w1 = Data()->GetData<cq::LevelInfo>(Id<cq::LevelInfo>("w1_galleries"));
    ASSERT_TRUE(rat && rat->typeInfo && w1);
    const auto& type = *rat->typeInfo;
    for (int floor : {0, 4, 5, 11, 20}) {
        const int tier = floor / w1->monsterLevelup;
        // Built directly and never handed to the battle controller, so the floor can be chosen
        // without playing up to it.
        const cq::EnemyUnit unit(*rat, w1, floor, 0, 0);
        EXPECT_EQ(HP(unit), type.baseAttributes[0] + type.incrAttributes[0] * tier + floor / w1->HPLevelup) << floor;
        EXPECT_EQ(ATT(unit), type.baseAttributes[2] + type.incrAttributes[2] * tier + floor / w1->AtkLevelup) << floor;
        EXPECT_EQ(unit.Specie(), cq::CharacterSpecie::Animal);
        ASSERT_EQ(unit.GetAttackSkills().size(), 1u);
        EXPECT_EQ(unit.GetAttackSkills()[0]->Info().key, "Bite");
    }
}

// Defence can bring a blow down to 1 but not lower: 7 against 10 still hurts. An attack of 0 is
// the exception and deals 0.
TEST_F(BattleWorld, HurtIsAtLeastOneForAnyBlowAndBleedAndLeechFollowTheDamage) {
    struct Case {
        int att, def;
        float bleedFactor, bleedExtra, leechFactor;
        int hurt, bleed, leech;
    };
    // Shares are cut to whole numbers: a hurt of 10 leeches 10 * 0.25 = 2.5, so 2. A hurt of 1
    // bleeds 0.5, so 0, but with an extra of 1 it is 1.5, so 1. In the last case the extra applies
    // even though the blow did nothing.
    const std::vector<Case> cases = {
        {7, 10, 0, 0, 0, 1, 0, 0},     {7, 10, 0.5f, 0, 0, 1, 0, 0}, {7, 10, 0.5f, 1, 0, 1, 1, 0},
        {12, 2, 0.5f, 0, 0.25f, 10, 5, 2}, {0, 0, 0.5f, 1, 0, 0, 1, 0},
    };
    const cq::MonsterInfo* ghoul = Data()->GetData<cq::MonsterInfo>(Id<cq::MonsterInfo>("mon_t_ghoul"));
    const int attack = Id<cq::SkillInfo>("t_quick");
    log.Listen(EventNames::EnemyHPChanged);
    for (const auto& c : cases) {
        // Fresh units for each case, so damage and factors do not carry over. Both start at 40 hit
        // points.
        cq::EnemyUnit sender(*ghoul, nullptr, 0, 1, 0), receiver(*ghoul, nullptr, 0, 2, 0);
        sender.Character().Set(cq::AttributeType::ATT, c.att);
        receiver.Character().Set(cq::AttributeType::DEF, c.def);
        receiver.Bleed().SetFactor(c.bleedFactor);
        receiver.Bleed().SetExtra(c.bleedExtra);
        sender.Leech().SetFactor(c.leechFactor);
        auto skill = cq::Skill::Create(attack, std::make_shared<const cq::EventArgs>());
        ASSERT_TRUE(skill);
        log.lines.clear();
        // Called directly, the skill takes effect at once, with no round and no frames.
        skill->Action(sender, receiver);
        EXPECT_EQ(HP(receiver), 40 - c.hurt - c.bleed) << c.att << " vs " << c.def;
        EXPECT_EQ(HP(sender), 40 + c.leech);
        // A share of nothing is not applied, so it shows no second change.
        EXPECT_EQ(log.lines.size(), c.bleed ? 2u : 1u);
    }
}

TEST_F(BattleWorld, TheHerosBleedAndLeechRideOnHisRoundsAndLeechGoesPastTheMaximumSilently) {
    cq::EnemyUnit* ghoul = Place("mg_t_ghoul", 4, 4);
    ASSERT_GE(Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>("tb_gush")), 0);
    ASSERT_GE(Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>("tb_feed")), 0);
    EXPECT_FLOAT_EQ(Hero()->Bleed().Factor(), 0.5f);
    EXPECT_FLOAT_EQ(Hero()->Leech().Factor(), 0.5f);
    const int max = Hero()->Character().Source(cq::AttributeType::HP);
    ASSERT_EQ(HP(*Hero()), max);
    log.Listen(EventNames::HPChanged);

    // Taken before the tap, as the blow lands within it.
    const int dealt = ghoul->GetHurt(Hero()->GetDamage());
    Tap(4, 4);
    // Whole-number halving matches the cut share: 5 dealt would heal 2.
    EXPECT_EQ(HP(*Hero()), max + dealt / 2) << "healed above the maximum";
    EXPECT_TRUE(log.lines.empty()) << "leech raises nothing";
    ASSERT_TRUE(FinishRound());
    const int taken = Hero()->GetHurt(ATT(*ghoul));
    // The hero's own bleed buff works against him when he is hit: a blow of 2 costs 2 * 0.5 + 1 =
    // 2 more.
    const int bled = static_cast<int>(taken * 0.5f + 1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("HPChanged(" + std::to_string(-taken) + ",", 0), 0u) << log.lines[0];
    EXPECT_EQ(log.lines[1].rfind("HPChanged(" + std::to_string(-bled) + ",", 0), 0u) << log.lines[1];
}

// Each case starts with one held buff and offers another. The result is -1 when the offered buff
// does not end up held, even if it removed its counterpart on the way.
TEST_F(BattleWorld, BattleBuffsCounterStackAndGiveWayByTypeAndRank) {
    struct Case {
        const char* what;
        const char* held;
        int heldCount;
        const char* added;
        int result;
        std::vector<std::pair<std::string, int>> after;
        std::vector<std::string> events;  // keys of AddBattleBuff(+) and RemoveBattleBuff(-)
    };
    // When a higher rank is held, the event names the offered buff although the held one is
    // refilled. When a buff gives way, its removal is announced before the addition.
    const std::vector<Case> cases = {
        {"same rank refills up to the stack", "tb_rage", 1, "tb_rage", 0, {{"tb_rage", 3}}, {"+tb_rage"}},
        {"a lower rank gives way", "tb_rage_low", 2, "tb_rage", 0, {{"tb_rage", 3}}, {"-tb_rage_low", "+tb_rage"}},
        {"a higher rank is refilled by its own stack", "tb_rage_high", 1, "tb_rage", 0, {{"tb_rage_high", 3}}, {"+tb_rage"}},
        {"a counter of lower rank is resisted", "tb_rage", 3, "tb_calm_low", -1, {{"tb_rage", 3}}, {}},
        {"a counter of the same rank: both go", "tb_rage", 3, "tb_calm", -1, {}, {"-tb_rage"}},
        {"a counter of higher rank wins", "tb_rage", 3, "tb_calm_high", 0, {{"tb_calm_high", 2}}, {"-tb_rage", "+tb_calm_high"}},
    };
    const int att = ATT(*Hero());
    for (const auto& c : cases) {
        ASSERT_GE(Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>(c.held)), 0) << c.what;
        // Set by hand, so that a refill to the full stack shows as a change from 1 to 3.
        Hero()->BattleBuff()[0]->SetCost(c.heldCount);
        std::vector<std::string> events;
        // The comma records the key and then returns false from the same statement.
        auto onAdd = [&](const cq::EventArgs& a) { return events.push_back("+" + Data()->GetKey<cq::BattleBuffInfo>(a.Int(0))), false; };
        auto onRemove = [&](const cq::EventArgs& a) { return events.push_back("-" + Data()->GetKey<cq::BattleBuffInfo>(a.Int(0))), false; };
        // Registered after the held buff went on, so only the events of the offered one are
        // recorded.
        Bus()->Register(EventNames::AddBattleBuff, cq::EventHandler::Of(onAdd), 900);
        Bus()->Register(EventNames::RemoveBattleBuff, cq::EventHandler::Of(onRemove), 900);

        EXPECT_EQ(Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>(c.added)), c.result) << c.what;
        std::vector<std::pair<std::string, int>> after;
        for (const auto& b : Hero()->BattleBuff()) after.emplace_back(b->Info().key, b->Cost());
        EXPECT_EQ(after, c.after) << c.what;
        EXPECT_EQ(events, c.events) << c.what;

        // The handlers refer to locals of this pass and must be off the bus before it ends. Going
        // before the clean-up also keeps those removals out of the record.
        Bus()->Unregister(EventNames::AddBattleBuff, cq::EventHandler::Of(onAdd));
        Bus()->Unregister(EventNames::RemoveBattleBuff, cq::EventHandler::Of(onRemove));
        while (!Hero()->BattleBuff().empty()) Hero()->RemoveBattleBuffAt(0);
        EXPECT_EQ(ATT(*Hero()), att) << c.what << ": modifiers are taken back";
    }
    // Nothing is held at this point, so there is no buff at index 0 to remove.
    EXPECT_EQ(Hero()->RemoveBattleBuffAt(0), -1);
    EXPECT_EQ(Hero()->AddBattleBuff(-1), -1);
}

TEST_F(BattleWorld, BuffModifiersHoldWhileBoundAndGroupsGoTogether) {
    const int att = ATT(*Hero()), def = DEF(*Hero());
    Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>("tb_rage"));
    Hero()->AddBattleBuff(Id<cq::BattleBuffInfo>("tb_gush"));
    EXPECT_EQ(ATT(*Hero()), att + 2);
    // Removal by group goes by the buff's type, and the result tells whether one was held: the
    // second call finds none.
    EXPECT_TRUE(Hero()->RemoveBattleBuffOfGroup("Rage"));
    EXPECT_FALSE(Hero()->RemoveBattleBuffOfGroup("Rage"));
    EXPECT_EQ(ATT(*Hero()), att);
    EXPECT_TRUE(Hero()->RemoveBattleBuff(Id<cq::BattleBuffInfo>("tb_gush")));
    EXPECT_FALSE(Hero()->RemoveBattleBuff(Id<cq::BattleBuffInfo>("tb_gush")));
    // Bleed has two parts, and both must return to 0 with the buff gone.
    EXPECT_FLOAT_EQ(Hero()->Bleed().Factor(), 0.0f);
    EXPECT_FLOAT_EQ(Hero()->Bleed().Extra(), 0.0f);
    EXPECT_EQ(DEF(*Hero()), def);
}

// An HP-lowering buff that takes the hero's last point kills him as a blow would: the run ends, where
// it once stood still at 0 HP with nothing left to do.
TEST_F(BattleWorld, AWeakeningBuffThatTakesTheLastHitPointEndsTheRun) {
    const int wither = Id<cq::BattleBuffInfo>("tb_wither");
    struct Case {
        int hp, withered;
        bool over;
    };
    log.Listen(EventNames::GameOver);
    // The buff halves the hit points and rounds down: 3 leaves 1, and 1 leaves 0. The fatal case
    // comes last, as it ends the run the others need.
    for (const Case& c : std::vector<Case>{{10, 5, false}, {3, 1, false}, {1, 0, true}}) {
        log.lines.clear();
        Hero()->Character().Set(cq::AttributeType::HP, c.hp);
        ASSERT_GE(Hero()->AddBattleBuff(wither), 0);
        EXPECT_EQ(HP(*Hero()), c.withered) << c.hp;
        EXPECT_EQ(!log.lines.empty(), c.over) << c.hp;
        // Taken off so that the next case adds it anew and does not just refill it.
        Hero()->RemoveBattleBuff(wither);
    }
}

// The buff has a stack of 1, so it would be gone after one round if the round that added it
// counted.
TEST_F(BattleWorld, ABuffAddedAtRoundStartSurvivesThatRoundAndGoesAtTheEndOfTheNext) {
    const int brief = Id<cq::BattleBuffInfo>("tb_brief");
    Place("mg_t_hexer", 4, 4);
    Place("mg_t_ghoul", 6, 4);
    log.Listen(EventNames::RemoveBattleBuff);
    Round(4, 4);
    ASSERT_EQ(Hero()->BattleBuff().size(), 1u);
    EXPECT_EQ(Hero()->BattleBuff()[0]->Id(), brief);
    EXPECT_EQ(Hero()->BattleBuff()[0]->Cost(), 1);
    // The end of the first round cleared the mark and left the count at 1.
    EXPECT_FALSE(Hero()->BattleBuff()[0]->JustActived());
    // The second fight is against the ghoul, which adds no buffs; another round with the hexer
    // would refill this one.
    Tap(6, 4);
    EXPECT_EQ(Hero()->BattleBuff().size(), 1u) << "still there while the second round runs";
    ASSERT_TRUE(FinishRound());
    EXPECT_TRUE(Hero()->BattleBuff().empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{"RemoveBattleBuff(" + std::to_string(brief) + ")"});
}

}  // namespace
}  // namespace battletest
