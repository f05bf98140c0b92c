/*
 * Drives the UI Animator through whole engine frames and reads the results off the components,
 * transforms and drawn rectangles it changes. A test writes its animator as JSON, puts it into a
 * small panel template, instantiates that and then alternates between playing states and stepping
 * time. Play sets a state's first pose at once, so start values are read before a step, while
 * later values depend on the step lengths chosen to land on known points of a curve. Malformed
 * templates are only parsed, and their fault messages compared. The settings shared by the whole
 * process, such as reduced motion and the sprite source, are put back after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/render/RecordingCanvas.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Curve.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "engine/ui/UiSettings.h"

namespace {

using namespace eng;

// A panel with a group, an image and a text on its object, and an icon below it.
std::string Panel(const std::string& animator) {
    // The animator text is spliced in as one more array element, so it must be a single complete
    // JSON object without a trailing comma. Tracks without a target act on Panel itself, and those
    // with the target "Icon" on the child.
    return R"({"name": "Panel", "components": [{"type": "CanvasGroup"}, {"type": "Image"}, {"type": "Text"}, )" +
           animator + R"(], "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})";
}

// At the default step of 1/30 s, fadein (0.18 s) ends on the 6th frame and fadeout (0.12 s) on the
// 4th. fadeout has no "from", so it starts at whatever alpha it finds. blink begins and ends on 1,
// so its loop has no jump.
const std::string kPanelStates = R"({"type": "Animator",
  "states": {
    "fadein": {"duration": 0.18, "curve": "easeOut", "tracks": [
      {"property": "alpha", "from": 0, "to": 1}, {"property": "scale", "from": 0.92, "to": 1}]},
    "fadeout": {"duration": 0.12, "curve": "easeIn", "tracks": [{"property": "alpha", "to": 0}]},
    "blink": {"duration": 0.5, "loop": true, "tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0.2], [1, 1]]}]}
  }})";

// Gives each test registered UI components and a fresh active scene, and afterwards undoes the
// static state that would leak into the next test. Tests build objects with Make, or collect parse
// errors with Faults, and move time only through Frames.
class AnimatorTest : public ::testing::Test {
protected:
    // Registration comes before any template is parsed, because templates name their components by
    // type string. The scene is made active here since Make passes none to Instantiate.
    void SetUp() override {
        RegisterUiComponents();
        SceneManager::SetActiveScene(SceneManager::CreateScene("test"));
    }
    // Reduced motion and the sprite source are static and would outlast the test. The sprite
    // test's source also refers to a map local to that test, so it must not be left installed for
    // a later one.
    void TearDown() override {
        Engine::Shutdown();
        UiSettings::SetReduceMotion(false);
        Sprites::SetSource(nullptr);
    }

    // Parses and instantiates in one go, failing the test on any parse error but carrying on. The
    // result is null when no template came back, so a caller that may pass bad text has to check
    // it.
    GameObject* Make(const std::string& text) {
        std::vector<std::string> errors;
        _template = Template::Parse(text, "panel.json", errors);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return _template ? _template->Instantiate() : nullptr;
    }
    // Parses without instantiating, so every fault it returns, including a missing target object
    // or component, is found from the template alone.
    static std::vector<std::string> Faults(const std::string& text) {
        std::vector<std::string> errors;
        Template::Parse(text, "panel.json", errors);
        return errors;
    }
    // The step length matters as much as the count: one step of 0.5 s lands exactly half way
    // through a 1 s state, which 1/30 s steps would reach only with rounding.
    static void Frames(int n, float dt = 1.0f / 30) {
        for (int i = 0; i < n; ++i) Engine::Step(dt);
    }

    // Holds the most recent template until the next Make replaces it or the fixture goes away.
    std::shared_ptr<const Template> _template;
};

// The expected values are those of cubic easing: easeIn at 0.5 is 0.5³ = 0.125, easeOut is 1 -
// 0.5³ = 0.875, and easeInOut at 0.25 is 4 × 0.25³ = 0.0625. Times outside 0 to 1 are held at the
// ends, so -1 gives 0 and 2 gives 1.
TEST(Curve, NamedAndKeyedCurvesAtGivenTimes) {
    struct Case {
        const char* name;
        float t, expected;
    } cases[] = {
        {"linear", 0.25f, 0.25f},    {"easeIn", 0.5f, 0.125f}, {"easeOut", 0.5f, 0.875f}, {"easeInOut", 0.25f, 0.0625f},
        {"easeInOut", 0.75f, 0.9375f}, {"easeIn", -1, 0},       {"easeOut", 2, 1},
    };
    for (auto& c : cases) {
        auto curve = Curve::Named(c.name);
        ASSERT_TRUE(curve) << c.name;
        EXPECT_NEAR(curve->Evaluate(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
    // An unknown name yields an empty result instead of falling back to linear, which is what lets
    // a template fault be reported for it.
    EXPECT_FALSE(Curve::Named("bounce"));
    // Keys are joined by straight lines and may go past 1: at 0.25 the value is half of 1.2, and
    // at 0.75 it is midway between 1.2 and 1, so 1.1. Clamping the output would break overshoot.
    Curve overshoot = Curve::Keyed({{0, 0}, {0.5f, 1.2f}, {1, 1}});
    EXPECT_NEAR(overshoot.Evaluate(0.25f), 0.6f, 1e-5f);
    EXPECT_NEAR(overshoot.Evaluate(0.75f), 1.1f, 1e-5f);
    EXPECT_NEAR(overshoot.Evaluate(1), 1, 1e-5f);
}

// Each track runs in a 1 s state and is read right after Play, at 0.5 s and at 1 s. Colour
// channels are rounded to the nearest integer, so half of 255 (127.5) is read as 128. The "bump"
// case ends at 0 although its "to" is 1, because the curve's last key, not the end of the state,
// decides the final value.
TEST_F(AnimatorTest, EveryPropertyTweensOverItsState) {
    struct Case {
        const char* track;
        std::function<float(GameObject*)> read;
        float start, middle, end;
    } cases[] = {
        {R"({"property": "alpha", "from": 0, "to": 1})", [](GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha; },
         0, 0.5f, 1},
        {R"({"property": "scale", "from": [0.5, 2], "to": [1, 1]})", [](GameObject* o) { return o->localScale.y; }, 2, 1.5f, 1},
        {R"({"property": "position", "from": [0, 0], "to": [0, -40]})", [](GameObject* o) { return o->localPosition.y; },
         0, -20, -40},
        {R"({"property": "rotation", "target": "Icon", "from": 0, "to": 90})",
         [](GameObject* o) { return o->FindChild("Icon")->localRotation; }, 0, 45, 90},
        {R"({"property": "color", "from": "#000000", "to": "#ff0000"})",
         [](GameObject* o) { return float(o->GetComponent<Image>()->color.r); }, 0, 128, 255},
        {R"({"property": "color", "target": "Icon", "from": "#ffffff00", "to": "#ffffff"})",
         [](GameObject* o) { return float(o->FindChild("Icon")->GetComponent<Image>()->color.a); }, 0, 128, 255},
        {R"({"property": "fill", "from": 0, "to": 1})", [](GameObject* o) { return o->GetComponent<Image>()->fillAmount; },
         0, 0.5f, 1},
        // Without "from" a track starts where the property stood (scale 1).
        {R"({"property": "scale", "to": 3})", [](GameObject* o) { return o->localScale.x; }, 1, 2, 3},
        {R"({"property": "alpha", "keys": [[0, 0], [0.5, 1], [1, 0.25]]})",
         [](GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha; }, 0, 1, 0.25f},
        {R"({"property": "alpha", "from": 0, "to": 1, "curve": "easeIn"})",
         [](GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha; }, 0, 0.125f, 1},
        {R"({"property": "alpha", "from": 0, "to": 1, "curve": "bump"})",
         [](GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha; }, 0, 1, 0},
    };
    for (auto& c : cases) {
        // "bump" is declared in every case's animator though only one track uses it, which also
        // shows that an unused curve is no fault.
        GameObject* o = Make(Panel(R"({"type": "Animator", "curves": {"bump": [[0, 0], [0.5, 1], [1, 0]]},
            "states": {"s": {"duration": 1, "tracks": [)" + std::string(c.track) + "]}}}"));
        ASSERT_TRUE(o) << c.track;
        o->GetComponent<Animator>()->Play("s");
        // No frame has run yet, so this passes only if Play itself applies the pose at time 0.
        EXPECT_NEAR(c.read(o), c.start, 1e-3f) << c.track;
        Frames(1, 0.5f);
        EXPECT_NEAR(c.read(o), c.middle, 1e-3f) << c.track;
        Frames(1, 0.5f);
        EXPECT_NEAR(c.read(o), c.end, 1e-3f) << c.track;
        GameObject::Destroy(o);
        Frames(1);
    }
}

// Panel has both an Image and a Text, and its colour tests read the Image. Here there is no Image,
// so the track has to reach the Text's style. It has no "from" either and starts at the black set
// in the template: half of 255 rounds to 128.
TEST_F(AnimatorTest, TextColourTweensWhenTheTargetHasOnlyAText) {
    GameObject* o = Make(R"({"name": "Label", "components": [{"type": "Text", "color": "#000000"}, {"type": "Animator",
        "states": {"flash": {"duration": 1, "tracks": [{"property": "color", "to": "#00ff00"}]}}}]})");
    o->GetComponent<Animator>()->Play("flash");
    Frames(1, 0.5f);
    EXPECT_EQ(o->GetComponent<Text>()->style.color.g, 128);
}

TEST_F(AnimatorTest, SpriteFramesFollowTheFrameRateAndLoop) {
    std::map<std::string, TexturePtr> pictures;
    // The three textures look alike on purpose or not, they are told apart by pointer, so each
    // name needs its own object.
    for (const char* n : {"a", "b", "c"}) pictures[n] = Texture::Filled(2, 2, 0xffffffff);
    // The count check keeps operator[] from adding an empty entry for an unknown name, which would
    // then turn up in the loop over the map below.
    Sprites::SetSource([&](const std::string& name) { return pictures.count(name) ? pictures[name] : nullptr; });
    GameObject* o = Make(Panel(R"({"type": "Animator", "initial": "walk", "states": {
        "walk": {"duration": 0.3, "loop": true, "tracks": [{"property": "sprite", "target": "Icon", "frames": ["a", "b", "c"], "fps": 10}]},
        "once": {"duration": 1, "tracks": [{"property": "sprite", "target": "Icon", "frames": ["a", "b"]}]}}})"));
    auto* icon = o->FindChild("Icon")->GetComponent<Image>();
    std::string seen;
    // The sprite is read before each step, so the first letter is the pose set by "initial"
    // without any Play. At 10 frames per second, each 0.1 s step moves on one picture, and after c
    // at 0.2 s the 0.3 s loop returns to a.
    for (int i = 0; i < 5; ++i) {
        for (auto& [name, p] : pictures)
            if (icon->sprite == p) seen += name;
        Frames(1, 0.1f);
    }
    EXPECT_EQ(seen, "abcab");
    // Without a frame rate the frames share the state's duration, the last one held at the end.
    o->GetComponent<Animator>()->Play("once");
    EXPECT_EQ(icon->sprite, pictures["a"]);
    // Two frames over 1 s give each 0.5 s, so 0.6 s falls in b. The next step reaches 1.2 s, past
    // the end, where b must stay and not wrap to a.
    Frames(1, 0.6f);
    EXPECT_EQ(icon->sprite, pictures["b"]);
    Frames(1, 0.6f);
    EXPECT_EQ(icon->sprite, pictures["b"]);
}

TEST_F(AnimatorTest, EndListenersHearANonLoopingStateOnceAtItsEnd) {
    GameObject* o = Make(Panel(kPanelStates));
    auto* a = o->GetComponent<Animator>();
    std::vector<std::string> ended;
    a->AddStateEndListener([&](const std::string& s) { ended.push_back(s); });
    a->Play("fadein");
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 0);  // the first drawn frame is already faded
    EXPECT_FLOAT_EQ(o->localScale.x, 0.92f);
    // Five frames are 0.167 s, just short of fadein's 0.18 s; the sixth makes 0.2 s and ends it.
    Frames(5);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(a->IsPlaying());
    Frames(1);
    EXPECT_EQ(ended, std::vector<std::string>{"fadein"});
    EXPECT_FALSE(a->IsPlaying());
    // A finished state stays the current one with its last pose in place; only IsPlaying tells
    // that it is over.
    EXPECT_EQ(a->CurrentState(), "fadein");
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(o->localScale.x, 1);
    Frames(30);
    EXPECT_EQ(ended.size(), 1u);

    a->Play("blink");
    // 60 frames are 2 s, four rounds of blink, and none of them counts as an end.
    Frames(60);
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AnimatorTest, ANewPlayCutsTheRunningStateShortWithoutItsEnd) {
    GameObject* o = Make(Panel(kPanelStates));
    auto* a = o->GetComponent<Animator>();
    std::vector<std::string> ended;
    int id = a->AddStateEndListener([&](const std::string& s) { ended.push_back(s); });
    a->Play("fadein");
    Frames(3);
    // After 0.1 of 0.18 s the ease-out has reached about 1 - 0.444³ = 0.91, so the bounds below
    // only make sure the state was caught in mid-flight.
    float halfway = o->GetComponent<CanvasGroup>()->alpha;
    ASSERT_GT(halfway, 0.5f);
    ASSERT_LT(halfway, 1);
    a->Play("fadeout");
    // The close starts from where the open stopped.
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, halfway);
    Frames(10);
    // Only fadeout is reported. Code that waits for the end of fadein would therefore wait in vain
    // once another Play has interrupted it.
    EXPECT_EQ(ended, std::vector<std::string>{"fadeout"});
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 0);

    // Replaying restarts it; a removed listener hears nothing more.
    a->Play("fadeout");
    // Alpha already stands at 0 and has nowhere to go, yet the state still runs its time and
    // reports its end.
    Frames(10);
    EXPECT_EQ(ended.size(), 2u);
    a->RemoveStateEndListener(id);
    a->Play("fadeout");
    Frames(10);
    EXPECT_EQ(ended.size(), 2u);
}

// Listeners run before "next" is followed, and a Play from inside one replaces it. Were the order
// reversed, b would start first and the listener's choice would come too late or cut it short.
TEST_F(AnimatorTest, AListenerThatPlaysAnotherStateWinsOverTheNextState) {
    GameObject* o = Make(Panel(R"({"type": "Animator", "states": {
        "a": {"duration": 0.1, "next": "b"}, "b": {"duration": 0.1}, "c": {"duration": 0.1}}})"));
    auto* an = o->GetComponent<Animator>();
    std::vector<std::string> ended;
    an->AddStateEndListener([&](const std::string& s) {
        ended.push_back(s);
        // The entry has just been pushed, so a size of 1 means the very first end. On the second
        // run the list already holds a, c and a, the listener stays quiet, and "next" leads to b.
        if (s == "a" && ended.size() == 1) an->Play("c");
    });
    an->Play("a");
    Frames(10);
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "c"}));
    an->Play("a");
    Frames(10);
    EXPECT_EQ(ended, (std::vector<std::string>{"a", "c", "a", "b"}));
}

// Covers the three ways out of a state: a bool condition, a trigger from any state, and a
// transition that waits for the end. Of the two atEnd transitions out of popup, the one guarded by
// "active" is listed first and the unguarded one serves as the fallback.
TEST_F(AnimatorTest, BoolsAndTriggersMoveBetweenStates) {
    GameObject* o = Make(Panel(R"({"type": "Animator", "initial": "idle",
      "bools": {"active": false}, "triggers": ["popup"],
      "states": {
        "idle": {"duration": 0.1, "tracks": [{"property": "color", "to": "#808080"}]},
        "active": {"duration": 0.1, "tracks": [{"property": "color", "to": "#ffffff"}]},
        "popup": {"duration": 0.2, "tracks": [{"property": "scale", "keys": [[0, 1], [0.5, 1.3], [1, 1]]}]}},
      "transitions": [
        {"from": "idle", "to": "active", "when": {"active": true}},
        {"from": "active", "to": "idle", "when": {"active": false}},
        {"from": "any", "to": "popup", "trigger": "popup"},
        {"from": "popup", "to": "active", "atEnd": true, "when": {"active": true}},
        {"from": "popup", "to": "idle", "atEnd": true}]})"));
    auto* a = o->GetComponent<Animator>();
    EXPECT_EQ(a->CurrentState(), "idle");
    Frames(5);
    EXPECT_EQ(o->GetComponent<Image>()->color.r, 128);
    // The bool can be read back at once, but the state is checked only after a frame has stepped.
    a->SetBool("active", true);
    EXPECT_TRUE(a->GetBool("active"));
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "active");
    Frames(5);
    EXPECT_EQ(o->GetComponent<Image>()->color.r, 255);
    EXPECT_EQ(a->CurrentState(), "active");  // a condition that stays true does not replay its state

    a->SetTrigger("popup");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "popup");
    // Ten frames are 0.33 s, enough for popup's 0.2 s and the move to active. A trigger that
    // stayed set would send active back to popup through "any".
    Frames(10);
    EXPECT_EQ(a->CurrentState(), "active");  // the trigger was used up; the end went by "active"

    // Both active to idle and any to popup are now open. Whichever is taken first, the test ends
    // in idle, because popup's end with "active" false leaves only the unguarded transition.
    a->SetBool("active", false);
    a->SetTrigger("popup");
    Frames(10);
    EXPECT_EQ(a->CurrentState(), "idle");
    EXPECT_FLOAT_EQ(o->localScale.x, 1);
}

// With reduced motion, fadein's own 0.18 s and ease-out no longer apply: scale jumps to its end
// and alpha fades linearly over 0.1 s. The end listener still fires, so code that waits for a
// state to finish keeps working.
TEST_F(AnimatorTest, ReducedMotionMakesEveryStateAShortCrossFade) {
    UiSettings::SetReduceMotion(true);
    GameObject* o = Make(Panel(kPanelStates));
    auto* a = o->GetComponent<Animator>();
    int ends = 0;
    a->AddStateEndListener([&](const std::string&) { ++ends; });
    a->Play("fadein");
    EXPECT_FLOAT_EQ(o->localScale.x, 1);  // motion is at its end at once
    Frames(1, 0.05f);
    EXPECT_NEAR(o->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);  // linear, over 100 ms
    EXPECT_EQ(ends, 0);
    // The two steps add up to 0.11 s, just past the 0.1 s fade.
    Frames(1, 0.06f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 1);

    // A loop rests in its first pose and never ends.
    o->GetComponent<CanvasGroup>()->alpha = 0.4f;
    a->Play("blink");
    Frames(1, 0.05f);
    // The fade runs from the 0.4 set above to blink's first key, 1, so half way it is 0.4 + 0.6 ×
    // 0.5 = 0.7. The normal loop would show 0.84 at this time.
    EXPECT_NEAR(o->GetComponent<CanvasGroup>()->alpha, 0.7f, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_EQ(ends, 1);
}

// State names are case-sensitive, so "fadeIn" is unknown. Four bad calls give three lines, since
// the repeated Play is logged once, while the bool and the trigger log one each. The running
// fadein is left undisturbed.
TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    GameObject* o = Make(Panel(kPanelStates));
    auto* a = o->GetComponent<Animator>();
    std::vector<std::string> lines;
    // Muting keeps the expected messages out of the test output, yet listeners still receive them.
    Console::SetMuted(true);
    int token = Console::AddListener([&](const std::string& c, const std::string&, LogType) { lines.push_back(c); });
    a->Play("fadein");
    a->Play("fadeIn");
    a->Play("fadeIn");
    a->SetBool("active", true);
    a->SetTrigger("go");
    // The listener refers to the local list, so it must be removed before the test returns.
    Console::RemoveListener(token);
    Console::SetMuted(false);
    EXPECT_EQ(a->CurrentState(), "fadein");
    EXPECT_TRUE(a->IsPlaying());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("'fadeIn'"), std::string::npos);
    EXPECT_NE(lines[0].find("Panel"), std::string::npos);
    EXPECT_TRUE(a->HasState("fadeout"));
    // The names come back sorted, not in the order the template declares them.
    EXPECT_EQ(a->StateNames(), (std::vector<std::string>{"blink", "fadein", "fadeout"}));
}

// The preset supplies both fadein and fadeout, and a state of the same name in the template takes
// the place of the preset's. fadeout therefore lasts 0.5 s here and stops at alpha 0.5.
TEST_F(AnimatorTest, ThePanelPresetOpensAndClosesAsPanelsDoUnlessTheTemplateSaysOtherwise) {
    GameObject* o = Make(Panel(R"({"type": "Animator", "preset": "panel",
        "states": {"fadeout": {"duration": 0.5, "tracks": [{"property": "alpha", "to": 0.5}]}}})"));
    auto* a = o->GetComponent<Animator>();
    EXPECT_EQ(a->StateNames(), (std::vector<std::string>{"fadein", "fadeout"}));
    a->Play("fadein");
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(o->localScale.x, 0.92f);
    Frames(1, 0.09f);
    EXPECT_NEAR(o->GetComponent<CanvasGroup>()->alpha, 0.875f, 1e-4f);  // ease-out, half way through 180 ms
    Frames(1, 0.09f);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FLOAT_EQ(o->localScale.x, 1);
    a->Play("fadeout");
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(o->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FLOAT_EQ(o->localScale.x, 1);
}

// Checks the drawn rectangle, not just the transform. A 100 by 40 box centred in 540 by 960 starts
// at (220, 460), and a y of -40 moves it up the screen.
TEST_F(AnimatorTest, TweenedPlacementsReachTheScreen) {
    GameObject* o = Make(R"({"name": "Number", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "size": [100, 40]},
        {"type": "Image"}, {"type": "Animator", "states": {
          "rise": {"duration": 0.7, "tracks": [{"property": "position", "from": [0, 0], "to": [0, -40]}]},
          "grow": {"duration": 1, "tracks": [{"property": "scale", "from": 1, "to": 2}]}}}]})");
    RecordingCanvas canvas({540, 960});
    // Draws one frame and returns the rectangle of its single operation, the Image's. If nothing
    // was drawn it returns an empty rectangle, so the comparison fails without reading past the
    // list.
    auto drawn = [&] {
        canvas.BeginFrame();
        Engine::Draw(canvas);
        canvas.EndFrame();
        EXPECT_EQ(canvas.Ops().size(), 1u);
        return canvas.Ops().empty() ? Rect{} : canvas.Ops()[0].rect;
    };
    EXPECT_EQ(drawn(), (Rect{220, 460, 100, 40}));
    auto* a = o->GetComponent<Animator>();
    a->Play("rise");
    Frames(1, 0.35f);
    EXPECT_EQ(drawn(), (Rect{220, 440, 100, 40}));
    Frames(1, 0.35f);
    EXPECT_EQ(drawn(), (Rect{220, 420, 100, 40}));
    a->Play("grow");  // about the pivot, the centre
    Frames(1, 1);
    // rise has left the centre at (270, 440) and grow does not reset it. Doubling the size to 200
    // by 80 about that point gives a corner at (170, 400).
    EXPECT_EQ(drawn(), (Rect{170, 400, 200, 80}));
}

// Each case pairs an animator with the path and wording its first fault must contain, so changing
// a message or the order of the checks can break it. Paths use dots for names and brackets for
// array positions, counted from 0.
TEST_F(AnimatorTest, TemplateFaultsNameTheirField) {
    struct Case {
        std::string animator;
        const char* fault;
    } cases[] = {
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "alhpa", "to": 1}]}}})",
         "field states.s.tracks[0].property: unknown property 'alhpa'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "curve": "bouncy"}}})",
         "field states.s.curve: unknown curve 'bouncy'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "alpha", "to": 1, "curve": "x"}]}}})",
         "field states.s.tracks[0].curve: unknown curve 'x'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1}}, "transitions": [{"from": "s", "to": "gone", "atEnd": true}]})",
         "field transitions[0].to: unknown state 'gone'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1}}, "transitions": [{"from": "t", "to": "s", "atEnd": true}]})",
         "field transitions[0].from: unknown state 't'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "next": "u"}}})", "field states.s.next: unknown state 'u'"},
        {R"({"type": "Animator", "initial": "v", "states": {}})", "field initial: unknown state 'v'"},
        {R"({"type": "Animator", "states": {"s": {}}, "transitions": [{"to": "s", "when": {"open": true}}]})",
         "field transitions[0].when.open: unknown boolean parameter 'open'"},
        {R"({"type": "Animator", "states": {"s": {}}, "transitions": [{"to": "s", "trigger": "hit"}]})",
         "field transitions[0].trigger: unknown trigger 'hit'"},
        {R"({"type": "Animator", "bools": {"b": true}, "states": {"s": {}}, "transitions": [{"to": "s"}]})",
         "field transitions[0]: a transition taken at once needs a condition"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "alpha", "target": "Icon", "to": 1}]}}})",
         "field states.s.tracks[0].target: Panel: alpha needs CanvasGroup on 'Icon'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "fill", "target": "Nope", "to": 1}]}}})",
         "field states.s.tracks[0].target: Panel: no object 'Nope' below 'Panel'"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "scale", "to": [1]}]}}})",
         "field states.s.tracks[0].to: expected [x, y]"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "color", "to": "#zz"}]}}})",
         "field states.s.tracks[0].to: expected a colour"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]}}})",
         "field states.s.tracks[0].keys[1]: key times run from 0 to 1 in ascending order"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "loop": true, "tracks": [{"property": "sprite", "frames": []}]}}})",
         "field states.s.tracks[0].frames: expected [\"sprite name\", ...]"},
        {R"({"type": "Animator", "states": {"s": {"loop": true}}})", "field states.s.duration: a looping state needs a duration"},
        {R"({"type": "Animator", "states": {"s": {"duration": 1, "speed": 2}}})", "field states.s.speed: unknown field"},
        {R"({"type": "Animator", "preset": "dialog"})", "field preset: unknown preset 'dialog'"},
    };
    for (auto& c : cases) {
        auto faults = Faults(Panel(c.animator));
        ASSERT_FALSE(faults.empty()) << c.fault;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        // rfind with position 0 matches only at the very start, so this requires the prefix with
        // file, object and component to lead the message.
        EXPECT_EQ(faults[0].rfind("panel.json: object Panel: component Animator: ", 0), 0u) << faults[0];
    }
    // A label with no Image or Text cannot take a colour track.
    auto faults = Faults(R"({"name": "Box", "components": [{"type": "Animator", "states": {"s": {"duration": 1,
        "tracks": [{"property": "color", "to": "#ffffff"}]}}}]})");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("color needs Image or Text on 'Box'"), std::string::npos) << faults[0];
    faults = Faults(R"({"name": "Box", "components": [{"type": "Animator", "preset": "panel"}]})");
    // The faulty track comes from the preset and not from the template text, yet it is checked and
    // reported in the same way. Only the first fault is examined, since the preset's other tracks
    // may add more.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("field states.fadein.tracks[0].property: Box: alpha needs CanvasGroup on 'Box'"),
              std::string::npos)
        << faults[0];
}

}  // namespace
