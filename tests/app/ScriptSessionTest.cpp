// The scripted session against the real input queue, objects and preferences, one fixed frame at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptSession.h"
#include "engine/input/Input.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace {

using cqapp::Script;
using cqapp::ScriptSession;
using eng::InputEvent;
using Kind = InputEvent::Kind;

// One input event as a frame received it. The frame is Play's own counter, which starts at 1, and
// the position is in screen pixels, not in the script's canvas units.
struct Seen {
    int frame;
    Kind kind;
    eng::Vec2 at;
};

class ScriptSessionTest : public ::testing::Test {
protected:
    // The folder is set before the reload, so the preferences come from this test's own temporary
    // directory and not from an earlier test or the user. The scene is made before the objects
    // placed in it.
    void SetUp() override {
        eng::Folders::SetConfig(dir.Path().string());
        eng::Preferences::Reload();
        eng::SceneManager::CreateScene("ui");
        eng::GameObject* root = eng::GameObject::Create("UIRoot");
        // The top-left quarter's upper half: 0..270 by 0..240 on the reference canvas.
        Node("Ok", root, {0, 0}, {0.5f, 0.25f});
        // Inactive but present, so a test can tell "exists" from "can be touched".
        Node("Hidden", root, {0, 0}, {1, 1})->SetActive(false);
    }
    // Hook, input queue, engine and preferences are all shared by the whole process, so whatever a
    // test leaves in them would reach the next one. The preferences are reloaded only after the
    // folder setting has been changed back.
    void TearDown() override {
        ScriptSession::SetDisplayHook(nullptr);
        eng::Input::Instance().Clear();
        eng::Engine::Shutdown();
        eng::Folders::SetConfig("");
        eng::Preferences::Reload();
    }

    // Only the anchors are set, as fractions of the parent. On the 540x960 canvas a max of {0.5,
    // 0.25} gives 0.5 * 540 = 270 by 0.25 * 960 = 240.
    static eng::GameObject* Node(const std::string& name, eng::GameObject* parent, eng::Vec2 min, eng::Vec2 max) {
        eng::GameObject* o = eng::GameObject::Create(name, parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = min;
        rt->anchorMax = max;
        return o;
    }

    // A script that fails to parse is reported as a test failure and replaced by an empty one, so
    // the optional is never dereferenced while empty. The name "s.json" is what the expected error
    // texts begin with.
    ScriptSession Session(const std::string& text) {
        std::string error;
        auto script = Script::Parse(text, "s.json", error);
        EXPECT_TRUE(script) << error;
        return ScriptSession(script ? *script : Script{}, (dir / "shots").string());
    }

    // Plays the session to its end the way the frame loop does, recording the pointer and back events
    // each frame received and the frames that were to be kept as pictures.
    ScriptSession::State Play(ScriptSession& s, eng::Vec2 screen = {540, 960}, int most = 2000) {
        eng::Input& input = eng::Input::Instance();
        // The cap keeps a session that never ends from hanging the test: Play then returns
        // Running, which matches neither Done nor Failed.
        for (int frame = 1; frame <= most; ++frame) {
            // The session acts before BeginFrame, so an event it queues is seen in the same frame.
            // A frame in which it stops running is neither stepped nor recorded.
            if (s.BeforeFrame(input, screen) != ScriptSession::State::Running) break;
            input.BeginFrame(frame);
            eng::Engine::Step(1.0f / 30);
            for (const auto& e : input.Events()) seen.push_back({frame, e.kind, e.position});
            if (!s.ShotPath().empty()) shots.push_back(s.ShotPath());
            // Runs after the step and the recording, so what it changes is first visible to the
            // session in the next frame's BeforeFrame.
            if (onFrame) onFrame(frame);
            s.AfterFrame();
        }
        return s.Current();
    }

    cqtest::TempDir dir;
    // Grows over every Play of a test and is not cleared between sessions, so compare it before
    // playing another one.
    std::vector<Seen> seen;
    std::vector<std::string> shots;
    std::function<void(int)> onFrame;
};

// The size check comes first because the loop indexes both lists. On a mismatch it leaves only
// this helper; the calling test goes on.
void ExpectSeen(const std::vector<Seen>& got, const std::vector<Seen>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].frame, want[i].frame) << "event " << i;
        EXPECT_EQ(got[i].kind, want[i].kind) << "event " << i;
        EXPECT_NEAR(got[i].at.x, want[i].at.x, 0.01) << "event " << i;
        EXPECT_NEAR(got[i].at.y, want[i].at.y, 0.01) << "event " << i;
    }
}

