/*
 * Tests the four equipment slots: which piece goes where, how wear and repair change durability,
 * and when the callbacks are told. The fixture registers three handlers that write to the journal
 * of ItemsScene, so a test can compare the exact order of events as strings. Equip takes off a
 * worn piece first, and a durability change that ends at zero or less takes the piece off through
 * the same unequip callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "game/character/Equipment.h"

namespace {

using cq::EquipSlot;
using cq::Equipment;
using namespace cqtest;

class EquipmentTest : public ItemsScene {
protected:
    void SetUp() override {
        ItemsScene::SetUp();
        eq = cq::Model::Create<Equipment>();
        eq->RegisterEquipHandler(Equipment::SlotHandler(this, &EquipmentTest::OnEquip));
        eq->RegisterUnequipHandler(Equipment::SlotHandler(this, &EquipmentTest::OnUnequip));
        eq->RegisterDurabilityHandler(Equipment::DurabilityHandler(this, &EquipmentTest::OnDurability));
    }

public:
    void OnEquip(EquipSlot slot, int id) { Note("equip", slot, id); }
    // With the durability the piece has while it is being taken off.
    void OnUnequip(EquipSlot slot, int id) { Note("unequip", slot, id, eq->GetDuraiblity(slot)); }
    void OnDurability(EquipSlot slot, int change, int durability) { Note("durability", slot, change, durability); }

protected:
    std::unique_ptr<Equipment> eq;
};

TEST_F(EquipmentTest, EachKindGoesToItsSlotAndShieldAndOffHandShareOne) {
    struct Case {
        int equip;
        EquipSlot slot;
    };
    const std::vector<Case> cases = {
        {Sword, EquipSlot::MainHand}, {Dagger, EquipSlot::OffHand}, {Shield, EquipSlot::OffHand},
        {Mail, EquipSlot::Armor},     {Ring, EquipSlot::Trinket},
    };
    for (const Case& c : cases) {
        // A new Equipment for each case keeps the other three slots empty, which shows as a
        // durability of -1.
        auto fresh = cq::Model::Create<Equipment>();
        ASSERT_TRUE(fresh->Equip(c.equip));
        ASSERT_NE(fresh->Worn(c.slot), nullptr) << "equipment " << c.equip;
        EXPECT_EQ(fresh->Worn(c.slot)->id, c.equip);
        for (int s = 0; s < 4; ++s) {
            if (static_cast<EquipSlot>(s) != c.slot) {
                EXPECT_EQ(fresh->GetDuraiblity(static_cast<EquipSlot>(s)), -1);
            }
        }
    }
}

TEST_F(EquipmentTest, EquippingOverAWornPieceTakesItOffFirst) {
    ASSERT_TRUE(eq->Equip(Dagger));
    ASSERT_TRUE(eq->Equip(Shield));
    // The old piece is reported off before the new one is reported on. The 0 after the dagger is
    // read inside the callback: the durability is already used up, but a reading other than -1
    // shows that the slot is not yet empty.
    EXPECT_EQ(journal, (std::vector<std::string>{"equip 1 1", "unequip 1 1 0", "equip 1 2"}));
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::OffHand), 12);
    ASSERT_NE(eq->Worn(EquipSlot::OffHand), nullptr);
    EXPECT_EQ(eq->Worn(EquipSlot::OffHand)->id, Shield);

    // Other slots are untouched.
    journal.clear();
    ASSERT_TRUE(eq->Equip(Sword));
    EXPECT_EQ(journal, (std::vector<std::string>{"equip 0 0"}));
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::OffHand), 12);
}

TEST_F(EquipmentTest, UnknownPiecesAndEmptySlotsAreRefusedQuietly) {
    EXPECT_FALSE(eq->Equip(9));
    EXPECT_FALSE(eq->Equip(-1));
    EXPECT_FALSE(eq->Unequip(EquipSlot::Armor));
    EXPECT_FALSE(eq->Unequip(EquipSlot::Count));
    // A change on an empty slot calls no handler and leaves the reading at -1.
    eq->ChangeDuability(EquipSlot::Armor, -5);
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::Armor), -1);
    EXPECT_EQ(eq->Worn(EquipSlot::Armor), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EquipmentTest, UnequippingEmptiesTheSlotAfterTellingTheCallbacks) {
    eq->Equip(Mail);
    journal.clear();
    EXPECT_TRUE(eq->Unequip(EquipSlot::Armor));
    EXPECT_EQ(journal, (std::vector<std::string>{"unequip 2 3 0"}));
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::Armor), -1);
    EXPECT_FALSE(eq->Unequip(EquipSlot::Armor));
    // The slot can be used again.
    EXPECT_TRUE(eq->Equip(Mail));
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::Armor), 20);
}

TEST_F(EquipmentTest, DurabilityWearsRepairsUpToFullAndBreaksAtZero) {
    struct Case {
        const char* name;
        std::vector<int> costs;
        int durability;  // afterwards; -1 when the piece came off
        // The second number of a durability entry is the change asked for, not the one applied: a
        // repair of 4 on 2 stops at the full 5 but is still told as 4.
        std::vector<std::string> journal;
    };
    // The ring starts at its full durability of 5.
    const std::vector<Case> cases = {
        {"repair at full", {5}, 5, {"durability 3 5 5"}},
        {"wear then repair past full", {-3, 4}, 5, {"durability 3 -3 2", "durability 3 4 5"}},
        {"break below zero", {-3, -3}, -1,
         {"durability 3 -3 2", "durability 3 -3 -1", "unequip 3 4 0"}},
        {"break exactly at zero", {-5}, -1, {"durability 3 -5 0", "unequip 3 4 0"}},
        {"no change", {0}, 5, {"durability 3 0 5"}},
        {"huge wear", {-2147483647, -2147483647}, -1,
         {"durability 3 -2147483647 -2147483642", "unequip 3 4 0"}},
    };
    for (const Case& c : cases) {
        eq->Equip(Ring);
        journal.clear();
        // In "break below zero", 5 - 3 = 2 and 2 - 3 = -1: the durability callback gets the -1,
        // the unequip callback then sees 0. In "huge wear" the first cost gives 5 - 2147483647 =
        // -2147483642 and breaks the ring, so the second finds an empty slot and leaves no entry.
        for (int cost : c.costs) eq->ChangeDuability(EquipSlot::Trinket, cost);
        EXPECT_EQ(eq->GetDuraiblity(EquipSlot::Trinket), c.durability) << c.name;
        EXPECT_EQ(journal, c.journal) << c.name;
    }
}

TEST_F(EquipmentTest, AWornPieceOutlivesAReloadOfTheTables) {
    eq->Equip(Sword);
    LoadTable("EquipmentList", EquipmentRows(99));
    // The piece keeps the row it was put on with.
    ASSERT_NE(eq->Worn(EquipSlot::MainHand), nullptr);
    EXPECT_EQ(eq->Worn(EquipSlot::MainHand)->durability, 10);
    // The cap comes from the old row as well, so the repair stops at 10 and not at 99. The new row
    // counts from the next Equip on.
    eq->ChangeDuability(EquipSlot::MainHand, 50);
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::MainHand), 10);
    EXPECT_TRUE(eq->Unequip(EquipSlot::MainHand));
    EXPECT_TRUE(eq->Equip(Sword));
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::MainHand), 99);
}

TEST_F(EquipmentTest, ACallbackMayReplaceThePieceBeingTakenOff) {
    // An unequip callback that puts a shield on at once must not see it dropped afterwards.
    bool swapped = false;
    auto swap = [&](EquipSlot, int id) {
        // The flag lets the swap happen once, so that another unequip of the dagger, should Equip
        // raise one, cannot start it again.
        if (id == Dagger && !swapped) {
            swapped = true;
            eq->Equip(Shield);
        }
    };
    eq->Equip(Dagger);
    eq->RegisterUnequipHandler(Equipment::SlotHandler::Of(swap));
    journal.clear();
    EXPECT_TRUE(eq->Unequip(EquipSlot::OffHand));
    ASSERT_NE(eq->Worn(EquipSlot::OffHand), nullptr);
    EXPECT_EQ(eq->Worn(EquipSlot::OffHand)->id, Shield);
    EXPECT_EQ(eq->GetDuraiblity(EquipSlot::OffHand), 12);
    // Taken back while swap still exists, since eq lives on until the fixture is destroyed.
    eq->UnregisterUnequipHandler(Equipment::SlotHandler::Of(swap));
}

}  // namespace
