// The input queue: scripted and pushed events reach the frame they belong to, in order, and the
// touch list, back key and gravity follow them.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using eng::Input;
using eng::InputEvent;
using eng::TouchPhase;
using Kind = InputEvent::Kind;

TEST(Input, ScriptedEventsArriveInTheirFrameInOrderWithFingerIds) {
    Input in;
    in.Script(2, InputEvent::Down(1, {10, 10}));
    in.Script(1, InputEvent::Down(0, {100, 200}, 0.25f));
    in.Script(2, InputEvent::Move(0, {110, 205}, 0.5f));
    in.Script(2, InputEvent::Up(1, {12, 12}));
    in.Script(3, InputEvent::Up(0, {120, 210}));

    in.BeginFrame(1);
    ASSERT_EQ(in.Events().size(), 1u);
    EXPECT_EQ(in.Events()[0].fingerId, 0);
    ASSERT_NE(in.FindTouch(0), nullptr);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(in.FindTouch(0)->pressure, 0.25f);

    in.BeginFrame(2);
    ASSERT_EQ(in.Events().size(), 3u);
    EXPECT_EQ(in.Events()[0].kind, Kind::PointerDown);
    EXPECT_EQ(in.Events()[0].fingerId, 1);
    EXPECT_EQ(in.Events()[1].kind, Kind::PointerMove);
    EXPECT_EQ(in.Events()[1].fingerId, 0);
    EXPECT_EQ(in.Events()[2].kind, Kind::PointerUp);
    EXPECT_EQ(in.Events()[2].fingerId, 1);
    // A press and release inside one frame leaves the finger as ended in the touch list.
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);
    const eng::Touch* held = in.FindTouch(0);
    EXPECT_EQ(held->phase, TouchPhase::Moved);
    EXPECT_EQ(held->deltaPosition, (eng::Vec2{10, 5}));
    EXPECT_FLOAT_EQ(held->pressure, 0.5f);

    in.BeginFrame(3);
    EXPECT_EQ(in.FindTouch(1), nullptr);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(0)->position, (eng::Vec2{120, 210}));
    EXPECT_FALSE(in.HasScriptedEvents());

    in.BeginFrame(4);
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_TRUE(in.Events().empty());
}

TEST(Input, PushedEventsComeBeforeThoseScriptedForTheSameFrame) {
    Input in;
    in.Script(5, InputEvent::Down(3, {1, 1}));
    in.Push(InputEvent::Down(0, {2, 2}));
    in.BeginFrame(5);
    ASSERT_EQ(in.Events().size(), 2u);
    EXPECT_EQ(in.Events()[0].fingerId, 0);
    EXPECT_EQ(in.Events()[1].fingerId, 3);
}

TEST(Input, EventsScriptedForAPastFrameComeAtTheNextOne) {
    Input in;
    in.BeginFrame(10);
    in.Script(7, InputEvent::Back());
    in.BeginFrame(11);
    EXPECT_TRUE(in.GetBackKeyDown());
}

TEST(Input, BackKeyIsDownOnlyInItsFrame) {
    Input in;
    in.Script(1, InputEvent::Back());
    in.BeginFrame(1);
    EXPECT_TRUE(in.GetBackKeyDown());
    in.BeginFrame(2);
    EXPECT_FALSE(in.GetBackKeyDown());
}

TEST(Input, InconsistentPointerSequencesAreRepaired) {
    Input in;
    // Moves and releases of a pointer that is not down mean nothing.
    in.Push(InputEvent::Move(4, {1, 1}));
    in.Push(InputEvent::Up(4, {1, 1}));
    in.BeginFrame(1);
    EXPECT_TRUE(in.Events().empty());
    EXPECT_EQ(in.TouchCount(), 0);

    // A second press of a held pointer (its release was lost) cancels the first one.
    in.Push(InputEvent::Down(eng::kMousePointerId, {5, 5}));
    in.BeginFrame(2);
    in.Push(InputEvent::Down(eng::kMousePointerId, {50, 50}));
    in.BeginFrame(3);
    ASSERT_EQ(in.Events().size(), 2u);
    EXPECT_EQ(in.Events()[0].kind, Kind::PointerCancel);
    EXPECT_EQ(in.Events()[0].position, (eng::Vec2{5, 5}));
    EXPECT_EQ(in.Events()[1].kind, Kind::PointerDown);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.Touches()[0].position, (eng::Vec2{50, 50}));

    // A finger lifted and put down again in one frame shows as the new press.
    in.Push(InputEvent::Up(eng::kMousePointerId, {50, 50}));
    in.Push(InputEvent::Down(eng::kMousePointerId, {60, 60}));
    in.BeginFrame(4);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
}

TEST(Input, GravityFollowsTheSensorAndClearForgetsEverything) {
    Input in;
    EXPECT_EQ(in.Gravity(), (eng::Vec3{0, -1, 0}));
    in.Push(InputEvent::GravityChanged({0.5f, -0.5f, -0.7f}));
    in.Push(InputEvent::Down(0, {1, 1}));
    in.Script(9, InputEvent::Back());
    in.BeginFrame(1);
    EXPECT_EQ(in.Gravity(), (eng::Vec3{0.5f, -0.5f, -0.7f}));
    in.Clear();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.HasScriptedEvents());
    EXPECT_EQ(in.Gravity(), (eng::Vec3{0, -1, 0}));
}

}  // namespace
