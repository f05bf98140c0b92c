/*
 * Takes one UIList through Clear, GetItem and ReleaseItem and compares element pointers, showing
 * that the free list works as a stack: elements are freed onto its back and taken from there, and
 * new ones appear once it is empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiWorld.h"
#include "game/ui/UIList.h"

namespace {

using Elements = std::vector<cq::UIListElement*>;

class Lists : public uitest::UiWorld {};

// Freed elements are hidden and taken again last-freed-first; new ones are made only beyond the pool,
// and none is ever destroyed.
TEST_F(Lists, ElementsAreReusedLastFreedFirst) {
    eng::GameObject* panel = UI()->DisplayUI("widgets");
    ASSERT_TRUE(panel);
    Frames(2);
    auto* list = panel->GetComponentInChildren<cq::UIList>(true);
    ASSERT_TRUE(list && list->TemplateItem());
    EXPECT_FALSE(list->TemplateItem()->Object()->ActiveSelf()) << "the pattern stays hidden";
    const std::size_t shown = list->Items().size();
    EXPECT_GT(shown, 0u) << "the sample panel fills its list";

    list->Clear();
    EXPECT_TRUE(list->Items().empty());
    // A copy, because the GetItem calls below empty the list's own record.
    Elements pool = list->FreeItems();
    ASSERT_EQ(pool.size(), shown);
    for (auto* e : pool) EXPECT_FALSE(e->Object()->ActiveSelf());

    Elements taken;
    for (std::size_t i = 0; i < shown + 2; ++i) taken.push_back(list->GetItem());
    // With three elements shown, taken[0] is pool[2] and taken[2] is pool[0].
    for (std::size_t i = 0; i < shown; ++i) EXPECT_EQ(taken[i], pool[shown - 1 - i]) << "element " << i;
    for (std::size_t i = shown; i < taken.size(); ++i) {
        EXPECT_EQ(std::count(pool.begin(), pool.end(), taken[i]), 0) << "made anew beyond the pool";
        EXPECT_TRUE(taken[i]->Object()->ActiveSelf());
        EXPECT_EQ(taken[i]->List(), list);
    }
    // Items are listed in the order they were taken, reused and new alike.
    EXPECT_EQ(list->Items(), taken);

    list->ReleaseItem(taken[1]);
    list->ReleaseItem(taken[1]);  // twice changes nothing
    list->ReleaseItem(taken[3]);
    // A second entry for taken[1] would let GetItem hand the same element out twice.
    EXPECT_EQ(list->FreeItems(), (Elements{taken[1], taken[3]}));
    EXPECT_EQ(list->GetItem(), taken[3]);
    EXPECT_EQ(list->GetItem(), taken[1]);
    EXPECT_TRUE(list->FreeItems().empty());
    Frames(1);
    for (auto* e : taken) EXPECT_FALSE(e->Object()->IsDestroyed());
}

}  // namespace
