// The floor on screen over a real run: the starter floor at its start as a picture, and taps and long
// presses on rooms reaching the run through the command seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../dungeon/RunFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/command/CommandSeam.h"
#include "game/tiles/FloorView.h"
#include "support/ImageCompare.h"

namespace {

using cqtest::kDt;

class Floor : public dungeontest::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        if (HasFatalFailure()) return;
        eng::RectTransform::SetScreenSize({540, 960});
        eng::Random::Seed(1);  // the same floor in every process, whatever ran before
        StartRun(0, 0, 0);
        ASSERT_FALSE(HasFailure());
        view = eng::GameObject::Create("Floor")->AddComponent<cq::FloorView>();
        std::ifstream in(cqtest::ContentDir() / "tiles/galleries_textures.json");
        std::stringstream text;
        text << in.rdbuf();
        cq::FloorView::Palette palette;
        std::string fault;
        ASSERT_TRUE(cq::FloorView::ReadPalette(text.str(), palette, fault)) << fault;
        view->SetPalette(std::move(palette));
        std::ifstream icons(cqtest::ContentDir() / "authoring/icons.json");
        std::stringstream iconText;
        iconText << icons.rdbuf();
        cq::FloorView::Models models, items;
        ASSERT_TRUE(cq::FloorView::ReadEmoji(iconText.str(), "events", models, fault)) << fault;
        ASSERT_TRUE(cq::FloorView::ReadEmoji(iconText.str(), "ui_items", items, fault)) << fault;
        view->SetModels(std::move(models));
        view->SetItemIcons(std::move(items));
    }
    void TearDown() override {
        eng::PointerRouter::SetWorldHandler(nullptr);
        eng::PointerRouter::Reset();
        RunWorld::TearDown();
    }

    // One frame of the game with these pointer events.
    void Frame(std::vector<eng::InputEvent> events = {}) {
        eng::Input& input = eng::Input::Instance();
        for (auto& e : events) input.Push(e);
        input.BeginFrame(++frame);
        Frames(1);
        eng::PointerRouter::Route(input, kDt);
    }
    eng::Vec2 Centre(int x, int y) const {
        const eng::Rect r = view->Camera({540, 960}).RoomRect(x, y);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    cq::FloorView* view = nullptr;
    int frame = 0;
};

TEST_F(Floor, TheStarterFloorAtItsStart) {
    std::string error;
    eng::SdlBackendOptions options;
    options.headless = true;
    auto backend = eng::SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    eng::Canvas& canvas = backend->BeginFrame();
    canvas.Clear(eng::Color::Rgb(0x14110F));
    eng::Engine::Draw(canvas);
    backend->EndFrame();
    const std::filesystem::path keep = std::filesystem::path(CQ_BINARY_DIR) / "test-output" / "starter-floor.png";
    std::filesystem::create_directories(keep.parent_path());
    ASSERT_TRUE(backend->SavePng(keep.string(), error)) << error;
    EXPECT_TRUE(cqtest::MatchesReference(keep, cqtest::SourceDir() / "tests/game/tiles/reference/starter-floor.png"));
}

TEST_F(Floor, NothingIsDrawnOverTheBars) {
    eng::RecordingCanvas canvas({540, 960});
    canvas.BeginFrame();
    eng::Engine::Draw(canvas);
    ASSERT_FALSE(canvas.Ops().empty());
    for (const eng::DrawOp& op : canvas.Ops()) {
        EXPECT_GE(op.rect.y, 140.0f);
        EXPECT_LE(op.rect.Bottom(), 960.0f - 200.0f);
    }
}

TEST_F(Floor, TapsAndLongPressesOnRoomsGoThroughTheSeam) {
    cq::CommandSeam seam;
    view->SetIssuer([&](const cq::cmd::Command& c) { return seam.Issue(c); });
    eng::PointerRouter::SetWorldHandler(view);
    const cq::MapManager* map = Map();
    // A face-up room beside the entrance, and a face-down one.
    int openX = -1, openY = -1, downX = -1, downY = -1;
    for (int y = 0; y < map->Grid().Rows(); ++y)
        for (int x = 0; x < 8; ++x) {
            const cq::Tile* t = map->Grid().Get(x, y);
            if (!t) continue;
            if (t->Flipped() && !t->Explored() && openX < 0) openX = x, openY = y;
            if (!t->Flipped() && downX < 0) downX = x, downY = y;
        }
    ASSERT_GE(openX, 0);
    ASSERT_GE(downX, 0);
    log.Listen(cq::EventNames::ClickCard);
    log.Listen(cq::EventNames::TileDetail);
    log.Listen(cq::EventNames::CloseTileDetail);

    const eng::Rect open = view->Camera({540, 960}).RoomRect(openX, openY);
    const eng::Vec2 between{open.Right() + open.w * 0.01f, open.y + open.h / 2};
    Frame({eng::InputEvent::Down(0, between)});
    Frame({eng::InputEvent::Up(0, between)});
    const eng::Vec2 down = Centre(downX, downY);
    Frame({eng::InputEvent::Down(0, down)});
    Frame({eng::InputEvent::Up(0, down)});
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    const eng::Vec2 at = Centre(openX, openY);
    Frame({eng::InputEvent::Down(0, at)});
    for (int i = 0; i < 20; ++i) Frame();  // past the long press
    Frame({eng::InputEvent::Up(0, at)});
    const std::string cell = std::to_string(openX) + "," + std::to_string(openY);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"TileDetail(" + cell + ",-1)", "CloseTileDetail(" + cell + ")"}));

    log.lines.clear();
    Frame({eng::InputEvent::Down(0, at)});
    Frame({eng::InputEvent::Up(0, at)});
    ASSERT_EQ(log.Of(cq::EventNames::ClickCard).size(), 1u);
    EXPECT_EQ(log.Of(cq::EventNames::ClickCard)[0].rfind("ClickCard(" + cell + ",", 0), 0u);
}

}  // namespace

