// The floor on screen over a real run with its battles: pictures of the starter floor at its start and
// in the middle of things, taps and long presses on rooms reaching the run through the command seam,
// and what the floor's events show in the rooms (notices, monsters' blocks, loot models).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/render/RichText.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/BattleManager.h"
#include "game/command/CommandSeam.h"
#include "game/data/InventoryItemList.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/EventNames.h"
#include "game/dungeon/DungeonServices.h"
#include "game/rules/GameAction.h"
#include "game/tiles/FloorView.h"
#include "game/tiles/LootController.h"
#include "game/tiles/TilesComponents.h"
#include "support/ImageCompare.h"
#include "support/RunWorldTest.h"

namespace {

using cqtest::kDt;

class Floor : public cqtest::RunWorldTest {
protected:
    void SetUp() override {
        cq::RegisterBattleComponents();
        cq::RegisterTilesComponents();
        auto managers = cqtest::RunManagers();
        managers.push_back({"Battle", "BattleManager", "_battleManager"});
        OpenWorld("floor_base", managers);
        if (HasFatalFailure()) return;
        LoadArchives({"layouts", "rooms", "galleries_tiles", "events", "ui_items", "skills", "ui_floor", "loot"});
        eng::RectTransform::SetScreenSize({540, 960});
        eng::Random::Seed(1);  // the same floor and look in every process, whatever ran before
        eng::CosmeticRandom::Seed(1);
        StartRun(0, 0, 0);
        ASSERT_FALSE(HasFailure());
        view = cq::FloorView::Current();
        ASSERT_TRUE(view) << "the dungeon scene brings its floor view";
        ex = Map()->CurrentTileX();
        ey = Map()->CurrentTileY();
    }
    void TearDown() override {
        eng::PointerRouter::Reset();
        RunWorldTest::TearDown();
    }

    static cq::BattleManager* Battle() { return cq::GameManager::Instance()->BattleManager(); }

