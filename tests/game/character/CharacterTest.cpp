/*
 * Tests the arithmetic of character attributes, from a single correction up to a whole character.
 * A correction turns a raw amount into extra + (1 + factor) * raw. A block holds a raw base, a raw
 * current amount and the sum of its corrections, and a character reads its blocks as floored whole
 * numbers. Modifiers are sets of corrections that are added and removed by id, and several tests
 * pin down what happens to the raw amounts as they come and go.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/character/AttributeBlock.h"
#include "game/character/AttributeCorrection.h"
#include "game/character/Character.h"

namespace {

using cq::AttributeBlock;
using cq::AttributeCorrection;
using cq::AttributeCorrectionSet;
using cq::AttributeType;
using cq::Character;

constexpr AttributeType HP = AttributeType::HP;
constexpr AttributeType DEF = AttributeType::DEF;
constexpr AttributeType ATT = AttributeType::ATT;

// The list order HP, DEF, ATT is the order of the attribute slots, so it must not be changed here
// alone.
Character Hero(float hp = 30, float def = 5, float att = 7) {
    Character c;
    c.SetData({hp, def, att});
    return c;
}

AttributeCorrection Corr(float extra, float factor) {
    AttributeCorrection c;
    c.SetExtra(extra);
    c.SetFactor(factor);
    return c;
}

TEST(AttributeCorrectionTest, EveryFactorWriteIsClampedAtMinusOne) {
    EXPECT_FLOAT_EQ(Corr(0, -3).Factor(), -1.0f);

    AttributeCorrection c = Corr(2, -0.5f);
    // Corr(1, -2) already holds -1, and -0.5 - 1 = -1.5 is cut to -1 again by Add. The limit keeps
    // 1 + factor from going negative, which would make a larger raw amount read as a smaller one.
    c.Add(Corr(1, -2));
    EXPECT_FLOAT_EQ(c.Factor(), -1.0f);
    EXPECT_FLOAT_EQ(c.Extra(), 3.0f);
    c.Sub(Corr(1, 5));  // -1 - 5 is clamped too
    EXPECT_FLOAT_EQ(c.Factor(), -1.0f);
    EXPECT_FLOAT_EQ(c.Extra(), 2.0f);
    c.SetExtra(-40);  // extra is not clamped
    EXPECT_FLOAT_EQ(c.Extra(), -40.0f);

    AttributeCorrectionSet set({}, {0, 0, -3});
    EXPECT_FLOAT_EQ(set[ATT].Factor(), -1.0f);

    AttributeBlock block;
    block.AddCorrection(Corr(0, -4));
    EXPECT_FLOAT_EQ(block.Correction().Factor(), -1.0f);
    AttributeBlock copy(block);
    EXPECT_FLOAT_EQ(copy.Correction().Factor(), -1.0f);
}

TEST(AttributeCorrectionTest, ValueInverseAndShareArithmetic) {
    const AttributeCorrection c = Corr(2, 0.5f);
    EXPECT_FLOAT_EQ(c.Value(10), 17.0f);          // 2 + 1.5 * 10
    // (17 - 2) / 1.5 = 10, the step needed to store a corrected amount as a raw one.
    EXPECT_FLOAT_EQ(c.InverseValue(17), 10.0f);
    EXPECT_FLOAT_EQ(c.Evalute(10), 7.0f);         // 0.5 * 10 + 2, no 1 added
    EXPECT_TRUE(AttributeCorrection().Zero());
    // Zero compares without a tolerance: even a tiny amount in either field counts as a
    // correction.
    EXPECT_FALSE(Corr(0, 1e-30f).Zero());
    EXPECT_FALSE(Corr(-1e-30f, 0).Zero());
}

TEST(AttributeCorrectionSetTest, SlotsAreFilledFromBothListsAndNeverReadEmpty) {
    AttributeCorrectionSet set({1, 2}, {0.5f});
    EXPECT_FLOAT_EQ(set[HP].Extra(), 1.0f);
    EXPECT_FLOAT_EQ(set[HP].Factor(), 0.5f);
    EXPECT_FLOAT_EQ(set[DEF].Extra(), 2.0f);
    EXPECT_FLOAT_EQ(set[DEF].Factor(), 0.0f);
    EXPECT_TRUE(set[ATT].Zero());

    // A null slot is replaced by a fresh zero correction when it is read, so readers never have to
    // test for null.
    set.corrections[1] = nullptr;
    EXPECT_TRUE(set[DEF].Zero());
    EXPECT_NE(set.corrections[1], nullptr);

    // There are three slots, so a fourth extra has nowhere to go. The set throws here, unlike
    // Character::SetData, which ignores a fourth value.
    EXPECT_THROW(AttributeCorrectionSet({1, 2, 3, 4}), std::invalid_argument);
    EXPECT_THROW(set[AttributeType::Count], std::out_of_range);
}

TEST(AttributeBlockTest, CorrectedAmountsAndRawAccess) {
    AttributeBlock block;
    block.Init(20, false);
    EXPECT_FLOAT_EQ(block.GetValue(), 20.0f);
    block.SetValue(8);
    block.Init(30, true);  // keeps the current amount
    EXPECT_FLOAT_EQ(block.GetSource(), 30.0f);
    EXPECT_FLOAT_EQ(block.GetValue(), 8.0f);

    block.AddCorrection(Corr(1, 0.5f));
    EXPECT_FLOAT_EQ(block.Source(), 46.0f);  // 1 + 30 * 1.5
    EXPECT_FLOAT_EQ(block.Value(), 13.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(block), 13.0f);
    // Writing takes a corrected amount and stores the raw one: (16 - 1) / 1.5 = 10.
    block.Value(16);
    EXPECT_FLOAT_EQ(block.GetValue(), 10.0f);

    // Copies are independent of the original's correction.
    AttributeBlock copy(block);
    block.SubCorrection(Corr(1, 0.5f));
    EXPECT_FLOAT_EQ(copy.Value(), 16.0f);
    EXPECT_FLOAT_EQ(block.Value(), 10.0f);
}

TEST(AttributeBlockTest, WritingThroughAFactorOfMinusOneKeepsTheRawAmount) {
    AttributeBlock block;
    block.Init(10, false);
    // At a factor of -1 the raw amount is multiplied by 0, so the block reads 3 whatever it holds.
    block.AddCorrection(Corr(3, -1));
    block.Value(5);  // no raw amount corrects to 5; dividing by zero would store infinity
    EXPECT_FLOAT_EQ(block.GetValue(), 10.0f);
    EXPECT_FLOAT_EQ(block.Value(), 3.0f);
}

TEST(CharacterTest, IndexerReadsFlooredCorrectedAmountsAndWritesThroughTheCorrection) {
    struct Case {
        float raw, extra, factor;
        int reads;
    };
    const std::vector<Case> cases = {
        {10, 0, 0.5f, 15},
        {7, 0, 0.1f, 7},     // 7.7 floors to 7
        {7, 0, -3, 0},       // the factor stops at -1: extra + 0
        {7, 2.5f, -3, 2},
        {3, -4, 0, -1},      // floor, not truncation
    };
    for (const Case& c : cases) {
        Character hero = Hero(c.raw, 0, c.raw);
        AttributeCorrectionSet set({c.extra}, {c.factor});
        hero.AddModifier(set);
        EXPECT_EQ(hero[HP], c.reads) << "raw " << c.raw << " extra " << c.extra << " factor " << c.factor;
    }

    Character hero = Hero(10);
    hero.AddModifier(AttributeCorrectionSet({}, {0.5f}));
    EXPECT_EQ(hero.Source(HP), 15);
    // 12 / 1.5 = 8 is stored, and 8 * 1.5 reads back as 12.
    hero.Set(HP, 12);
    EXPECT_FLOAT_EQ(hero.Block(HP).GetValue(), 8.0f);
    EXPECT_EQ(hero[HP], 12);
}

TEST(CharacterTest, IsAliveNeedsAFlooredHpAboveZero) {
    Character hero = Hero(10);
    EXPECT_TRUE(hero.IsAlive());
    hero.Set(HP, 0);
    EXPECT_FALSE(hero.IsAlive());
    hero.Set(HP, 1);
    hero.AddModifier(AttributeCorrectionSet({}, {-0.5f}));  // 0.5 floors to 0
    EXPECT_FALSE(hero.IsAlive());
}

TEST(CharacterTest, BaseNeverDropsBelowOneAndCurrentStaysWithinRawBounds) {
    Character hero = Hero(30);
    hero.SetSourceBy(HP, -100);
    EXPECT_FLOAT_EQ(hero.Block(HP).GetSource(), 1.0f);

    hero = Hero(30);
    hero.Set(HP, 10);
    // 10 + 50 stops at the base of 30, and 30 - 80 below stops at 0.
    hero.SetValueBy(HP, 50);
    EXPECT_EQ(hero[HP], 30);
    hero.SetValueBy(HP, -80);
    EXPECT_EQ(hero[HP], 0);

    // The bounds are raw: with +100 % the current amount tops out at the raw base, read as twice that.
    hero.AddModifier(AttributeCorrectionSet({}, {1}));
    hero.SetValueBy(HP, 500);
    EXPECT_FLOAT_EQ(hero.Block(HP).GetValue(), 30.0f);
    EXPECT_EQ(hero[HP], 60);
}

TEST(CharacterTest, SetDataFillsOnlyTheFirstThreeAndUnfilledSlotsAreRefused) {
    Character c;
    EXPECT_THROW(c[HP], std::out_of_range);
    c.SetData({4, 5});
    EXPECT_EQ(c[DEF], 5);
    EXPECT_THROW(c[ATT], std::out_of_range);
    // HP has a block but ATT has none, so the set must be refused before its first slot is
    // applied. If the check came only on reaching ATT, HP would already read 5.
    EXPECT_THROW(c.AddModifier(AttributeCorrectionSet({1, 0, 1})), std::out_of_range);
    EXPECT_EQ(c[HP], 4);  // nothing of the refused set was applied
    EXPECT_TRUE(c.GetAllModifiers().empty());

    c.SetData({1, 2, 3, 4});
    EXPECT_EQ(c[ATT], 3);
    EXPECT_THROW(c[AttributeType::Count], std::out_of_range);
}

TEST(CharacterTest, ModifiersAreAddedAndRemovedById) {
    Character hero = Hero(30, 5, 7);
    // A set that changes nothing gets no id. RemoveModifier accepts the -1 and does nothing, so a
    // caller may store and remove the result without a test of its own.
    EXPECT_EQ(hero.AddModifier(AttributeCorrectionSet({0, 0, 0}, {0, 0, 0})), -1);
    EXPECT_EQ(hero.AddModifier(AttributeCorrectionSet()), -1);
    EXPECT_TRUE(hero.GetAllModifiers().empty());

    const int a = hero.AddModifier(AttributeCorrectionSet({0, 0, 3}, {0, 0, 1}));   // ATT 7 -> 17
    const int b = hero.AddModifier(AttributeCorrectionSet({0, 2, 1}, {0, 0, 0.5f})); // ATT -> 1 + 3 + 7 * 2.5
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(hero.GetAllModifiers(), (std::vector<int>{a, b}));
    EXPECT_EQ(hero[ATT], 21);  // 4 + 17.5
    EXPECT_EQ(hero[DEF], 7);
    EXPECT_EQ(hero[HP], 30);

    hero.RemoveModifier(-1);
    // Both ids are at least 0, so b + a + 1 is larger than either and belongs to no modifier.
    hero.RemoveModifier(b + a + 1);
    EXPECT_EQ(hero.GetAllModifiers().size(), 2u);

    hero.RemoveModifier(a);  // the second one stays in force
    EXPECT_EQ(hero.GetAllModifiers(), (std::vector<int>{b}));
    EXPECT_EQ(hero[ATT], 11);  // 1 + 7 * 1.5
    EXPECT_EQ(hero[DEF], 7);
    // Removing the same id again must not subtract its correction twice, which would pull ATT
    // below 11.
    hero.RemoveModifier(a);
    EXPECT_EQ(hero[ATT], 11);

    hero.RemoveModifier(b);
    EXPECT_TRUE(hero.GetAllModifiers().empty());
    EXPECT_EQ(hero[ATT], 7);
    EXPECT_EQ(hero[DEF], 5);
    EXPECT_FLOAT_EQ(hero.Block(ATT).Correction().Factor(), 0.0f);
}

TEST(CharacterTest, RemovingAModifierNeverLeavesAnAttributeBelowItsFloor) {
    struct Case {
        AttributeType type;
        float factor, extra;
        int setTo;     // corrected amount written while the buff is on
        int expected;  // after removal
    };
    // After a removal HP is held at 1 or more, DEF and ATT at 0 or more. In the last row nothing
    // is cut: 9 / 1.5 = 6 is stored, and 6 remains when the factor goes.
    const std::vector<Case> cases = {
        {HP, 1, 0, 1, 1},    // raw 0.5 would read 0: the floor keeps the hero alive
        {HP, 0, 5, 3, 1},    // raw -2
        {DEF, 0, 4, 2, 0},   // raw -2
        {ATT, 1, 0, 1, 0},   // raw 0.5 reads 0, already at the floor
        {ATT, 0.5f, 0, 9, 6},
    };
    for (const Case& c : cases) {
        Character hero = Hero(30, 5, 7);
        AttributeCorrectionSet set;
        set[c.type].SetFactor(c.factor);
        set[c.type].SetExtra(c.extra);
        const int id = hero.AddModifier(set);
        hero.Set(c.type, c.setTo);
        hero.RemoveModifier(id);
        EXPECT_EQ(hero[c.type], c.expected) << "attribute " << static_cast<int>(c.type) << " set to " << c.setTo;
        EXPECT_GE(hero.Block(c.type).GetValue(), 0.0f);
    }
}

TEST(CharacterTest, AModifierKeepsTheSetsOwnRecords) {
    Character hero = Hero(10);
    AttributeCorrectionSet set({4});
    const int id = hero.AddModifier(set);
    EXPECT_EQ(hero[HP], 14);
    // The modifier shares the record it added; this is what RemoveModifier subtracts.
    EXPECT_EQ(set.corrections[0].use_count(), 2);
    hero.RemoveModifier(id);
    EXPECT_EQ(set.corrections[0].use_count(), 1);
    EXPECT_EQ(hero[HP], 10);
}

}  // namespace
