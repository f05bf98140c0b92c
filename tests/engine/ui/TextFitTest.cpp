// Text never overflows its box: it wraps, then shrinks down to the smallest size, then is cut with
// "…". Set with the build's real faces through the headless SDL canvas.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RichText.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Text.h"

namespace {

using eng::Text;

// Each test fits a Text into a box on a canvas opened without a window and checks the size and
// string that Fit returns. FitsIn lays the result out again on the same canvas, so a claimed fit
// is measured and not taken from Fit's word. The backend opens after the shared scene is set up
// and closes before that scene is torn down.
struct TextFit : cqtest::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        std::string error;
        eng::SdlBackendOptions options;
        options.headless = true;
        backend = eng::SdlBackend::Open(options, error);
        // A fatal failure here skips the test body, so no test reaches a null backend; TearDown
        // still runs, and resetting an empty pointer does nothing.
        ASSERT_TRUE(backend) << error;
    }
    void TearDown() override {
        backend.reset();
        UiFixture::TearDown();
    }
    bool FitsIn(const std::string& text, float size, const eng::Rect& box, bool wrap) {
        eng::TextStyle s;
        s.size = size;
        s.wrap = wrap;
        auto& l = backend->DrawingCanvas().LayoutText(text, s, box.w, box.h);
        // Lines fit when their em boxes do (the last line's leading may hang below).
        float line = l.lineCount ? l.size.y / static_cast<float>(l.lineCount) : 0;
        // The gap under the last line is taken off the height: two lines of 26 at size 20 measure
        // 52 but need only 46. Half a pixel is allowed each way for rounding.
        return l.size.y - (line - size) <= box.h + 0.5f && l.size.x <= box.w + 0.5f;
    }
    std::unique_ptr<eng::SdlBackend> backend;
};

// One character but three bytes in UTF-8, and the size arithmetic below counts bytes.
const std::string kEllipsis = "\xE2\x80\xA6";

// Every row starts at size 20. A cut row must also have shrunk, since cutting is expected only
// once the smallest size is reached.
TEST_F(TextFit, WrapsThenShrinksThenCuts) {
    struct Case {
        const char* name;
        std::string text;
        eng::Rect box;
        bool wrap;
        bool shrinks;
        bool cut;
    };
    const std::string longLatin = "The lantern flickers as the door creaks open onto a stair that winds down into the dark";
    // 火把熄灭了，黑暗中传来低语。你握紧了手中的剑。
    const std::string longChinese =
        "\xE7\x81\xAB\xE6\x8A\x8A\xE7\x86\x84\xE7\x81\xAD\xE4\xBA\x86\xEF\xBC\x8C\xE9\xBB\x91\xE6\x9A\x97\xE4\xB8\xAD"
        "\xE4\xBC\xA0\xE6\x9D\xA5\xE4\xBD\x8E\xE8\xAF\xAD\xE3\x80\x82\xE4\xBD\xA0\xE6\x8F\xA1\xE7\xB4\xA7\xE4\xBA\x86"
        "\xE6\x89\x8B\xE4\xB8\xAD\xE7\x9A\x84\xE5\x89\x91\xE3\x80\x82";
    const Case cases[] = {
        {"fits as it is", "Open", {0, 0, 200, 40}, true, false, false},
        {"wraps onto a second line", "Open the door now", {0, 0, 120, 70}, true, false, false},
        {"shrinks to fit one line", "Open the heavy door", {0, 0, 160, 30}, false, true, false},
        {"cut after shrinking", longLatin, {0, 0, 200, 40}, true, true, true},
        {"Chinese cut after shrinking", longChinese, {0, 0, 150, 40}, true, true, true},
        {"one line cut", longLatin, {0, 0, 200, 30}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text t;
        t.text = c.text;
        t.style.size = 20;
        t.style.wrap = c.wrap;
        // The scale of 1 keeps f.size in the same units as the box, so it can go to FitsIn
        // unchanged.
        const Text::Fitted& f = t.Fit(backend->DrawingCanvas(), c.box, 1);
        EXPECT_EQ(f.size < 20, c.shrinks) << f.size;
        EXPECT_GE(f.size, Text::kSmallestSize);
        EXPECT_TRUE(FitsIn(f.text, f.size, c.box, c.wrap)) << f.text;
        if (c.cut) {
            EXPECT_EQ(f.size, Text::kSmallestSize);
            // Guards the unsigned subtraction below, which would wrap round on a shorter string,
            // and demands that some text is left before the ellipsis.
            ASSERT_GT(f.text.size(), kEllipsis.size());
            std::string kept = f.text.substr(0, f.text.size() - kEllipsis.size());
            EXPECT_EQ(f.text.substr(kept.size()), kEllipsis);
            // rfind from position 0 can match only at the start, so this asks whether the kept
            // part is an untouched beginning of the original.
            EXPECT_EQ(c.text.rfind(kept, 0), 0u) << kept;
            // The longest cut that fits: one more character would not.
            std::string more = c.text.substr(0, kept.size() + 4);
            EXPECT_FALSE(FitsIn(more + kEllipsis, f.size, c.box, c.wrap)) << more;
        } else {
            EXPECT_EQ(f.text, c.text);
        }
    }
}

TEST_F(TextFit, CutsNeverBreakAColourTagAndFitCanBeTurnedOff) {
    Text t;
    t.text = "Gain <color=#e8c35a>twelve gold coins and a silver key</color> from the chest";
    t.style.size = 20;
    t.style.wrap = false;
    const Text::Fitted& f = t.Fit(backend->DrawingCanvas(), {0, 0, 200, 30}, 1);
    // Strip removes whole tags, so a '<' still there afterwards means a tag was cut in half.
    std::string plain = eng::RichText::Strip(f.text);
    EXPECT_EQ(plain.find('<'), std::string::npos) << f.text;
    EXPECT_EQ(eng::RichText::Strip(t.text).rfind(plain.substr(0, plain.size() - kEllipsis.size()), 0), 0u) << plain;

    t.fit = false;
    // The same narrow box as before, yet with fit off both the tagged text and the size come back
    // as set.
    const Text::Fitted& raw = t.Fit(backend->DrawingCanvas(), {0, 0, 200, 30}, 1);
    EXPECT_EQ(raw.text, t.text);
    EXPECT_EQ(raw.size, 20);
}

TEST_F(TextFit, SizesFollowTheCanvasScale) {
    Text t;
    t.text = "Open";
    t.style.size = 20;
    // 20 x 2 = 40; the box is roomy enough that shrinking can't hide the scaling.
    EXPECT_EQ(t.Fit(backend->DrawingCanvas(), {0, 0, 400, 80}, 2).size, 40);
}

}  // namespace
