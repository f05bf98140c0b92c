// The development display: only with the development features on, the frame rate and memory every
// second on the frame clock, and its button opening a panel by name.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/DevFeatures.h"
#include "game/systemui/SystemUiWorld.h"

namespace {

class DebugDisplay : public systemuitest::SystemUiWorld {
protected:
    void TearDown() override {
        cq::SetDevFeatures(false);
        SystemUiWorld::TearDown();
    }
    // The display as a fresh start with the switch at `on` makes it.
    eng::GameObject* Start(bool on) {
        cq::SetDevFeatures(on);
        const std::string scene = on ? "debug_on" : "debug_off";
        eng::SceneManager::AddSceneData(scene, systemuitest::BaseObjects({"Debug"}), scene);
        eng::SceneManager::LoadSceneAsync(scene, eng::LoadSceneMode::Additive);
        Frames(1);
        eng::Scene* s = eng::SceneManager::GetSceneByName(scene);
        return s ? s->FindRoot("Debug") : nullptr;
    }
};

TEST_F(DebugDisplay, ShowsOnlyWithTheDevelopmentFeatures) {
    eng::GameObject* off = Start(false);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->ActiveSelf());

    eng::GameObject* on = Start(true);
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->ActiveSelf());
    auto* info = on->FindChild("Info")->GetComponent<eng::Text>();
    Frames(33);
    // A second of frames at the fixed step: the frame rate is in, and so is the memory, read from the first
    // frame on and then every five seconds, the process's own in whole megabytes.
    const std::string head = "FPS: 32\r\nMEM: ";
    for (int seconds : {1, 6}) {
        const std::string shown = info->text;
        ASSERT_EQ(shown.rfind(head, 0), 0u) << seconds << " s: " << shown;
        EXPECT_GT(std::stoi(shown.substr(head.size())), 0) << seconds << " s: " << shown;
        Frames(5 * 32);
    }

    on->FindChild("Cheat")->GetComponent<eng::Button>()->Click();
    if (UI()->HasTemplate("cheat")) {
        ASSERT_FALSE(UI()->CurUIs().empty());
        EXPECT_EQ(UI()->CurUIs().back()->Name(), "cheat");
    } else {
        EXPECT_EQ(Logged("there is no panel named cheat"), 1) << "the manager was asked for it by name";
    }
}

}  // namespace
