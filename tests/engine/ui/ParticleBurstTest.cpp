/*
 * Checks particle bursts by stepping the engine by hand and reading back what they draw on a
 * recording canvas. Make builds one object from JSON fields, a test throws its burst with Emit or
 * by enabling the object, and Drawn returns the ops of one frame. Times are chosen so that
 * positions, sizes and opacities can be worked out on paper. The random streams, the
 * reduced-motion setting and the sprite source are shared by the whole process, so a test sets
 * them just before use and puts back the last two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSettings.h"

namespace {

using namespace eng;

class ParticleBurstTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        // Objects are instantiated into the active scene, so there must be one before Make is
        // called.
        SceneManager::SetActiveScene(SceneManager::CreateScene("test"));
    }
    void TearDown() override { Engine::Shutdown(); }

    // The fields are spliced in after the type. A parse fault is reported with its text, and a
    // template that could not be made gives null, so the caller can check the result before using
    // it.
    ParticleBurst* Make(const std::string& fields) {
        std::vector<std::string> errors;
        _template = Template::Parse(R"({"name": "Reward", "components": [{"type": "ParticleBurst", )" + fields + "}]}",
                                    "reward.json", errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        GameObject* o = _template ? _template->Instantiate() : nullptr;
        return o ? o->GetComponent<ParticleBurst>() : nullptr;
    }
    // Refers to the canvas's own list, so positions to be compared with a later frame are copied
    // out first.
    const std::vector<DrawOp>& Drawn() {
        _canvas.BeginFrame();
        Engine::Draw(_canvas);
        _canvas.EndFrame();
        return _canvas.Ops();
    }

    // Replaced by the next call to Make, so the fixture holds just the latest template.
    std::shared_ptr<const Template> _template;
    // The size puts the middle of the screen at (270, 480), which is where the bursts here start
    // from.
    RecordingCanvas _canvas{{540, 960}};
};

TEST_F(ParticleBurstTest, ParticlesFlyFadeShrinkAndAreGoneAtTheEndOfTheirLife) {
    auto* burst = Make(R"("count": 5, "colors": ["#ff0000"], "size": 20, "direction": 0, "spread": 0,
        "speed": 100, "gravity": 40, "lifetime": 1, "fade": "linear", "endScale": 0.5)");
    ASSERT_TRUE(burst);
    burst->Emit();
    EXPECT_EQ(burst->Alive(), 5);
    Engine::Step(0.5f);
    const auto& ops = Drawn();
    ASSERT_EQ(ops.size(), 5u);
    // Half a life: 50 px to the right, 10 px down (the step's gravity has added 20 px/s), three
    // quarters of the size, half the opacity.
    const DrawOp& dot = ops[0];
    EXPECT_EQ(dot.kind, DrawOp::Kind::FillRoundedRect);
    EXPECT_NEAR(dot.rect.x + dot.rect.w / 2, 270 + 50, 1e-3f);
    // Gravity is added to the speed before the move: 40 * 0.5 = 20 px/s, then 20 * 0.5 = 10 px.
    // Moving first would give 0, so the result depends on this order and on the step's length.
    EXPECT_NEAR(dot.rect.y + dot.rect.h / 2, 480 + 10, 1e-3f);
    EXPECT_NEAR(dot.rect.w, 15, 1e-3f);
    EXPECT_EQ(dot.color.r, 255);
    // Half of 255 is 127.5, rounded up.
    EXPECT_EQ(dot.color.a, 128);

    // The age now equals the lifetime of 1 s exactly, and that already counts as the end.
    Engine::Step(0.5f);
    EXPECT_EQ(burst->Alive(), 0);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ParticleBurstTest, BurstsDrawFromTheCosmeticStreamOnly) {
    auto* burst = Make(R"("count": 40, "speed": [50, 300], "lifetime": [0.2, 0.9], "spin": [-90, 90])");
    // The first value after seed 7 is noted and the stream is wound back. If Emit took even one
    // number from it, the next value would differ.
    Random::Seed(7);
    float first = Random::Value();
    Random::Seed(7);
    burst->Emit();
    EXPECT_EQ(Random::Value(), first);

    // The same cosmetic seed throws the same burst.
    auto positions = [&] {
        std::vector<float> out;
        for (auto& op : Drawn()) out.push_back(op.rect.x);
        return out;
    };
    // Without this the earlier 40 particles would still be alive and be drawn along with the new
    // ones.
    burst->Clear();
    CosmeticRandom::Seed(3);
    burst->Emit();
    // Shorter than the least lifetime of 0.2 s, so all 40 particles are still there to compare.
    Engine::Step(0.1f);
    auto a = positions();
    burst->Clear();
    CosmeticRandom::Seed(3);
    burst->Emit();
    Engine::Step(0.1f);
    // Compared exactly, with no tolerance: the same seed and the same step must repeat the same
    // arithmetic.
    EXPECT_EQ(positions(), a);
    EXPECT_EQ(a.size(), 40u);
}

TEST_F(ParticleBurstTest, EmitOnEnableThrowsANewBurstEachTimeTheObjectComesBack) {
    // Emit is not called in this test: the burst has to come from the object being enabled, and it
    // is there after the first step.
    auto* burst = Make(R"("count": 6, "lifetime": 0.3, "emitOnEnable": true)");
    Engine::Step(1.0f / 30);
    EXPECT_EQ(burst->Alive(), 6);
    // Ten steps make a third of a second, just past the 0.3 s lifetime, so the six particles
    // counted later can only be new ones.
    for (int i = 0; i < 10; ++i) Engine::Step(1.0f / 30);
    EXPECT_EQ(burst->Alive(), 0);
    burst->Object()->SetActive(false);
    Engine::Step(1.0f / 30);
    burst->Object()->SetActive(true);
    Engine::Step(1.0f / 30);
    EXPECT_EQ(burst->Alive(), 6);
}

TEST_F(ParticleBurstTest, UnderReducedMotionABurstStandsStillAndFadesInATenthOfASecond) {
    auto* burst = Make(R"("count": 8, "speed": [100, 200], "gravity": 900, "lifetime": 1, "fade": "linear")");
    // The setting is on just while the burst is thrown. It still stands still afterwards, so the
    // choice is made at Emit and kept for that burst's whole life.
    UiSettings::SetReduceMotion(true);
    burst->Emit();
    UiSettings::SetReduceMotion(false);
    Engine::Step(0.02f);
    std::vector<Rect> before;
    for (auto& op : Drawn()) before.push_back(op.rect);
    ASSERT_EQ(before.size(), 8u);
    EXPECT_NE(before[0].x + before[0].w / 2, 270);  // spread about the centre
    // Now 0.07 s into a life of 0.1 s: with a linear fade about three tenths of the opacity is
    // left, well under half. The authored speed and gravity would have moved the particles by now.
    Engine::Step(0.05f);
    const auto& ops = Drawn();
    ASSERT_EQ(ops.size(), 8u);
    for (std::size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i].rect, before[i]);
    EXPECT_LT(ops[0].color.a, 255 / 2);
    // 0.11 s in all, past the tenth of a second, although the authored lifetime is 1 s.
    Engine::Step(0.04f);
    EXPECT_EQ(burst->Alive(), 0);
}

TEST_F(ParticleBurstTest, GlyphAndSpriteBurstsDrawTheirShape) {
    auto* glyph = Make(R"("count": 3, "shape": "glyph", "glyph": "\u2605", "fade": "none")");
    glyph->Emit();
    Engine::Step(0.1f);
    int texts = 0;
    // Adds 1 for each text op that carries the star and 0 for anything else.
    for (auto& op : Drawn()) texts += op.kind == DrawOp::Kind::Text && op.run.text == "\u2605";
    EXPECT_EQ(texts, 3);
    // Cleared away so that the ops counted below belong to the sprite burst alone.
    GameObject::Destroy(glyph->Object());
    Engine::Step(0.1f);

    auto coin = Texture::Filled(4, 4, 0xffcc00ff);
    Sprites::SetSource([&](const std::string& name) { return name == "coin" ? coin : nullptr; });
    // Equal ends fix the spin at 90 degrees a second, so half a second turns each sprite by 45.
    auto* sprites = Make(R"("count": 2, "shape": "sprite", "sprite": "coin", "spin": [90, 90])");
    sprites->Emit();
    Engine::Step(0.5f);
    const auto& ops = Drawn();
    // The source refers to the local coin. It is dropped before the assertions, since a failed
    // ASSERT leaves the test at once.
    Sprites::SetSource(nullptr);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, DrawOp::Kind::Sprite);
    EXPECT_EQ(ops[0].textureId, coin->Id());
    EXPECT_FLOAT_EQ(ops[0].rotation, 45);
}

TEST_F(ParticleBurstTest, FaultsNameTheirField) {
    struct Case {
        const char* fields;
        const char* fault;
    } cases[] = {
        {R"("shape": "star")", "field shape: expected dot, sprite or glyph"},
        {R"("shape": "sprite")", "field sprite: a sprite burst names its sprite"},
        {R"("shape": "glyph")", "field glyph: a glyph burst names its glyph"},
        {R"("count": 100000)", "field count: expected 0 to 500"},
        {R"("lifetime": [1, 0.5])", "field lifetime: the minimum is above the maximum"},
        {R"("lifetime": 0)", "field lifetime: expected seconds above 0"},
        {R"("speed": "fast")", "field speed: expected a number or [min, max]"},
        {R"("fade": "slowly")", "field fade: expected none, linear"},
        {R"("colors": ["#ffd34d", "#12"])", "field colors[1]: expected a colour"},
    };
    // Parsing alone must find these faults; nothing is instantiated. The text is matched as a part
    // of the first fault, so a row may give just the start of a longer message, as the fade row
    // does.
    for (auto& c : cases) {
        std::vector<std::string> errors;
        Template::Parse(R"({"name": "Reward", "components": [{"type": "ParticleBurst", )" + std::string(c.fields) + "}]}",
                        "reward.json", errors);
        ASSERT_FALSE(errors.empty()) << c.fields;
        EXPECT_NE(errors[0].find("reward.json: object Reward: component ParticleBurst: " + std::string(c.fault)),
                  std::string::npos)
            << errors[0];
    }
}

}  // namespace
