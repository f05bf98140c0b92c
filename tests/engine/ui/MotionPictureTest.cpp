// Turned images and a reward burst in flight, drawn by the headless software renderer and compared with
// a committed picture: the turn must be about each image's centre, and the burst must spread, fall and
// fade as authored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ImageCompare.h"
#include "support/TempDir.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/UiFields.h"

namespace {

using namespace eng;

// A 16x16 picture whose corners differ, so a turn shows which way it went.
TexturePtr Arrow() {
    // Four bytes a pixel, in the order red, green, blue, alpha.
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &px[(y * 16 + x) * 4];
            // A bright block in columns 5 to 10 of the top six rows, with five columns free on
            // either side, marks which way is up.
            bool head = y < 6 && x >= 5 && x <= 10;
            // Elsewhere red climbs from 60 to 210 across and blue from 120 to 240 down, both
            // within a byte, so no value wraps and the four corners differ.
            p[0] = head ? 255 : static_cast<std::uint8_t>(60 + x * 10);
            p[1] = head ? 210 : 90;
            p[2] = head ? 60 : static_cast<std::uint8_t>(120 + y * 8);
            p[3] = 255;
        }
    return Texture::FromPixels(16, 16, std::move(px));
}

// Still and Turned share one sprite and size, so the picture shows the turn beside its untouched
// counterpart. Plain turns the other way while its colour changes, and it is wider than tall, so a
// turn about the wrong point would show.
const char* kScene = R"({"name": "Root", "children": [
  {"name": "Back", "components": [{"type": "Image", "color": "#1b1e2b"}]},
  {"name": "Still", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
     "offsetMin": [40, 60], "offsetMax": [140, 160]}, {"type": "Image", "sprite": "arrow"}]},
  {"name": "Turned", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
     "offsetMin": [200, 60], "offsetMax": [300, 160]}, {"type": "Image", "sprite": "arrow"}, {"type": "Animator",
     "initial": "spin", "states": {"spin": {"duration": 1, "tracks": [{"property": "rotation", "from": 0, "to": 90}]}}}]},
  {"name": "Plain", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
     "offsetMin": [360, 80], "offsetMax": [500, 140]}, {"type": "Image", "color": "#e0604a"}, {"type": "Animator",
     "initial": "tilt", "states": {"tilt": {"duration": 1, "tracks": [{"property": "rotation", "to": -30},
       {"property": "color", "to": "#60c080"}]}}}]},
  {"name": "Coins", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
     "offsetMin": [-10, 100], "offsetMax": [10, 120]}, {"type": "ParticleBurst", "count": 24,
     "colors": ["#ffd34d", "#fff3b0", "#ff9f1c"], "size": 14, "direction": -90, "spread": 140,
     "speed": [200, 420], "gravity": 700, "lifetime": [0.9, 1.2], "fade": "easeIn", "endScale": 0.4}]},
  {"name": "Stars", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
     "offsetMin": [-10, 300], "offsetMax": [10, 320]}, {"type": "ParticleBurst", "count": 8, "shape": "glyph",
     "glyph": "\u2b50", "size": 40, "direction": -90, "spread": 90, "speed": [150, 260], "gravity": 300,
     "lifetime": 1, "fade": "none", "endScale": 0.5}]}
]})";

TEST(MotionPicture, TurnedImagesAndABurstInFlightMatchTheReference) {
    std::string error;
    SdlBackendOptions options;
    options.headless = true;
    auto backend = SdlBackend::Open(options, error);
    ASSERT_TRUE(backend) << error;
    // Text pixels depend on the font, so the face must come from the build folder and not from
    // whatever the machine has installed.
    ASSERT_NE(backend->Fonts().TextFace().path.find(CQ_BINARY_DIR), std::string::npos);

    // Order matters from here on: the component types must be known before the scene is parsed,
    // and the sprite source and active scene must be in place before it is instantiated.
    RegisterUiComponents();
    auto arrow = Arrow();
    Sprites::SetSource([&](const std::string& name) { return name == "arrow" ? arrow : nullptr; });
    SceneManager::SetActiveScene(SceneManager::CreateScene("motion"));
    std::vector<std::string> errors;
    auto scene = Template::Parse(kScene, "motion.json", errors);
    ASSERT_TRUE(scene) << errors.front();
    scene->Instantiate();
    // Bursts draw from this stream, so it is seeded just before they are thrown. Coins takes its
    // numbers first and Stars goes on from there: swapping the two, or drawing another cosmetic
    // number in between, changes the picture.
    CosmeticRandom::Seed(11);
    for (const char* name : {"Coins", "Stars"}) GameObject::Find(std::string("Root/") + name)->GetComponent<ParticleBurst>()->Emit();
    // Fifteen steps of 1/30 make 0.5 s, half of the one-second turns. The shortest particle life
    // is 0.9 s, so both bursts are still complete.
    for (int i = 0; i < 15; ++i) Engine::Step(1.0f / 30);  // half way through both turns

    Engine::Draw(backend->BeginFrame());
    backend->EndFrame();
    // Kept in the build folder, so a failing picture can be looked at beside its diff.
    std::filesystem::path shot = std::filesystem::path(CQ_BINARY_DIR) / "test-output" / "motion.png";
    // Saving needs the folder to exist, and a fresh build may not have it yet.
    std::filesystem::create_directories(shot.parent_path());
    ASSERT_TRUE(backend->SavePng(shot.string(), error)) << error;
    EXPECT_TRUE(cqtest::MatchesReference(shot, cqtest::SourceDir() / "tests/engine/ui/reference/motion.png"));

    // The source refers to the local arrow, so the engine is shut down and the source cleared
    // before that local goes out of scope.
    Engine::Shutdown();
    Sprites::SetSource(nullptr);
}

}  // namespace
