/*
 * Builds dungeon floors from layout nodes and a deck and checks where the cards lie, which cells
 * open at the start, what exploring a cell does, and which content is refused. A test turns a
 * layout into nodes, hands them to Build with a deck key, then asks the map for tiles, entrance
 * cells and counters. Event order is checked through the fixture's log, which records nothing
 * until Listen is called. The map keeps its state between steps, so the order of calls inside a
 * test matters. Where a test compares floors across seeds, the generator is seeded right before
 * each build.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DungeonFixture.h"
#include "engine/core/Random.h"
#include "game/data/DeckList.h"
#include "game/data/GroupLists.h"
#include "game/frame/EventNames.h"

namespace {

using dungeontest::ContentTemplate;
using dungeontest::LayoutText;
using dungeontest::ParseTemplate;
using cq::EventNames;

class Map : public dungeontest::MapWorld {
protected:
    // Every cell of rows 0..maxY and columns -1..maxX+1 as card keys, row by row.
    std::string Dump(int maxX, int maxY) {
        std::string out;
        for (int y = 0; y <= maxY; ++y) {
            // GetTile gives -1 for a cell without a card and CardKey prints that as "-", so the
            // dump can run past the edges of the floor. Dump(3, 2), for example, writes three
            // lines of six cells each, x from -1 to 4.
            for (int x = -1; x <= maxX + 1; ++x) out += CardKey(map->GetTile(x, y)) + " ";
            out += "\n";
        }
        return out;
    }
    // The expected lines spell the two events CardFlipped and CradExplored, each followed by the
    // card id, x and y.
    void Listen() {
        log.Listen(EventNames::TileFlipped);
        log.Listen(EventNames::TileExplored);
    }
};

// The starter world's layouts with their decks: the same seed lays out the same floor, the entrance
// cells hold exactly the deck's entrance cards, and every fixed node holds a card of its own group.
TEST_F(Map, StarterFloorsAreStableForASeedAndKeepTheirCards) {
    // Each pair is the name of a file in the content's layouts folder, without its extension, and
    // the key of a deck in the content tables.
    const std::pair<const char*, const char*> floors[] = {
        {"lay_gallery_5x6_t1", "d_w1_start"}, {"lay_gallery_5x6", "d_task_a"},  {"lay_cross_6x6", "d_task_a_end"},
        {"lay_pillars_5x6_2", "d_w1_niche"},  {"lay_snake_5x7", "d_task_b"},    {"lay_shaft_5x8", "d_w1_shaft"},
        {"lay_lair_w1_1", "d_w1_lair"},       {"lay_ring_6x7_1", "d_w2_gate"},  {"lay_diamond_6x7_2", "d_w6_niche"},
        {"lay_tut_3x3", "d_tut"}};
    for (const auto& [layoutName, deckName] : floors) {
        SCOPED_TRACE(layoutName);
        auto layout = ContentTemplate("layouts", layoutName);
        ASSERT_TRUE(layout);
        auto nodes = Instantiate(*layout);
        std::string dumps[3];
        for (int run = 0; run < 3; ++run) {
            // Fresh tables each time: the draws reorder the groups' pools.
            data->LoadFolder(dungeontest::ContentDir() / "tables", *std::make_unique<cq::ContentReport>());
            // Runs 0 and 1 share seed 11 and have to give equal dumps; run 2 takes seed 12 and has
            // to give another floor.
            eng::Random::Seed(run < 2 ? 11 : 12);
            Build(nodes, deckName);
            dumps[run] = Dump(8, 8);
        }
        EXPECT_EQ(dumps[0], dumps[1]);
        // For d_tut no difference between the seeds is demanded, so both may lay out the same
        // cards.
        if (std::string(deckName) != "d_tut") {
            EXPECT_NE(dumps[0], dumps[2]);
        }

        int open = 0;
        std::set<std::pair<int, int>> entranceCells;
        // The checks from here on look at the floor left by run 2. The entrance cells have to be
        // read before FlipEntrance, which empties the list.
        for (const auto& c : map->Entries()) entranceCells.insert({c.x, c.y});
        // Looked up after the last reload of the tables, so it is the deck this floor was built
        // from.
        const cq::DeckInfo& deck = Deck(deckName);
        std::set<int> entranceCards;
        // The key of an entrance entry is an index into groupRefs, not a card id. The set is the
        // union of those groups' pools: every card that an entrance draw could have placed.
        for (const auto& e : deck.entranceCard)
            for (int id : deck.groupRefs[static_cast<std::size_t>(e.key)].Pool()) entranceCards.insert(id);
        int entrancesInSlots = 0;
        for (const cq::TileController* n : nodes) {
            if (n->_blocked) {
                EXPECT_EQ(map->GetTile(n->_x, n->_y), -1);
                continue;
            }
            ++open;
            const int card = map->GetTile(n->_x, n->_y);
            ASSERT_GE(card, 0) << n->_x << "," << n->_y;
            EXPECT_EQ(map->GetTilePos(n->_x, n->_y), n->Object()->Position());
            // Nodes with a group of their own come first, so their cards are not counted as
            // entrances in random slots even when an entrance pool holds the same card. Such a
            // node is opened at the start exactly when it is marked _entrance; a random slot is
            // opened exactly when an entrance card landed on it.
            if (!n->_cardGroup.empty()) {
                const auto* g = data->GetData<cq::CardGroupInfo>(data->GetId<cq::CardGroupInfo>(n->_cardGroup));
                const auto& pool = g->group.Pool();
                EXPECT_NE(std::find(pool.begin(), pool.end(), card), pool.end());
                EXPECT_EQ(entranceCells.count({n->_x, n->_y}), n->_entrance ? 1u : 0u);
            } else if (entranceCards.count(card)) {
                ++entrancesInSlots;
                EXPECT_EQ(entranceCells.count({n->_x, n->_y}), 1u) << "an entrance card lies on a cell not opened";
            } else {
                EXPECT_EQ(entranceCells.count({n->_x, n->_y}), 0u) << "a cell opened at the start holds no entrance card";
            }
        }
        // The deck's entrance count covers the random slots alone; entrance nodes fixed by the
        // layout come on top of it.
        EXPECT_EQ(entrancesInSlots, deck.EntranceCount());
        EXPECT_EQ(map->TilesInCurrentFloor(), open);
        EXPECT_EQ(map->ExploredTilesInCurrentFloor(), 0);
    }
}

// Several entrance cards: wherever the scatter moves them, the cells opened at the start are the cells
// that hold them (a first draw that picks the second entrance card's place used to lose track).
TEST_F(Map, EntranceCellsFollowEveryEntranceCardAcrossSeeds) {
    // Each group holds a single card, so a seed can change where the cards lie but not which cards
    // are dealt.
    LoadTables({{"CardGroupList", R"([{"key": "cg_e", "cardlist": [{"key": "c_entrance", "val": 1}]},
                                      {"key": "cg_s", "cardlist": [{"key": "c_stairs_down", "val": 1}]},
                                      {"key": "cg_f", "cardlist": [{"key": "c_tut_crate", "val": 1}]}])"},
                {"DeckList", R"([{"key": "d_three", "fillingGroups": [{"key": "cg_f", "val": 1}],
                                  "entranceCard": [{"key": "cg_e", "val": 3}],
                                  "specialCard": [{"key": "cg_s", "val": 2}]}])"}});
    // Twelve cells less one wall leave 11 random slots: 3 entrance cards, 2 stairs and 6 filling
    // cards.
    auto layout = ParseTemplate(LayoutText({"......", "..#..."}, ""), "six");
    auto nodes = Instantiate(*layout);
    const int entrance = data->GetId<cq::CardInfo>("c_entrance");
    const int stairs = data->GetId<cq::CardInfo>("c_stairs_down");
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        eng::Random::Seed(seed);
        Build(nodes, "d_three");
        // One set comes from the map's entrance list, the other from looking at the card on each
        // node. Comparing them as sets leaves the order of the list out of the question.
        std::set<std::pair<int, int>> opened, holding;
        int stairsCount = 0;
        for (const auto& c : map->Entries()) opened.insert({c.x, c.y});
        for (const auto* n : nodes) {
            if (map->GetTile(n->_x, n->_y) == entrance) holding.insert({n->_x, n->_y});
            if (map->GetTile(n->_x, n->_y) == stairs) ++stairsCount;
        }
        ASSERT_EQ(opened, holding) << "seed " << seed;
        ASSERT_EQ(holding.size(), 3u);
        ASSERT_EQ(stairsCount, 2);
    }
}

TEST_F(Map, RaggedRowsAndCellsOutsideTheGridHoldNothing) {
    // Row 0: x 0..1; row 1: no node at all; row 2: x = 3 and x = 6 only.
    auto layout = ParseTemplate(LayoutText({"FE", "", "~~~F~~F"}, "cg_empty_w1"), "ragged");
    auto nodes = Instantiate(*layout);
    Build(nodes, "d_tut");
    Listen();
    // These cells cover the gap between two nodes of one row, the row without nodes, the places
    // just past the ends of a row, and the rows above and below the grid.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{4, 2}, {5, 2}, {0, 1}, {3, 1}, {-1, 0}, {2, 0}, {0, 3}, {0, -1}, {7, 2}}) {
        EXPECT_EQ(map->GetTile(x, y), -1) << x << "," << y;
        EXPECT_FALSE(map->CheckExplorable(x, y));
        // Both calls have to be harmless on a cell without a card: the empty log and the tile
        // count after the loop show that they raised no event and added no cell.
        map->ExploreCard(x, y);
        map->SetUnExplore(x, y);
    }
    EXPECT_GE(map->GetTile(3, 2), 0);
    EXPECT_GE(map->GetTile(6, 2), 0);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(map->TilesInCurrentFloor(), 4);
}

// Opening the entrances in list order, the order of the four neighbours, taps on the bus, and an entrance
// that an earlier one already turned face up.
TEST_F(Map, EntrancesNeighboursAndTaps) {
    // Entrances in node order: (1,0), then (1,1), which the first one turns face up as its neighbour.
    auto layout = ParseTemplate(LayoutText({"FEF", "FEF", "F~F"}, "cg_tut_crate"), "cross");
    auto nodes = Instantiate(*layout);
    Build(nodes, "d_tut");
    // The expected lines use this one id for all cells, which works only while the group gives
    // every node the same card.
    const int c = map->GetTile(0, 0);
    const std::string k = std::to_string(c);
    Listen();
    map->FlipEntrance();
    // The first entrance turns face up and is explored, then its neighbours turn in the order
    // left, y + 1, y - 1, right; (1,-1) does not exist. The second entrance, (1,1), is face up by
    // then and adds no line.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CardFlipped(" + k + ",1,0)", "CradExplored(" + k + ",1,0)",
                                                   "CardFlipped(" + k + ",0,0)", "CardFlipped(" + k + ",1,1)",
                                                   "CardFlipped(" + k + ",2,0)"}));
    EXPECT_TRUE(map->Entries().empty());
    EXPECT_TRUE(map->CheckExplorable(1, 1)) << "an entrance already face up is not entered";
    EXPECT_EQ(map->ExploredTilesInCurrentFloor(), 1);

    log.lines.clear();
    auto* bus = cq::GameEventDispatcher::Instance();
    // The first two arguments are x and y.
    bus->Call(EventNames::ClickCard, cq::EventArgs3Int(0, 1, 1));  // face down: nothing
    bus->Call(EventNames::ClickCard, cq::EventArgs3Int(1, 0, 1));  // explored already: nothing
    EXPECT_TRUE(log.lines.empty());
    bus->Call(EventNames::ClickCard, cq::EventArgs3Int(1, 1, 1));
    // (0,1), (1,2) absent, (1,0) face up already, (2,1).
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CradExplored(" + k + ",1,1)", "CardFlipped(" + k + ",0,1)",
                                                   "CardFlipped(" + k + ",2,1)"}));
    EXPECT_EQ(map->CurrentTileX(), 1);
    EXPECT_EQ(map->CurrentTileY(), 1);
    EXPECT_EQ(map->ExploredTile(), 2);
}

// A card that asks to stay: the handler of the exploration puts it back, nothing counts and nothing turns;
// entering it later runs the card again. The pass button enters a cell without running its card.
TEST_F(Map, UnexploreAndForcedExploration) {
    auto layout = ParseTemplate(LayoutText({"FFF", "FEF", "FFF"}, "cg_tut_crate"), "square");
    auto nodes = Instantiate(*layout);
    Build(nodes, "d_tut");
    bool stay = true;
    // Arguments 1 and 2 of the event are the cell's x and y. Returning true ends the event there,
    // so handlers behind this one do not see it.
    auto putBack = [&](const cq::EventArgs& a) {
        if (stay) map->SetUnExplore(a.Int(1), a.Int(2));
        return stay;
    };
    auto* bus = cq::GameEventDispatcher::Instance();
    // This handler has to run ahead of the log's listener; otherwise the exploration would be
    // logged although the card stays.
    bus->Register(EventNames::TileExplored, cq::EventHandler::Of(putBack), 200);
    Listen();
    map->FlipEntrance();
    EXPECT_EQ(log.lines.size(), 1u) << "only the flip: the exploration stopped before the listener";
    EXPECT_EQ(map->ExploredTile(), 0);
    EXPECT_TRUE(map->CheckExplorable(1, 1));
    // The neighbours turn only after an exploration that stands, so (0,1) is still face down.
    EXPECT_FALSE(map->CheckExplorable(0, 1));

    stay = false;
    log.lines.clear();
    map->ExploreCard(1, 1);
    // One exploration and four neighbours turned; the entrance itself was face up already and is
    // not flipped again.
    EXPECT_EQ(log.lines.size(), 5u);
    EXPECT_EQ(map->ExploredTile(), 1);
    // The handler refers to locals of this test, so it must be off the bus before they go out of
    // scope.
    bus->Unregister(EventNames::TileExplored, cq::EventHandler::Of(putBack));

    log.lines.clear();
    bus->Call(EventNames::ForceExplorTile, cq::EventArgs2Int(0, 1));
    const std::string k = std::to_string(map->GetTile(0, 0));
    // No CradExplored line appears, yet the cell counts as explored. Of its neighbours, (-1,1) is
    // outside the grid and (1,1) is face up, which leaves (0,2) and then (0,0).
    EXPECT_EQ(log.lines, (std::vector<std::string>{"CardFlipped(" + k + ",0,2)", "CardFlipped(" + k + ",0,0)"}));
    EXPECT_EQ(map->ExploredTile(), 2);
    bus->Call(EventNames::ForceExplorTile, cq::EventArgs2Int(0, 1));
    EXPECT_EQ(map->ExploredTile(), 2) << "an entered cell is not entered twice";

    // Reading the count this way also sets it back to 0, while ExploredTile leaves it alone.
    EXPECT_EQ(map->ReadExploredTile(), 2);
    EXPECT_EQ(map->ExploredTile(), 0);
}

TEST_F(Map, AllExploredToleratesNUnexploredCells) {
    // The wall at (2,0) separates (3,0) from the rest, so that cell stays face down while the
    // other two are explored.
    auto layout = ParseTemplate(LayoutText({"EF#F"}, "cg_empty_w1"), "line");
    auto nodes = Instantiate(*layout);
    Build(nodes, "d_tut");
    auto allExplored = [](int n) {
        // The result starts out non-null, so the null check below shows that the condition cleared
        // it.
        cq::EventArgsPtr result = std::make_shared<cq::EventArgs>();
        const bool r = cq::GameAction::Instance().RunCondition("AllExplored", std::make_shared<cq::EventArgs1Int>(n).get(), result);
        EXPECT_EQ(result, nullptr);
        return r;
    };
    // Two cells are left, so the condition holds from n = 2 upwards.
    map->FlipEntrance();  // 1 of 3 entered
    EXPECT_FALSE(allExplored(0));
    EXPECT_FALSE(allExplored(1));
    EXPECT_TRUE(allExplored(2));
    map->ExploreCard(1, 0);
    map->SetUnExplore(3, 0);  // face down: stays face down
    EXPECT_FALSE(map->CheckExplorable(3, 0));
    EXPECT_TRUE(allExplored(1));
    EXPECT_FALSE(allExplored(0));
    // The explored counter of the run goes on over a new floor; the floor's own counter starts again.
    Build(nodes, "d_tut");
    // The new floor has 0 of 3 cells explored, so only n = 3 passes, while the run's counter keeps
    // its 2.
    EXPECT_EQ(map->ExploredTile(), 2);
    EXPECT_FALSE(allExplored(2));
    EXPECT_TRUE(allExplored(3));
}

// Content that cannot make a floor: the build is refused with the reason, and the floor already built
// stays exactly as it was.
TEST_F(Map, BadContentLeavesTheFloorAsItWas) {
    // LoadTables fails the test on any reported fault, so these decks have to load without one;
    // what is wrong with them must show up only when a floor is built.
    LoadTables({{"CardGroupList", R"([{"key": "cg_empty_w1", "cardlist": [{"key": "c_tut_crate", "val": 1}]},
                                      {"key": "cg_none", "cardlist": []}])"},
                {"DeckList", R"([{"key": "d_ok", "fillingGroups": [{"key": "cg_empty_w1", "val": 1}], "entranceCard": [], "specialCard": []},
                                 {"key": "d_crowded", "fillingGroups": [{"key": "cg_empty_w1", "val": 1}],
                                  "entranceCard": [{"key": "cg_empty_w1", "val": 3}],
                                  "specialCard": [{"key": "cg_empty_w1", "val": 3}]},
                                 {"key": "d_emptyfill", "fillingGroups": [{"key": "cg_none", "val": 1}], "entranceCard": [], "specialCard": []},
                                 {"key": "d_unknown", "fillingGroups": [{"key": "cg_nowhere", "val": 1}], "entranceCard": [], "specialCard": []},
                                 {"key": "d_nofill", "fillingGroups": [], "entranceCard": [], "specialCard": []},
                                 {"key": "d_emptyspecial", "fillingGroups": [{"key": "cg_empty_w1", "val": 1}],
                                  "entranceCard": [], "specialCard": [{"key": "cg_none", "val": 1}]}])"}});
    auto good = Instantiate(*ParseTemplate(LayoutText({"E..", "..."}, "cg_empty_w1"), "good"));
    Build(good, "d_ok");
    // Exploring the entrance gives the old floor progress that a refused build could spoil: one
    // explored cell and two neighbours face up.
    map->FlipEntrance();
    const std::string before = Dump(3, 2);
    const int explored = map->ExploredTilesInCurrentFloor();

    // Adds a node named "odd" to a row of three random slots at (0,0), (1,0) and (2,0), so its
    // coordinate or its group is the only thing wrong with the layout.
    auto withNode = [&](const std::string& group, int x, int y) {
        nlohmann::json l = nlohmann::json::parse(LayoutText({"..."}, ""));
        nlohmann::json node = {{"name", "odd"}, {"components", {{{"type", "TileController"}, {"_x", x}, {"_y", y},
                                                                  {"_cardGroup", group}}}}};
        l["children"].push_back(node);
        return l.dump();
    };
    struct Case { std::string layout; std::string deck; std::string fault; };
    const Case cases[] = {
        {LayoutText({"...", "#.."}, ""), "d_crowded", "3 entrance and 3 special cards for 5 random slots"},
        {LayoutText({"..."}, ""), "d_emptyfill", "fillingGroups names an empty or unknown card group"},
        {LayoutText({"..."}, ""), "d_unknown", "fillingGroups names an empty or unknown card group"},
        {LayoutText({"..."}, ""), "d_nofill", "fillingGroups is empty"},
        {LayoutText({"..."}, ""), "d_emptyspecial", "specialCard entry 0 draws from an empty or unknown card group"},
        {withNode("cg_none", 0, 1), "d_ok", "node odd: card group cg_none is empty"},
        {withNode("cg_missing", 0, 1), "d_ok", "node odd: _cardGroup cg_missing names no card group"},
        {withNode("", -1, 1), "d_ok", "node odd has the coordinate (-1, 1)"},
        {withNode("", 1, 0), "d_ok", "node odd repeats the coordinate (1, 0)"},
    };
    Listen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck + " " + c.fault);
        auto nodes = Instantiate(*ParseTemplate(c.layout, "bad"));
        std::string fault;
        // Called directly because Build would turn the expected refusal into a test failure.
        EXPECT_FALSE(map->InitMapSizeFromNodes(nodes, Deck(c.deck), fault));
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_EQ(Dump(3, 2), before);
        EXPECT_EQ(map->ExploredTilesInCurrentFloor(), explored);
        // The dump shows only the cards, so this checks that cells turned face up before the
        // refusal can still be entered.
        EXPECT_TRUE(map->CheckExplorable(0, 1) || map->CheckExplorable(1, 0));
    }
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