    // One frame of the game with these pointer events.
    void Frame(std::vector<eng::InputEvent> events = {}) {
        eng::Input& input = eng::Input::Instance();
        for (auto& e : events) input.Push(e);
        input.BeginFrame(++frame);
        Frames(1);
        eng::PointerRouter::Route(input, kDt);
    }
    eng::Rect RoomOf(int x, int y) const {
        eng::Rect r;
        EXPECT_TRUE(view->RoomRect(x, y, r)) << x << "," << y;
        return r;
    }
    eng::Vec2 Centre(int x, int y) const {
        const eng::Rect r = RoomOf(x, y);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A monster of the group on a cell, as a flipped monster card places it, with the flip the floor sees.
    void Place(const std::string& group, int x, int y) {
        Battle()->BeforeTileFlipped(cq::EventArgs3Int(0, x, y));
        const cq::EventArgs1Str args(group);
        ASSERT_TRUE(cq::GameAction::Instance().RunAction("EnterBattle", &args, nullptr)) << group;
        Bus()->Call(cq::EventNames::TileFlipped, cq::EventArgs3Int(0, x, y));
    }
    void Shot(const std::string& name) {
        std::string error;
        eng::SdlBackendOptions options;
        options.headless = true;
        auto backend = eng::SdlBackend::Open(options, error);
        ASSERT_TRUE(backend) << error;
        eng::Canvas& canvas = backend->BeginFrame();
        canvas.Clear(eng::Color::Rgb(0x14110F));
        eng::Engine::Draw(canvas);
        backend->EndFrame();
        const std::filesystem::path keep = std::filesystem::path(CQ_BINARY_DIR) / "test-output" / (name + ".png");
        std::filesystem::create_directories(keep.parent_path());
        ASSERT_TRUE(backend->SavePng(keep.string(), error)) << error;
        EXPECT_TRUE(cqtest::MatchesReference(keep, cqtest::SourceDir() / "tests/game/tiles/reference" / (name + ".png")));
    }

    cq::FloorView* view = nullptr;
    int frame = 0;
    int ex = 0, ey = 0;  // the entrance
};

TEST_F(Floor, TheStarterFloorAtItsStart) {
    Frames(10);  // the first doors have swung open
    Shot("starter-floor");
}

TEST_F(Floor, TheStarterFloorWithAFightLootAndNotices) {
    Place("mg_w1", ex + 1, ey);
    eng::RecordingCanvas seen({540, 960});  // drawn while its door is still shut: the open room must not keep it
    seen.BeginFrame();
    eng::Engine::Draw(seen);
    Loot()->AddLoot(ex - 1, ey, Id<cq::InventoryItemInfo>("it_bread"), 2);
    Loot()->AddLoot(ex - 1, ey, Id<cq::InventoryItemInfo>("it_torch"), 1);
    Bus()->Call(cq::EventNames::TileNumberText, cq::EventArgs4Int(3, 12, ex, ey));
    Frames(20);  // doors open, the smoke is gone, loot settles, the notice is on its way up
    Shot("starter-floor-busy");
}

TEST_F(Floor, TapsAndLongPressesOnRoomsGoThroughTheSeam) {
    cq::CommandSeam seam;
    view->SetIssuer([&](const cq::cmd::Command& c) { return seam.Issue(c); });
    int downX = -1, downY = -1;
    for (int y = 0; y < Map()->Grid().Rows() && downX < 0; ++y)
        for (int x = 0; x < 8; ++x)
            if (const cq::Tile* t = Map()->Grid().Get(x, y); t && !t->Flipped() && downX < 0) downX = x, downY = y;
    ASSERT_GE(downX, 0);
    const int ox = ex + 1, oy = ey;  // face up beside the entrance
    ASSERT_TRUE(Map()->CheckExplorable(ox, oy));
    log.Listen(cq::EventNames::ClickCard);
    log.Listen(cq::EventNames::TileDetail);
    log.Listen(cq::EventNames::CloseTileDetail);
    const std::string open = std::to_string(ox) + "," + std::to_string(oy);
    const std::string down = std::to_string(downX) + "," + std::to_string(downY);

    const eng::Rect r = RoomOf(ox, oy);
    const struct {
        const char* what;
        eng::Vec2 at;
        int held;  // frames of 1/32 s between press and release
        std::vector<std::string> heard;
    } cases[] = {
        {"between rooms", {r.Right() + r.w * 0.01f, r.y + r.h / 2}, 1, {}},
        {"a face-down room: the seam refuses", Centre(downX, downY), 1, {"CloseTileDetail(" + down + ")"}},
        {"held past a tap, short of the detail", Centre(ox, oy), 13, {"CloseTileDetail(" + open + ")"}},
        {"held for the detail", Centre(ox, oy), 20, {"TileDetail(" + open + ",-1)", "CloseTileDetail(" + open + ")"}},
        {"a tap", Centre(ox, oy), 2, {"ClickCard(" + open + ",0)", "CloseTileDetail(" + open + ")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        Frame({eng::InputEvent::Down(0, c.at)});
        for (int i = 1; i < c.held; ++i) Frame();
        Frame({eng::InputEvent::Up(0, c.at)});
        EXPECT_EQ(log.lines, c.heard);
        for (int i = 0; i < 40 && seam.IsBusy(); ++i) Frame();
    }
}

// The text drawn inside a room's rectangle.
std::string TextIn(const eng::RecordingCanvas& canvas, const eng::Rect& room) {
    std::string out;
    for (const eng::DrawOp& op : canvas.Ops())
        if (op.kind == eng::DrawOp::Kind::Text && room.Contains({op.rect.x + op.rect.w / 2, op.rect.y + op.rect.h / 2}))
            out += op.run.text;
    return out;
}

TEST_F(Floor, NumberAndItemNoticesFloatFromTheirRoomAndEndTheDispatch) {
    const int bread = Id<cq::InventoryItemInfo>("it_bread");
    cqtest::EventLog after;
    after.Listen(cq::EventNames::TileNumberText, 300);
    after.Listen(cq::EventNames::TileInventory, 300);
    const struct {
        const char* what;
        std::string_view event;
        std::shared_ptr<cq::EventArgs> args;
        std::vector<std::string> floats;  // the notices' texts, in order
        bool passesOn;
    } cases[] = {
        {"no change still shows", cq::EventNames::TileNumberText, std::make_shared<cq::EventArgs4Int>(3, 0, ex, ey), {"+0"}, false},
        {"a loss", cq::EventNames::TileNumberText, std::make_shared<cq::EventArgs4Int>(0, -4, ex, ey), {"-4"}, false},
        {"from a buff, with its line", cq::EventNames::TileNumberText,
         std::make_shared<cq::EventArgs1Str4Int>("(Bleeding)", 0, -2, ex, ey), {"-2", "(Bleeding)"}, false},
        {"an item used from the pack shows on its slot", cq::EventNames::TileNumberText,
         std::make_shared<cq::EventArgs4Int>(0, 5, -1, 2), {}, true},
        {"items gained", cq::EventNames::TileInventory, std::make_shared<cq::EventArgs4Int>(bread, 2, ex, ey), {"+2"}, false},
        {"none gained", cq::EventNames::TileInventory, std::make_shared<cq::EventArgs4Int>(bread, 0, ex, ey), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        after.lines.clear();
        Bus()->Call(c.event, *c.args);
        EXPECT_EQ(after.lines.empty(), !c.passesOn);
        const cq::TileRenderer* room = view->Room(ex, ey);
        std::vector<std::string> floats;
        if (room)
            for (const auto& n : room->Notices()) {
                floats.push_back(eng::RichText::Parse(n.text, eng::Color::White()).front().text);
                if (!n.extra.empty()) floats.push_back(n.extra);
            }
        EXPECT_EQ(floats, c.floats);
        Frames(60);  // the notices have risen and gone
    }
}

TEST_F(Floor, AMonsterBlocksTheRoomsBesideItUntilItDiesUnlessAnotherStandsBeside) {
    // Two monsters beside the entrance, towards the floor's inside (dx, dy): the first on (ex+dx, ey), the
    // second on (ex+2dx, ey+dy), so (ex+2dx, ey) is beside both.
    const int dx = Map()->Grid().Get(ex + 2, ey) ? 1 : -1, dy = Map()->Grid().Get(ex, ey + 1) ? 1 : -1;
    for (int i = 0; i <= 3; ++i)
        for (int j = -1; j <= 1; ++j)
            if (cq::Tile* t = Map()->Grid().Get(ex + i * dx, ey + j)) t->Flip();
    Place("mg_w1", ex + dx, ey);
    Place("mg_w1", ex + 2 * dx, ey + dy);
    auto blocked = [&](int x, int y) { return view->Room(x, y) && view->Room(x, y)->EnemyBlock(); };
    ASSERT_TRUE(Map()->CheckExplorable(ex + 2 * dx, ey));
    EXPECT_TRUE(blocked(ex + 2 * dx, ey));
    EXPECT_FALSE(blocked(ex + dx, ey));  // a monster's own room is never blocked

    ASSERT_TRUE(Battle()->AttackInCell(1000, ex + dx, ey));
    Frames(2);
    EXPECT_TRUE(blocked(ex + 2 * dx, ey)) << "still beside the second monster";
    const bool besideFirstOnly = Map()->CheckExplorable(ex + dx, ey - dy);
    if (besideFirstOnly) {
        EXPECT_FALSE(blocked(ex + dx, ey - dy));
    }
    EXPECT_FALSE(blocked(ex + dx, ey));
}

TEST_F(Floor, EachKindOfLootHasItsModelAndPickingOneKindUpTakesOnlyItsModel) {
    const int bread = Id<cq::InventoryItemInfo>("it_bread"), torch = Id<cq::InventoryItemInfo>("it_torch");
    const int x = ex, y = ey;
    Loot()->AddLoot(x, y, bread, 2);
    Loot()->AddLoot(x, y, torch, 1);
    Loot()->AddLoot(x, y, bread, 1);  // the same kind again: its model pops up, no new one
    auto models = [&] {
        std::vector<int> items;
        for (const auto& l : view->Room(x, y)->Loots()) {
            EXPECT_TRUE(l.loot->Texture()) << l.itemid;
            items.push_back(l.itemid);
        }
        return items;
    };
    ASSERT_TRUE(view->Room(x, y));
    EXPECT_EQ(models(), (std::vector<int>{bread, torch}));
    // Picking up walks from the newest kind: the torch fits and goes; the bread stays.
    Bus()->Call(cq::EventNames::RemoveLoot, cq::EventArgs3Int(torch, x, y));
    EXPECT_EQ(models(), (std::vector<int>{bread}));
    EXPECT_TRUE(view->Room(x, y)->ButtonEnabled());
    Bus()->Call(cq::EventNames::RemoveLoot, cq::EventArgs3Int(bread, x, y));
    EXPECT_TRUE(models().empty());
}

TEST_F(Floor, AMonsterShowsItsHealthAndAttackUntilItDies) {
    const int mx = ex + 1, my = ey;
    Place("mg_w1", mx, my);
    Frames(10);  // the door opens on it
    const eng::Rect room = RoomOf(mx, my);
    eng::RecordingCanvas canvas({540, 960});
    auto drawn = [&] {
        canvas.BeginFrame();
        eng::Engine::Draw(canvas);
        return TextIn(canvas, room);
    };
    EXPECT_FALSE(drawn().empty());
    Bus()->Call(cq::EventNames::EnemyHPChanged, cq::EventArgs4Int(mx, my, 77, -3));
    Bus()->Call(cq::EventNames::EnemyAtkChanged, cq::EventArgs3Int(mx, my, 55));
    const std::string fighting = drawn();
    EXPECT_NE(fighting.find("77"), std::string::npos);
    EXPECT_NE(fighting.find("55"), std::string::npos);
    EXPECT_NE(fighting.find("-3"), std::string::npos) << "the blow floats up";
    ASSERT_TRUE(Battle()->AttackInCell(1000, mx, my));
    Frames(60);
    EXPECT_EQ(drawn().find("55"), std::string::npos);
}

TEST_F(Floor, NothingIsDrawnOverTheBars) {
    eng::RecordingCanvas canvas({540, 960});
    canvas.BeginFrame();
    eng::Engine::Draw(canvas);
    ASSERT_FALSE(canvas.Ops().empty());
    for (const eng::DrawOp& op : canvas.Ops()) {
        EXPECT_GE(op.rect.y, 132.0f);
        EXPECT_LE(op.rect.Bottom(), 768.0f);
    }
}

}  // namespace
