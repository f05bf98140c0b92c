/*
 * Checks that a dungeon room comes out dressed to match the cell it was requested for. The fixture
 * instantiates a tile set from the content and gives its builder the room templates, which has to
 * happen before a test asks for a room. One test then compares three views of each room: the
 * builder's name lists, the RoomDressing record and the child objects. The other empties one list
 * and expects a refusal.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DungeonFixture.h"
#include "engine/core/Random.h"
#include "game/dungeon/RoomDressing.h"
#include "game/dungeon/TileBuilder.h"

namespace {

using P = cq::RoomDressing::Part;

class Rooms : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs once per test in the same process, so the type is registered only if the
        // registry does not hold it yet.
        if (!eng::ComponentRegistry::Has("TileBuilder")) eng::ComponentRegistry::Register<cq::TileBuilder>("TileBuilder");
        eng::SceneManager::CreateScene("floor");
        auto set = dungeontest::ContentTemplate("tiles", "galleries_tiles");
        // A fatal failure leaves SetUp at once and GoogleTest skips the test body, so no test
        // meets a null builder.
        ASSERT_TRUE(set);
        builder = set->Instantiate()->GetComponent<cq::TileBuilder>();
        ASSERT_TRUE(builder);
        std::vector<std::shared_ptr<const eng::Template>> open, blocked;
        for (const auto& n : builder->tiles) open.push_back(dungeontest::ContentTemplate("rooms", n));
        for (const auto& n : builder->blockedTiles) blocked.push_back(dungeontest::ContentTemplate("rooms", n));
        builder->SetRoomTemplates(open, blocked);
    }
    void TearDown() override { eng::Engine::Shutdown(); }

    static bool In(const std::vector<std::string>& list, const std::string& v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    }
    // Not owned here: it points into the instantiated set and must not be used after TearDown.
    cq::TileBuilder* builder = nullptr;
};

// Which parts show, for open and blocked cells at every combination of row edges, and where each look
// comes from; the record on the room and the room's own part objects agree.
TEST_F(Rooms, PartsAndLooksFollowTheCellAndItsRowEdges) {
    eng::Random::Seed(3);
    for (bool blocked : {false, true})
        for (bool left : {false, true})
            for (bool right : {false, true}) {
                // A failure labelled "101" means blocked, no left edge, right edge.
                SCOPED_TRACE(std::to_string(blocked) + std::to_string(left) + std::to_string(right));
                eng::GameObject* room = builder->GetRandomRoom(blocked, left, right);
                ASSERT_TRUE(room);
                auto* d = room->GetComponent<cq::RoomDressing>();
                ASSERT_TRUE(d);
                EXPECT_EQ(d->blocked, blocked);
                EXPECT_TRUE(In(blocked ? builder->blockedTiles : builder->tiles, d->room));
                EXPECT_EQ(room->Name(), d->room);

                EXPECT_EQ(d->Get(P::hornEdgeLeft).shown, left);
                EXPECT_EQ(d->Get(P::hornEdgeRight).shown, right);
                // The left vertical shows in every cell, the right one only at the row's right
                // edge, so three cells in a row show 3 + 1 = 4 verticals with none doubled.
                EXPECT_TRUE(d->Get(P::verticalLeft).shown);
                EXPECT_EQ(d->Get(P::verticalRight).shown, right);
                EXPECT_TRUE(In(builder->_verticals, d->Get(P::verticalLeft).material));
                // A material is recorded even while the part is hidden.
                EXPECT_TRUE(In(builder->_verticals, d->Get(P::verticalRight).material));
                if (blocked) {
                    // Blocked cells record no material for these four parts, and their sides show
                    // whatever the edges are.
                    for (P p : {P::back, P::front, P::floor, P::ceil}) EXPECT_EQ(d->Get(p).material, "");
                    EXPECT_TRUE(d->Get(P::leftSide).shown);
                    EXPECT_TRUE(d->Get(P::rightSide).shown);
                } else {
                    EXPECT_TRUE(In(builder->_frontdoors, d->Get(P::front).material));
                    EXPECT_TRUE(In(builder->_walls, d->Get(P::back).material));
                    EXPECT_TRUE(In(builder->_floors, d->Get(P::floor).material));
                    EXPECT_TRUE(In(builder->_ceilings, d->Get(P::ceil).material));
                    EXPECT_EQ(d->Get(P::leftSide).shown, left);
                    EXPECT_EQ(d->Get(P::rightSide).shown, right);
                }
                // The cast relies on PartNames() listing the names in the order of the Part
                // values.
                for (std::size_t i = 0; i < cq::RoomDressing::kPartCount; ++i) {
                    const eng::GameObject* part = room->FindChild(cq::RoomDressing::PartNames()[i]);
                    ASSERT_TRUE(part);
                    EXPECT_EQ(part->ActiveSelf(), d->Get(static_cast<P>(i)).shown) << part->Name();
                }
            }
}

TEST_F(Rooms, ASetWithAnEmptyListCannotDress) {
    builder->_ceilings.clear();
    std::string fault;
    EXPECT_FALSE(builder->Prepare(fault));
    EXPECT_NE(fault.find("_ceilings is empty"), std::string::npos) << fault;
    // An open cell is requested because that kind takes a ceiling material.
    EXPECT_EQ(builder->GetRandomRoom(false, true, true), nullptr);
}

}  // namespace