namespace {

// The text drawn inside a room's rectangle.
std::string TextIn(const eng::RecordingCanvas& canvas, const eng::Rect& room) {
    std::string out;
    for (const eng::DrawOp& op : canvas.Ops())
        if (op.kind == eng::DrawOp::Kind::Text && room.Contains({op.rect.x + 1, op.rect.y + 1})) out += op.run.text;
    return out;
}

// Whether the room glows as one that can be entered now.
bool Glows(const eng::RecordingCanvas& canvas, const eng::Rect& room) {
    for (const eng::DrawOp& op : canvas.Ops())
        if (op.kind == eng::DrawOp::Kind::FillRect && op.color == eng::Color{0xF2, 0xA9, 0x3B, 150} &&
            room.Contains({op.rect.x + 0.5f, op.rect.y + 0.5f}))
            return true;
    return false;
}

TEST_F(Floor, AMonsterShowsItsHealthAndAttackUntilItDiesAndItsLootLiesInTheRoom) {
    // A face-up room of the start, and a face-down one, where no badge shows.
    int openX = -1, openY = -1, downX = -1, downY = -1;
    const cq::MapManager* map = Map();
    for (int y = 0; y < map->Grid().Rows(); ++y)
        for (int x = 0; x < 8; ++x) {
            const cq::Tile* t = map->Grid().Get(x, y);
            if (!t) continue;
            if (t->Flipped() && !t->Explored() && openX < 0) openX = x, openY = y;
            if (!t->Flipped() && downX < 0) downX = x, downY = y;
        }
    ASSERT_GE(openX, 0);
    ASSERT_GE(downX, 0);
    const eng::Rect open = view->Camera({540, 960}).RoomRect(openX, openY);
    const eng::Rect down = view->Camera({540, 960}).RoomRect(downX, downY);
    eng::RecordingCanvas canvas({540, 960});
    auto draw = [&] {
        canvas.BeginFrame();
        eng::Engine::Draw(canvas);
    };
    Bus()->Call(cq::EventNames::BeginBattle, cq::EventArgs4Int(openX, openY, 12, 3));
    Bus()->Call(cq::EventNames::BeginBattle, cq::EventArgs4Int(downX, downY, 40, 9));
    draw();
    EXPECT_NE(TextIn(canvas, open).find("12"), std::string::npos);
    EXPECT_NE(TextIn(canvas, open).find("3"), std::string::npos);
    EXPECT_EQ(TextIn(canvas, down).find("40"), std::string::npos);

    Bus()->Call(cq::EventNames::EnemyHPChanged, cq::EventArgs4Int(openX, openY, 7, -5));
    Bus()->Call(cq::EventNames::EnemyAtkChanged, cq::EventArgs3Int(openX, openY, 5));
    draw();
    EXPECT_NE(TextIn(canvas, open).find("7"), std::string::npos);
    EXPECT_EQ(TextIn(canvas, open).find("12"), std::string::npos);
    EXPECT_NE(TextIn(canvas, open).find("5"), std::string::npos);

    Bus()->Call(cq::EventNames::LeftBattle, cq::EventArgs3Int(openX, openY, 1));
    draw();
    EXPECT_EQ(TextIn(canvas, open).find("7"), std::string::npos);


    // What it leaves lies in the room as small icons; a closed door hides them.
    Loot()->AddLoot(openX, openY, Id<cq::InventoryItemInfo>("it_bread"), 2);
    Loot()->AddLoot(downX, downY, Id<cq::InventoryItemInfo>("it_bread"), 1);
    draw();
    EXPECT_NE(TextIn(canvas, open).find("\xF0\x9F\x8D\x9E"), std::string::npos);  // bread
    EXPECT_EQ(TextIn(canvas, down).find("\xF0\x9F\x8D\x9E"), std::string::npos);
}

TEST_F(Floor, RoomsBesideAMonsterCannotBeEnteredAndStopGlowing) {
    // The entrance's face-up neighbours; a monster two steps from the entrance guards some of them.
    const cq::MapManager* map = Map();
    const int ex = map->CurrentTileX(), ey = map->CurrentTileY();
    const int mx = ex - 1, my = ey - 1;  // diagonal to the entrance: beside (ex-1, ey) and (ex, ey-1)
    const eng::Rect guarded = view->Camera({540, 960}).RoomRect(ex - 1, ey);
    const eng::Rect free = view->Camera({540, 960}).RoomRect(ex + 1, ey);
    ASSERT_TRUE(map->CheckExplorable(ex - 1, ey));
    ASSERT_TRUE(map->CheckExplorable(ex + 1, ey));
    eng::RecordingCanvas canvas({540, 960});
    auto draw = [&] {
        canvas.BeginFrame();
        eng::Engine::Draw(canvas);
    };
    Bus()->Call(cq::EventNames::BeginBattle, cq::EventArgs4Int(mx, my, 5, 2));
    draw();
    EXPECT_FALSE(Glows(canvas, guarded));
    EXPECT_TRUE(Glows(canvas, free));
    Bus()->Call(cq::EventNames::LeftBattle, cq::EventArgs3Int(mx, my, 1));
    draw();
    EXPECT_TRUE(Glows(canvas, guarded));
}

}  // namespace