TEST(ScriptParse, MalformedScriptsNameTheFileAndTheStep) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Texts are compared whole, so rewording a message means changing it here too. Step numbers
    // count from 0: the bad "jump" is the second step and is reported as steps[1].
    const Case cases[] = {
        {"[1, 2]", "s.json: a script is {\"scene\": NAME, \"steps\": [...]}"},
        {"{\"steps\": [", "s.json: not a JSON document"},
        {R"({"scene": "", "steps": []})", "s.json: 'scene' takes a scene name"},
        {R"({"steps": [], "speed": 2})", "s.json: unknown field 'speed'"},
        {R"({"steps": [{"wait": 1}, {"jump": 1}]})", "s.json: steps[1]: no known step (wait, waitFor, tap, press, drag, back, pref, display, shot)"},
        {R"({"steps": [{"wait": -1}]})", "s.json: steps[0]: 'wait' takes a whole number of frames from 0 to 1000000, not -1"},
        {R"({"steps": [{"wait": 1, "tap": [1, 2]}]})", "s.json: steps[0]: one step does one thing, not both 'wait' and 'tap'"},
        {R"({"steps": [{"tap": [1]}]})", "s.json: steps[0]: 'tap' takes a position [x, y] on the 540x960 canvas, not [1]"},
        {R"({"steps": [{"tap": [1, 2], "seconds": 1}]})", "s.json: steps[0]: unknown field 'seconds'"},
        {R"({"steps": [{"press": "A/b", "seconds": 0}]})", "s.json: steps[0]: 'seconds' takes a number above 0 and at most 600, not 0"},
        {R"({"steps": [{"drag": {"from": [1, 2]}}]})", "s.json: steps[0]: 'drag' needs both 'from' and 'to'"},
        {R"({"steps": [{"waitFor": "A", "timeout": 1.5}]})", "s.json: steps[0]: 'timeout' takes a whole number of frames from 0 to 1000000, not 1.5"},
        {R"({"steps": [{"back": 1}]})", "s.json: steps[0]: 'back' takes true"},
        {R"({"steps": [{"pref": {"key": "Music", "value": [0]}}]})", "s.json: steps[0]: 'pref.value' is a whole number or a text"},
        {R"({"steps": [{"display": ""}]})", "s.json: steps[0]: 'display' takes a panel name"},
        // A shot is one file in the shots folder, never a path that leaves it.
        {R"({"steps": [{"shot": "../escape"}]})", "s.json: steps[0]: 'shot' takes a plain name of letters, digits, '_', '-' and '.', not \"../escape\""},
        {R"({"steps": [{"shot": "a/b"}]})", "s.json: steps[0]: 'shot' takes a plain name of letters, digits, '_', '-' and '.', not \"a/b\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(c.text, "s.json", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // The accepted counterpart: a preference with a text value, and a shot name using every kind
    // of character the rule allows.
    std::string error;
    auto ok = Script::Parse(R"({"scene": "title", "steps": [{"pref": {"key": "Language", "value": "de"}}, {"shot": "a-1.b_c"}]})",
                            "s.json", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->scene, "title");
    EXPECT_EQ(ok->steps.size(), 2u);
}

TEST_F(ScriptSessionTest, PointerStepsBecomeTouchesAtTheFixedClock) {
    // On a 1080x1920 screen the reference canvas is drawn twice as large.
    ScriptSession s = Session(R"({"steps": [
        {"tap": [270, 480]},
        {"press": [10, 20], "seconds": 0.1},
        {"drag": {"from": [0, 100], "to": [30, 40], "seconds": 0.1}},
        {"back": true},
        {"wait": 2},
        {"tap": [1, 1]}]})");
    EXPECT_EQ(Play(s, {1080, 1920}), ScriptSession::State::Done);
    // A tap takes two frames, and the next step starts on the frame after its release. The drag
    // covers (30, -60) canvas units in three moves of (10, -20), which is (20, -40) on this
    // screen; its last move and the release share frame 10. The back key takes frame 11, the wait
    // frames 12 and 13, so the last tap lands on 14.
    ExpectSeen(seen, {
                         {1, Kind::PointerDown, {540, 960}},
                         {2, Kind::PointerUp, {540, 960}},
                         // Held for three frames (0.1 s), released on the fourth.
                         {3, Kind::PointerDown, {20, 40}},
                         {6, Kind::PointerUp, {20, 40}},
                         {7, Kind::PointerDown, {0, 200}},
                         {8, Kind::PointerMove, {20, 160}},
                         {9, Kind::PointerMove, {40, 120}},
                         {10, Kind::PointerMove, {60, 80}},
                         {10, Kind::PointerUp, {60, 80}},
                         {11, Kind::BackKey, {0, 0}},
                         {14, Kind::PointerDown, {2, 2}},
                         {15, Kind::PointerUp, {2, 2}},
                     });
}

