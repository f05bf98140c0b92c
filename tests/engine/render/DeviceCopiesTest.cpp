#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DeviceCopies.h"

namespace {

using eng::DeviceCopies;
using eng::FontFace;
using eng::Texture;
using eng::TextRun;

TextRun MakeRun(FontFace face, int size, const std::string& text) {
    TextRun r;
    r.face = face;
    r.size = size;
    r.text = text;
    return r;
}

// Copies are made once per texture and per face, size and wording; a refused copy is not kept, so the
// next use asks again.
TEST(DeviceCopies, MakesACopyOnceAndAsksAgainAfterARefusal) {
    DeviceCopies<int, int> copies;
    int made = 0;
    auto make = [&]() -> std::optional<int> { return ++made; };
    auto picture = Texture::Filled(2, 2, 0xffffffffu);
    EXPECT_EQ(*copies.Picture(*picture, 1, make), 1);
    EXPECT_EQ(*copies.Picture(*picture, 2, make), 1);

    const TextRun runs[] = {MakeRun(FontFace::Text, 16, "Gold"), MakeRun(FontFace::Emoji, 16, "Gold"),
                            MakeRun(FontFace::Text, 18, "Gold"), MakeRun(FontFace::Text, 16, "Gold!")};
    std::vector<int> handles;
    for (const TextRun& r : runs) handles.push_back(*copies.Run(r, 1, make));
    EXPECT_EQ(handles, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(*copies.Run(runs[0], 2, make), 2);

    auto refuse = []() -> std::optional<int> { return std::nullopt; };
    auto other = Texture::Filled(2, 2, 0x000000ffu);
    EXPECT_EQ(copies.Picture(*other, 3, refuse), nullptr);
    EXPECT_EQ(copies.Run(MakeRun(FontFace::Text, 12, "x"), 3, refuse), nullptr);
    EXPECT_EQ(copies.PictureCount(), 1);
    EXPECT_EQ(copies.RunCount(), 4);
    EXPECT_EQ(*copies.Picture(*other, 3, make), 6);
}

TEST(DeviceCopies, SweepFreesWhatIsGoneOrUnusedTooLong) {
    DeviceCopies<int, int> copies;
    std::vector<int> freed;
    auto keep = [&](int handle) { return [handle]() -> std::optional<int> { return handle; }; };
    auto freeCopy = [&](int handle) { freed.push_back(handle); };

    auto shared = Texture::Filled(2, 2, 0xffffffffu);
    Texture held(2, 2, std::vector<std::uint8_t>(16, 0));  // not owned by a shared_ptr: kept by use alone
    copies.Picture(*shared, 10, keep(1));
    copies.Picture(held, 10, keep(2));
    copies.Run(MakeRun(FontFace::Text, 16, "old"), 10, keep(3));
    copies.Run(MakeRun(FontFace::Text, 16, "new"), 14, keep(4));

    // Within their frames everything stays, however often the books are swept.
    copies.Sweep(15, 5, 5, freeCopy, freeCopy);
    EXPECT_TRUE(freed.empty());

    // A texture that is gone is let go at once; the run unused for longer than its frames follows.
    shared.reset();
    copies.Sweep(16, 10, 5, freeCopy, freeCopy);
    EXPECT_EQ(freed, (std::vector<int>{1, 3}));
    EXPECT_EQ(copies.PictureCount(), 1);
    EXPECT_EQ(copies.RunCount(), 1);

    // Exactly at their limits copies stay; one frame later they go.
    freed.clear();
    copies.Sweep(19, 10, 5, freeCopy, freeCopy);
    EXPECT_TRUE(freed.empty());
    copies.Sweep(20, 10, 5, freeCopy, freeCopy);
    EXPECT_EQ(freed, std::vector<int>{4});

    freed.clear();
    copies.FreeAll(freeCopy, freeCopy);
    EXPECT_EQ(freed, std::vector<int>{2});
    EXPECT_EQ(copies.PictureCount() + copies.RunCount(), 0);
}

}  // namespace
