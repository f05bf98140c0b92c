// The build's icon maker as the build runs it: a list of keys in, one picture per key out.
#include <SDL.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ImageCodec.h"
#include "support/LocalProcess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The list comes first and the output folder second. The outcome holds the exit status and the
// output, where the tests look for fault messages.
cqtest::CommandOutcome IconMaker(const fs::path& list, const fs::path& out) {
    return cqtest::RunCommand((cqtest::BinaryDir() / "tools/icons/cq_icons").string() + " " + list.string() + " " + out.string());
}

// What the tests measure of a decoded picture. All zeros stands for one that could not be read.
struct Picture {
    int w = 0, h = 0;
    int dark = 0;  // opaque, near-black pixels: what the outline adds
};

// Decodes a picture with the engine's codec and counts its dark pixels. A file that does not load
// is a non-fatal failure and gives an all-zero Picture, so the caller's size checks fail as well
// instead of the test crashing.
Picture Read(const fs::path& file) {
    std::string error;
    SDL_Surface* raw = eng::ImageCodec::Load(SDL_RWFromFile(file.string().c_str(), "rb"), error);
    EXPECT_NE(raw, nullptr) << file << ": " << error;
    if (!raw) return {};
    // The conversion makes a new surface with a known layout, which the shifts below depend on.
    // The decoded one can therefore be freed at once, and the new one after the count.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    Picture p{s->w, s->h, 0};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond four
            // bytes a pixel.
            const Uint32 c = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
            // Bits 24 and up are alpha, then red, green and blue. 0xFF101010 counts, with alpha
            // 255 and channels of 16; 0xC8000000 does not, since its alpha is exactly 200.
            if ((c >> 24) > 200 && ((c >> 16) & 255) < 60 && ((c >> 8) & 255) < 60 && (c & 255) < 60) ++p.dark;
        }
    SDL_FreeSurface(s);
    return p;
}

// Each key becomes a 128x128 picture in its archive's folder (buff types in ui_buffs); a light emoji gets
// the dark outline, with or without the variation selector; the same list gives the same bytes.
TEST(IconMaker, DrawsEveryKeyOutlinesLightEmojiAndIsRepeatable) {
    cqtest::TempDir dir;
    cqtest::WriteFile(dir / "icons.json",
                      R"({"events": {"cloud": "☁️"}, "buff_types": {"Leech": "🩸"}})");
    cqtest::CommandOutcome r = IconMaker(dir / "icons.json", dir / "out");
    ASSERT_EQ(r.status, 0) << r.output;
    const Picture cloud = Read(dir / "out/events/cloud.png");
    EXPECT_EQ(cloud.w, 128);
    EXPECT_EQ(cloud.h, 128);
    EXPECT_GT(cloud.dark, 200) << "the light emoji has no outline";
    EXPECT_TRUE(fs::exists(dir / "out/ui_buffs/Leech.png"));
    // The lambda lets the second run happen while the result stays const. It uses EXPECT because a
    // failing ASSERT returns without a value, which would not compile here.
    const Picture plainCloud = [&] {
        cqtest::WriteFile(dir / "plain.json", R"({"events": {"sky": "☁"}})");
        EXPECT_EQ(IconMaker(dir / "plain.json", dir / "plain").status, 0);
        return Read(dir / "plain/events/sky.png");
    }();
    EXPECT_EQ(plainCloud.dark, cloud.dark) << "the variation selector changed the picture";

    // A separate folder keeps the first run's pictures, so the bytes compared come from two runs.
    ASSERT_EQ(IconMaker(dir / "icons.json", dir / "again").status, 0);
    for (const char* file : {"events/cloud.png", "ui_buffs/Leech.png"})
        EXPECT_EQ(cqtest::ReadFile(dir / "out" / file), cqtest::ReadFile(dir / "again" / file)) << file;
}

// Covers a wrong shape at each level of the list, then emoji that are too new. The phoenix is a
// bird and a fire joined into one sequence, so judging its characters one at a time would not be
// enough.
TEST(IconMaker, BadListsNameTheFileAndTheKey) {
    cqtest::TempDir dir;
    const struct {
        const char* list;
        const char* message;
    } cases[] = {
        {"[1, 2]", "not a JSON object of archive to key to emoji"},
        {R"({"events": "🪜"})", "\"events\" is not an object of key to emoji"},
        {R"({"events": {"c_a": 3}})", "events.c_a: cannot be drawn"},
        {R"({"ui_items": {"it_goose": "🪿"}})", "ui_items.it_goose: \"🪿\" is newer than Emoji 14.0"},
        {R"({"events": {"c_phoenix": "🐦‍🔥"}})", "events.c_phoenix: \"🐦‍🔥\" is newer than Emoji 14.0"},
    };
    for (const auto& c : cases) {
        cqtest::WriteFile(dir / "icons.json", c.list);
        cqtest::CommandOutcome r = IconMaker(dir / "icons.json", dir / "out");
        EXPECT_EQ(r.status, 1) << c.list;
        // The message must follow the list's path directly, which ties the fault to the file as
        // well as to the key.
        EXPECT_NE(r.output.find((dir / "icons.json").string() + ": " + c.message), std::string::npos) << r.output;
    }
}

}  // namespace
