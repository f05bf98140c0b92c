/*
 * Tests the pack: stacking, taking, using, dropping, resizing, random loss and the room check for
 * crafting. The fixture gives it twelve cells and journals the add and remove callbacks as cell,
 * item id, units moved and units left, so a test can check the order in which cells were touched
 * as well as the outcome. The content is looked at in two ways that must agree, the cells
 * themselves and the total per item from CheckItem. Herbs stack to 3 and relics to 1, which the
 * expected numbers rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "engine/core/Random.h"
#include "game/character/Inventory.h"
#include "game/frame/EventArgs.h"

namespace {

using cq::Inventory;
using namespace cqtest;

class InventoryTest : public ItemsScene {
protected:
    void SetUp() override {
        ItemsScene::SetUp();
        inv = cq::Model::Create<Inventory>();
        ASSERT_TRUE(inv->SetCapacity(12));
        inv->RegisterAddItemHandler(Inventory::ItemHandler(this, &InventoryTest::OnAdd));
        inv->RegisterRemoveItemHandler(Inventory::ItemHandler(this, &InventoryTest::OnRemove));
    }

    // "id:cnt" per cell, "-" for an empty one.
    std::string Cells() const {
        std::string out;
        for (int i = 0; i < inv->Capacity(); ++i) {
            const auto c = (*inv)[i];
            if (!out.empty()) out += ' ';
            out += c->Empty() ? "-" : std::to_string(c->id) + ":" + std::to_string(c->cnt);
        }
        return out;
    }
    // Uses one item of cell `idx` `times` times (the herb action succeeding), then forgets the journal.
    void UseAt(int idx, int times) {
        // A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. A herb
        // action that succeeds must have been registered before, or nothing is used up.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(inv->UseItemAtIdx(idx, nullptr));
        journal.clear();
    }
    // One relic in every cell but the listed ones.
    void FillWithRelicsExcept(const std::vector<int>& keep) {
        // Filling first and dropping afterwards puts the gaps exactly at the listed cells, whereas
        // additions go to the lowest free cell. It needs an empty pack of 12 cells.
        for (int i = 0; i < 12; ++i) ASSERT_EQ(inv->AddItem(Relic, 1), 1);
        for (int i : keep) inv->DropItemAtIdx(i);
        journal.clear();
    }

    std::unique_ptr<Inventory> inv;
};

TEST_F(InventoryTest, AddingTopsUpStacksBeforeOpeningCellsLowestFirst) {
    EXPECT_EQ(inv->AddItem(Herb, 5), 5);
    EXPECT_EQ(Cells(), "0:3 0:2 - - - - - - - - - -");
    EXPECT_EQ(inv->AddItem(Herb, 2), 2);
    EXPECT_EQ(Cells(), "0:3 0:3 0:1 - - - - - - - - -");
    EXPECT_EQ(journal, (std::vector<std::string>{"add 0 0 3 3", "add 1 0 2 2", "add 1 0 1 3", "add 2 0 1 1"}));
    EXPECT_EQ(inv->CheckItem(Herb), 7);
    EXPECT_EQ((*inv)[2]->space, 2);
    EXPECT_EQ((*inv)[2]->Max(), 3);

    // A partial stack further on is topped up before the empty cell in front of it is opened.
    RegisterHerbAction(true);
    inv->DropItemAtIdx(0);
    UseAt(2, 1);  // cell 2 held 1 herb: now empty
    UseAt(1, 1);  // cells: -, 0:2, -
    // One herb fills cell 1 from 2 to 3, and the other two open cell 0, although cell 0 comes
    // first by index.
    EXPECT_EQ(inv->AddItem(Herb, 3), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"add 1 0 1 3", "add 0 0 2 2"}));
}

TEST_F(InventoryTest, WhatDoesNotFitIsNotAddedAndNotTold) {
    FillWithRelicsExcept({});
    EXPECT_TRUE(inv->IsFull());
    EXPECT_EQ(inv->AddItem(Herb, 2), 0);
    EXPECT_EQ(inv->AddItem(Relic, 1), 0);  // every relic stack is full
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(inv->CheckItem(Herb), 0);

    inv->DropItemAtIdx(4);
    inv->DropItemAtIdx(9);
    EXPECT_FALSE(inv->IsFull());
    // Two free cells hold 2 * 3 = 6 herbs. The other 4 are turned away, and the return value tells
    // the caller how many got in.
    EXPECT_EQ(inv->AddItem(Herb, 10), 6);
    EXPECT_EQ(inv->CheckItem(Herb), 6);
    EXPECT_TRUE(inv->IsFull());
}

TEST_F(InventoryTest, TakingUsesTheSmallestStacksFirst) {
    RegisterHerbAction(true);
    inv->AddItem(Herb, 9);
    UseAt(1, 2);
    UseAt(2, 1);
    ASSERT_EQ(Cells().substr(0, 11), "0:3 0:1 0:2");

    // The single herb in cell 1 goes first and empties that cell, then one of the two in cell 2.
    // The full stack in cell 0 is left whole.
    EXPECT_EQ(inv->GetItem(Herb, 2), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"remove 1 0 1 0", "remove 2 0 1 1"}));
    EXPECT_EQ(Cells().substr(0, 9), "0:3 - 0:1");

    // Equal counts go in index order; asking for more than is carried takes what there is.
    journal.clear();
    inv->AddItem(Herb, 2);  // tops cell 2 up to 3
    EXPECT_EQ(inv->GetItem(Herb, 7), 6);
    EXPECT_EQ(journal, (std::vector<std::string>{"add 2 0 2 3", "remove 0 0 3 0", "remove 2 0 3 0"}));
    EXPECT_EQ(inv->CheckItem(Herb), 0);

    journal.clear();
    EXPECT_EQ(inv->GetItem(Stone, 1), 0);
    EXPECT_EQ(inv->GetItem(-1, 1), 0);  // empty cells hold no item -1
    EXPECT_EQ(inv->CheckItem(Stone), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InventoryTest, CapacityGrowsWithEmptyCellsAndShrinksByEmptyingTheLastOnes) {
    EXPECT_FALSE(inv->SetCapacity(-1));
    EXPECT_TRUE(Logged("can not set capacity as -1 for inventory"));
    EXPECT_EQ(inv->Capacity(), 12);

    inv->AddItem(Stone, 5);
    inv->AddItem(Herb, 4);  // cells 1 and 2
    journal.clear();
    // Cell 2 lies past the new end, so its one herb goes out through the remove callback and
    // leaves the total: 4 - 1 = 3.
    EXPECT_TRUE(inv->SetCapacity(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"remove 2 0 1 0"}));
    EXPECT_EQ(Cells(), "2:5 0:3");
    EXPECT_EQ(inv->CheckItem(Herb), 3);
    // An index outside the pack gives no value, whereas an empty cell gives a value whose Empty()
    // is true.
    EXPECT_FALSE((*inv)[2].has_value());
    EXPECT_FALSE((*inv)[-1].has_value());

    EXPECT_TRUE(inv->SetCapacity(3));
    EXPECT_EQ(Cells(), "2:5 0:3 -");
    EXPECT_TRUE(inv->SetCapacity(0));
    EXPECT_TRUE(inv->IsFull());
    EXPECT_EQ(inv->AddItem(Herb, 1), 0);
    EXPECT_EQ(inv->CheckItem(Stone), 0);

    inv->Init();
    EXPECT_EQ(inv->Capacity(), 0);
}

TEST_F(InventoryTest, UsingAnItemRunsItsActionsAndPaysOneOnlyOnSuccess) {
    inv->AddItem(Herb, 2);
    inv->AddItem(Stone, 1);
    journal.clear();
    const cq::EventArgs1Int context(77);

    EXPECT_FALSE(inv->UseItemAtIdx(-1, &context));
    EXPECT_FALSE(inv->UseItemAtIdx(12, &context));
    EXPECT_FALSE(inv->UseItemAtIdx(5, &context));  // empty cell
    EXPECT_FALSE(inv->UseItemAtIdx(1, &context));  // stones have no actions

    // This action runs but fails, so nothing is paid and the journal stays empty. The run is still
    // recorded, which is why actionRuns holds two entries after the first success below.
    RegisterHerbAction(false);
    EXPECT_FALSE(inv->UseItemAtIdx(0, &context));
    EXPECT_EQ(inv->CheckItem(Herb), 2);
    EXPECT_TRUE(journal.empty());

    RegisterHerbAction(true);
    EXPECT_TRUE(inv->UseItemAtIdx(0, &context));
    EXPECT_EQ(journal, (std::vector<std::string>{"remove 0 0 1 1"}));
    // The rule's own argument (4) and the caller's context (77).
    EXPECT_EQ(actionRuns, (std::vector<std::string>{"4/77", "4/77"}));
    EXPECT_TRUE(inv->UseItemAtIdx(0, &context));
    EXPECT_EQ((*inv)[0]->Empty(), true);
    EXPECT_EQ(inv->CheckItem(Herb), 0);
}

TEST_F(InventoryTest, AnItemWhoseActionsMovedItIsStillPaidForOnce) {
    // An action that drops the very stack being used, then brings two herbs back elsewhere.
    inv->AddItem(Stone, 1);
    inv->AddItem(Herb, 3);  // cell 1
    // A non-null result counts as success, so one herb is owed after the action has rearranged the
    // cells. Cell 1 is empty by then; the payment comes from the herbs now in cell 0, leaving 2 -
    // 1 = 1.
    cq::GameAction::Instance().RegisterAction(
        "HealthChange", [this](const cq::EventArgs*, const cq::EventArgs*) -> cq::EventArgsPtr {
            inv->DropItemAtIdx(1);
            inv->DropItemAtIdx(0);
            inv->AddItem(Herb, 2);  // lands in cell 0
            return std::make_shared<const cq::EventArgs>();
        });
    EXPECT_TRUE(inv->UseItemAtIdx(1, nullptr));
    EXPECT_EQ(Cells().substr(0, 5), "0:1 -");
    EXPECT_EQ(inv->CheckItem(Herb), 1);
}

TEST_F(InventoryTest, DroppingEmptiesTheWholeCell) {
    EXPECT_FALSE(inv->DropItemAtIdx(0));
    EXPECT_FALSE(inv->DropItemAtIdx(12));
    EXPECT_TRUE(journal.empty());

    inv->AddItem(Stone, 4);
    journal.clear();
    EXPECT_TRUE(inv->DropItemAtIdx(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"remove 0 2 4 0"}));
    EXPECT_TRUE((*inv)[0]->Empty());
    // An emptied cell forgets the stack size of its last item.
    EXPECT_EQ((*inv)[0]->Max(), 0);
    EXPECT_EQ(inv->CheckItem(Stone), 0);
}

TEST_F(InventoryTest, RandomLossTakesOnlyFromRemovableStacksThatHoldEnough) {
    EXPECT_EQ(inv->RandomRemoveItem(1), -1);  // nothing carried
    for (int i = 0; i < 12; ++i) inv->AddItem(Relic, 1);
    EXPECT_EQ(inv->RandomRemoveItem(1), -1);
    EXPECT_EQ(inv->CheckItem(Relic), 12);

    // One stone stack among the relics, wherever the walk starts.
    inv->DropItemAtIdx(7);
    inv->AddItem(Stone, 3);
    // The seeds vary the random choice, but the outcome must stay the same. The unit taken is put
    // back, so the stack holds 3 at the start of each pass and a request for 4 fails.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::Seed(seed);
        EXPECT_EQ(inv->RandomRemoveItem(4), -1);  // no stack holds 4
        EXPECT_EQ(inv->RandomRemoveItem(1), Stone);
        inv->AddItem(Stone, 1);
    }
    EXPECT_EQ(inv->RandomRemoveItem(3), Stone);
    EXPECT_TRUE((*inv)[7]->Empty());
    EXPECT_EQ(inv->RandomRemoveItem(0), -1);

    inv->SetCapacity(0);
    EXPECT_EQ(inv->RandomRemoveItem(1), -1);
}

TEST_F(InventoryTest, CraftSpaceNeedsAFreeCellARoomyProductStackOrAStackTheRecipeUsesUp) {
    struct Case {
        const char* name;
        // A positive number adds a stack of that size and -1 adds none. A 0 in herbs leaves one
        // cell free instead; the last case has such a cell and is still refused, because the
        // recipe has no product for level 2.
        int herbs, stones, potions, bigPotions;  // extra stacks put in, in this order, after the relics
        int level;
        bool expected;
    };
    // Herbs are a reagent (2 needed), stones one more (1 needed); potions are the product of level 0,
    // big potions of level 1.
    const std::vector<Case> cases = {
        {"a free cell", 0, 0, 0, 0, 0, true},
        {"full of other things", -1, -1, -1, -1, 0, false},
        {"product stack with room", -1, -1, 1, -1, 0, true},
        {"full product stack", -1, -1, 2, -1, 0, false},
        {"product of the other level", -1, -1, -1, 1, 0, false},
        {"the upgraded product", -1, -1, -1, 1, 1, true},
        {"reagent used up", 2, -1, -1, -1, 0, true},
        {"reagent left over", 3, -1, -1, -1, 0, false},
        {"single stone used up", -1, 1, -1, -1, 0, true},
        {"no product for the level", 0, 0, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        inv->SetCapacity(0);
        inv->SetCapacity(12);
        int relics = 12;
        // One relic fewer for an extra stack: 11 relics and the stack fill the 12 cells, so a free
        // cell cannot decide the case.
        for (int n : {c.herbs, c.stones, c.potions, c.bigPotions}) relics -= n > 0 ? 1 : 0;
        if (c.herbs == 0) relics = 11;  // leave one cell free
        for (int i = 0; i < relics; ++i) inv->AddItem(Relic, 1);
        if (c.herbs > 0) inv->AddItem(Herb, c.herbs);
        if (c.stones > 0) inv->AddItem(Stone, c.stones);
        if (c.potions > 0) inv->AddItem(Potion, c.potions);
        if (c.bigPotions > 0) inv->AddItem(BigPotion, c.bigPotions);
        // A reagent gives room only if its stack is used up: 2 herbs for a need of 2 free their
        // cell, while 3 leave one behind. One potion leaves room for another in its stack, two do
        // not.
        EXPECT_EQ(inv->CraftSpaceAvilable(0, c.level), c.expected) << c.name;
    }
    EXPECT_FALSE(inv->CraftSpaceAvilable(5, 0));  // no such recipe
}

TEST_F(InventoryTest, ItemsThatCanNotBeCarriedLeaveNoHalfFilledCell) {
    EXPECT_EQ(inv->AddItem(Dust, 3), 0);  // a stack size of 0 in the table
    EXPECT_TRUE(Logged("has stack 0"));
    EXPECT_EQ(inv->AddItem(40, 1), 0);    // no such item
    EXPECT_TRUE(Logged("no item with id 40"));
    EXPECT_EQ(Cells(), "- - - - - - - - - - - -");
    EXPECT_EQ(inv->CheckItem(Dust), 0);
    EXPECT_EQ(inv->AddItem(Herb, 0), 0);
    EXPECT_EQ(inv->AddItem(Herb, -4), 0);
    EXPECT_EQ(inv->GetItem(Herb, -4), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InventoryTest, TotalsFollowTheCellsThroughAnyMixOfOperations) {
    RegisterHerbAction(true);
    // The fixed seed repeats the same 600 steps, so a step number from a failure can be reached
    // again.
    eng::Random::Seed(7);
    const int items[] = {Herb, Relic, Stone, Potion};
    for (int step = 0; step < 600; ++step) {
        const int id = items[eng::Random::Range(0, 4)];
        const int n = eng::Random::Range(1, 7);
        switch (eng::Random::Range(0, 6)) {
            case 0: inv->AddItem(id, n); break;
            case 1: inv->GetItem(id, n); break;
            // The index may lie past the end, as the capacity changes between steps; refusing it
            // is part of the mix.
            case 2: inv->DropItemAtIdx(eng::Random::Range(0, 13)); break;
            case 3: inv->UseItemAtIdx(eng::Random::Range(0, 12), nullptr); break;
            case 4: inv->RandomRemoveItem(eng::Random::Range(1, 3)); break;
            default: inv->SetCapacity(eng::Random::Range(8, 14)); break;
        }
        // Indexed by item id, so the ids used here must stay below 8. The sums are rebuilt from
        // the cells and compared with CheckItem, which exposes an operation that updates one and
        // not the other.
        int sums[8] = {};
        for (int i = 0; i < inv->Capacity(); ++i) {
            const auto c = *(*inv)[i];
            if (c.Empty()) {
                ASSERT_EQ(c.cnt, 0);
                ASSERT_EQ(c.Max(), 0);
                continue;
            }
            ASSERT_GT(c.cnt, 0) << "step " << step;
            ASSERT_GE(c.space, 0) << "step " << step;
            sums[c.id] += c.cnt;
        }
        for (int id : items) ASSERT_EQ(inv->CheckItem(id), sums[id]) << "item " << id << " step " << step;
    }
}

TEST_F(InventoryTest, CallbacksAreToldInOrderAndTakenBackOneByOne) {
    std::vector<std::string> second;
    auto other = [&second](int cell, int id, int moved, int left) {
        second.push_back(std::to_string(cell) + std::to_string(id) + std::to_string(moved) + std::to_string(left));
    };
    const auto mine = Inventory::ItemHandler(this, &InventoryTest::OnAdd);
    inv->RegisterAddItemHandler(Inventory::ItemHandler::Of(other));
    // A handler registered twice is told twice, and each unregister takes back one registration.
    inv->RegisterAddItemHandler(mine);  // registered twice now
    inv->AddItem(Stone, 1);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(second, (std::vector<std::string>{"0211"}));

    journal.clear();
    inv->UnregisterAddItemHandler(mine);
    // This handler sits in the remove list, not the add list. Asking the add list to drop it must
    // change neither, as the final "remove" entry confirms.
    inv->UnregisterAddItemHandler(Inventory::ItemHandler(this, &InventoryTest::OnRemove));  // never added
    inv->AddItem(Stone, 1);
    EXPECT_EQ(journal.size(), 1u);
    inv->UnregisterAddItemHandler(mine);
    inv->UnregisterAddItemHandler(Inventory::ItemHandler::Of(other));
    // No add handler is left, so this third stone goes in untold, yet the drop below reports 3.
    inv->AddItem(Stone, 1);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(second.size(), 2u);
    inv->DropItemAtIdx(0);
    EXPECT_EQ(journal.back(), "remove 0 2 3 0");
}

}  // namespace
