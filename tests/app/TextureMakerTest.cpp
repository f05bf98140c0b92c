// The build's room-texture maker as the build runs it: a tile set's colour file in, one tiling picture
// per wall and door colour out, each its colour within the set's noise, walls marked in their world's way.
#include <SDL.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ImageCodec.h"
#include "support/LocalProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

cqtest::CommandOutcome TextureMaker(const fs::path& tiles, const fs::path& out) {
    return cqtest::RunCommand((cqtest::BinaryDir() / "tools/textures/cq_textures").string() + " " + tiles.string() + " " +
                              out.string());
}

// The picture's pixels' value against the colour's (1: the colour itself), least and most.
struct Spread {
    float low = 10, high = 0;
    int side = 0;
};

Spread Read(const fs::path& file, int base) {
    std::string error;
    SDL_Surface* raw = eng::ImageCodec::Load(SDL_RWFromFile(file.string().c_str(), "rb"), error);
    EXPECT_NE(raw, nullptr) << file << ": " << error;
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    Spread spread;
    spread.side = s->w == s->h ? s->w : -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 c = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
            const float v = static_cast<float>((c >> 16) & 255) / static_cast<float>(base);
            spread.low = std::min(spread.low, v);
            spread.high = std::max(spread.high, v);
        }
    SDL_FreeSurface(s);
    return spread;
}

// A set without marks of its own is its colour within +-6 % and no flatter than a few per cent; a world's
// walls carry marks beyond the noise; floors are drawn flat, so they get no picture.
TEST(TextureMaker, MakesEachWallAndDoorItsColourWithinTheNoiseAndMarksTheWorldsWalls) {
    cqtest::TempDir dir;
    cqtest::WriteFile(dir / "tiles/plain_textures.json",
                      R"({"noise": 0.06, "textures": {"plain_wall_1": "#808080", "plain_door_1": "#800000", "plain_floor_1": "#404040"}})");
    cqtest::WriteFile(dir / "tiles/foundry_textures.json", R"({"noise": 0.06, "textures": {"foundry_wall_1": "#808080"}})");
    cqtest::WriteFile(dir / "tiles/plain_tiles.json", "{}");
    const auto made = TextureMaker(dir / "tiles", dir / "out");
    ASSERT_EQ(made.status, 0) << made.output;

    const Spread wall = Read(dir / "out/plain_textures/plain_wall_1.png", 128);
    EXPECT_EQ(wall.side, 64);
    EXPECT_GE(wall.low, 0.94f - 0.01f);
    EXPECT_LE(wall.high, 1.06f + 0.01f);
    EXPECT_GT(wall.high - wall.low, 0.04f) << "no noise";
    EXPECT_TRUE(fs::exists(dir / "out/plain_textures/plain_door_1.png"));
    EXPECT_FALSE(fs::exists(dir / "out/plain_textures/plain_floor_1.png"));

    const Spread iron = Read(dir / "out/foundry_textures/foundry_wall_1.png", 128);
    EXPECT_LT(iron.low, 0.8f) << "the foundry's plates have no seams";

    const auto again = TextureMaker(dir / "tiles", dir / "again");
    ASSERT_EQ(again.status, 0);
    EXPECT_EQ(cqtest::ReadFile(dir / "out/foundry_textures/foundry_wall_1.png"),
              cqtest::ReadFile(dir / "again/foundry_textures/foundry_wall_1.png"));
}

TEST(TextureMaker, BadColourFilesNameTheFileAndTheField) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {R"([1])", "field textures: missing or not an object of material to colour"},
        {R"({"noise": 2, "textures": {}})", "field noise: not a share between 0 and 0.5"},
        {R"({"textures": {"x_wall_1": "teal-ish"}})", "field textures.x_wall_1: not a colour"},
    };
    for (const auto& c : cases) {
        cqtest::TempDir dir;
        cqtest::WriteFile(dir / "tiles/x_textures.json", c.file);
        const auto r = TextureMaker(dir / "tiles", dir / "out");
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_NE(r.output.find((dir / "tiles/x_textures.json").string() + ": " + c.message), std::string::npos) << r.output;
    }
}

}  // namespace