TEST_F(ScriptSessionTest, NamedNodesAreTouchedAtTheirCentreAndOnlyWhenActive) {
    ScriptSession s = Session(R"({"steps": [{"tap": "UIRoot/Ok"}, {"press": "UIRoot/Ok", "seconds": 0.05}]})");
    EXPECT_EQ(Play(s), ScriptSession::State::Done);
    // The centre of a 270 by 240 node is (135, 120). Holding for 0.05 s is one and a half frames
    // at 30 per second and counts as two: down on 3, up on 5.
    ExpectSeen(seen, {{1, Kind::PointerDown, {135, 120}},
                      {2, Kind::PointerUp, {135, 120}},
                      {3, Kind::PointerDown, {135, 120}},
                      {5, Kind::PointerUp, {135, 120}}});

    // An inactive node and a missing one fail with the same message.
    for (const char* node : {"UIRoot/Hidden", "UIRoot/Nothing"}) {
        ScriptSession bad = Session(std::string(R"({"steps": [{"wait": 1}, {"tap": ")") + node + "\"}]}");
        EXPECT_EQ(Play(bad), ScriptSession::State::Failed);
        EXPECT_EQ(bad.Error(), std::string("s.json: steps[1] (tap): no active object at ") + node);
    }
}

TEST_F(ScriptSessionTest, WaitForPassesWhenTheObjectAppearsAndFailsAfterItsTimeout) {
    // Created at the end of frame 4, the object is found before frame 5, and the tap goes down in
    // that same frame: a wait that passes uses up no frame of its own.
    onFrame = [](int frame) {
        if (frame == 4) eng::GameObject::Create("Late");
    };
    ScriptSession s = Session(R"({"steps": [{"waitFor": "Late", "timeout": 10}, {"tap": [0, 0]}]})");
    EXPECT_EQ(Play(s), ScriptSession::State::Done);
    ExpectSeen(seen, {{5, Kind::PointerDown, {0, 0}}, {6, Kind::PointerUp, {0, 0}}});

    onFrame = nullptr;
    ScriptSession never = Session(R"({"steps": [{"waitFor": "Never", "timeout": 7}]})");
    EXPECT_EQ(Play(never), ScriptSession::State::Failed);
    EXPECT_EQ(never.Error(), "s.json: steps[0] (waitFor): Never did not appear within 7 frames");
}

TEST_F(ScriptSessionTest, PreferencesPanelsAndShots) {
    // Depends on no hook being set, which TearDown ensures for the tests before this one.
    ScriptSession unhooked = Session(R"({"steps": [{"display": "setting"}]})");
    EXPECT_EQ(Play(unhooked), ScriptSession::State::Failed);
    EXPECT_EQ(unhooked.Error(), "s.json: steps[0] (display): no interface is connected to open panel 'setting'");

    std::vector<std::string> opened;
    // The hook outlives this call but holds a reference to the local list, so it must be removed
    // before another session can call it. Returning false fails the step, and the text put in
    // error becomes the end of the session's message.
    ScriptSession::SetDisplayHook([&](const std::string& panel, std::string& error) {
        opened.push_back(panel);
        if (panel == "nope") error = "no panel named nope";
        return panel != "nope";
    });
    ScriptSession s = Session(R"({"steps": [
        {"pref": {"key": "Music", "value": 0}}, {"pref": {"key": "Language", "value": "chs"}},
        {"display": "setting"}, {"shot": "first"}, {"wait": 3}, {"shot": "second"}, {"display": "nope"}]})");
    EXPECT_EQ(Play(s), ScriptSession::State::Failed);
    EXPECT_EQ(s.Error(), "s.json: steps[6] (display): no panel named nope");
    EXPECT_EQ(opened, (std::vector<std::string>{"setting", "nope"}));
    // The fallback is 1, so reading 0 proves the script's value was stored.
    EXPECT_EQ(eng::Preferences::GetInt("Music", 1), 0);
    EXPECT_EQ(eng::Preferences::GetString("Language"), "chs");
    // Only the paths the session announced are compared; no picture is written here.
    EXPECT_EQ(shots, (std::vector<std::string>{(dir / "shots/first.png").string(), (dir / "shots/second.png").string()}));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
