/*
 * Checks the data side of game audio: how a volume curve is read, and how wrong settings in a
 * scene file are reported. The curve is built directly from its keys, while the settings go from
 * JSON through the object builder, which finds the audio components only after they are
 * registered.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene/ObjectBuilder.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/VolumeCurve.h"

namespace {

TEST(VolumeCurve, IsReadBetweenItsKeysAndHeldOutsideThem) {
    const cq::VolumeCurve curve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.5f, 1.0f}});
    // Between keys the value is linear: 0.25 lies halfway from 0 to 0.5 and gives 0.4, and 1.0
    // lies halfway from 0.5 to 1.5 and gives 0.9. Times -1 and 9 take the nearest end.
    const struct {
        float t, v;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.4f}, {0.5f, 0.8f}, {1.0f, 0.9f}, {1.5f, 1.0f}, {9, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.v, 1e-6) << c.t;
    EXPECT_EQ(curve.Length(), 1.5f);
}

// Authored audio fields that cannot be played are faults naming the file, the object and the field.
TEST(AudioFields, BadChannelsAndCurvesNameTheirField) {
    cq::RegisterAudioComponents();
    // Each entry has one fault. Channels and keys are counted from 0, so a volume of 3 in the
    // second channel is reported at _sfx[1].
    const struct {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({"type": "SfxManager", "_sfx": 2})", "_sfx: must be an array of channels"},
        {R"({"type": "SfxManager", "_sfx": [{"volume": 1}, {"volume": 3}]})", "_sfx[1]: volume must be a number from 0 to 1"},
        {R"({"type": "SfxManager", "_sfx": [{"loud": true}]})", "_sfx[0]: unknown channel setting 'loud'"},
        {R"({"type": "BackgroundMusic", "audioSource": [1]})", "audioSource: must be an object"},
        {R"({"type": "BackgroundMusic", "fadeinTime": []})", "fadeinTime: must be a non-empty array"},
        {R"({"type": "BackgroundMusic", "fadeoutTime": [[0, 1], [0.5]]})", "fadeoutTime: key 1 is not a [time, value] pair"},
        {R"({"type": "BackgroundMusic", "fadeoutTime": [[1, 1], [0.5, 0]]})", "fadeoutTime: key 1 has a time that is negative or earlier"},
    };
    for (const auto& c : cases) {
        nlohmann::json object = {{"name", "Audio"}, {"components", {nlohmann::json::parse(c.component)}}};
        std::vector<std::string> errors;
        eng::ObjectBuilder::Build(object, "scenes/game.json", errors);
        // Exactly one error: the correct channel or key beside the wrong one must not be reported
        // too.
        ASSERT_EQ(errors.size(), 1u) << c.component;
        EXPECT_NE(errors[0].find("scenes/game.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("Audio"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

}  // namespace
