/*
 * Exercises the event bus: the order of handlers, early stops, refused duplicates, the lock on a
 * name during its dispatch, and what makes two handlers equal. Small listeners write into one
 * shared journal, so a single list shows who ran, in what order and with which value. Refusals are
 * seen through captured log lines together with the record list they leave unchanged. Most tests
 * use a bare dispatcher, while the last ones put the bus component into a scene and follow it, and
 * the listeners held on it, through engine shutdown.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"

namespace {

using cq::EventArgs;
using cq::EventDispatcher;
using cq::EventHandler;

// A component with a few handlers that write what they saw into a shared journal.
struct Listener {
    std::string name;
    // Not owned; several listeners point at the same vector, which has to outlive them.
    std::vector<std::string>* journal;
    // Returned by OnEvent, where true ends the dispatch.
    bool consume = false;

    bool OnEvent(const EventArgs& args) {
        // A listener named low100 that receives EventArgs1Int(1) writes "low100:1".
        journal->push_back(name + ":" + std::to_string(args.Int(0)));
        return consume;
    }
    // Has the same signature as OnEvent, so tests can tell handlers of one object apart by method.
    // It ignores the record and so suits calls made without one.
    bool OnOther(const EventArgs&) {
        journal->push_back(name + ":other");
        return false;
    }
};

class EventBusTest : public ::testing::Test {
protected:
    Listener Make(std::string name) { return Listener{std::move(name), &journal}; }
    // Builds a new handler on each call, yet two for the same listener compare equal. The handler
    // refers to the listener by address, so the listener must stay in place while registered.
    static EventHandler On(Listener& l) { return EventHandler(&l, &Listener::OnEvent); }
    // Null means the name was never registered; a name whose handlers have all been removed still
    // has a list, an empty one.
    const EventDispatcher::EventRecordList* List(const char* key) const { return bus.Find(key); }

    EventDispatcher bus;
    std::vector<std::string> journal;
};

TEST_F(EventBusTest, PrioritiesOrderBothWalksAndEqualPrioritiesKeepRegistrationOrder) {
    Listener first = Make("first200"), low = Make("low100"), second = Make("second200");
    bus.Register("Tap", On(first), 200);
    bus.Register("Tap", On(low), 100);
    bus.Register("Tap", On(second), 200);

    bus.Call("Tap", cq::EventArgs1Int(1));
    // Lower numbers run first, and the two at 200 keep the order in which they were registered.
    EXPECT_EQ(journal, (std::vector<std::string>{"low100:1", "first200:1", "second200:1"}));

    journal.clear();
    bus.CallInversely("Tap", cq::EventArgs1Int(2));
    // The inverse walk is an exact mirror, so the equal priorities swap as well.
    EXPECT_EQ(journal, (std::vector<std::string>{"second200:2", "first200:2", "low100:2"}));
}

TEST_F(EventBusTest, AHandlerAnsweringTrueEndsTheDispatch) {
    Listener a = Make("a"), b = Make("b"), c = Make("c");
    b.consume = true;
    bus.Register("Tap", On(a), 1);
    bus.Register("Tap", On(b), 2);
    bus.Register("Tap", On(c), 3);

    bus.Call("Tap", cq::EventArgs1Int(0));
    // The consuming handler itself still runs; only those after it in the walk are skipped, here c
    // and, in the inverse walk, a.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:0", "b:0"}));
    journal.clear();
    bus.CallInversely("Tap", cq::EventArgs1Int(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"c:0", "b:0"}));
}

TEST_F(EventBusTest, EveryHandlerReceivesTheVeryRecordThatWasDelivered) {
    std::vector<const EventArgs*> seen;
    auto keep = [&](const EventArgs& args) {
        seen.push_back(&args);
        return false;
    };
    // A second closure makes a second handler, so both can be registered under one name at the
    // same priority.
    auto keepToo = [&](const EventArgs& args) {
        seen.push_back(&args);
        return false;
    };
    bus.Register(cq::EventNames::RecipeUpgraded, EventHandler::Of(keep), 200);
    bus.Register(cq::EventNames::RecipeUpgraded, EventHandler::Of(keepToo), 200);
    cq::EventArgs1Int record(5);
    bus.Call(cq::EventNames::RecipeUpgraded, record);
    // Addresses are compared, not values, so a copy made on the way to a handler would fail here.
    EXPECT_EQ(seen, (std::vector<const EventArgs*>{&record, &record}));
}

TEST_F(EventBusTest, SameMethodOfSameObjectIsOneHandler) {
    Listener a = Make("a"), b = Make("b");
    EXPECT_EQ(On(a), On(a));
    EXPECT_NE(On(a), On(b));
    EXPECT_NE(On(a), EventHandler(&a, &Listener::OnOther));

    cqtest::LogCapture log;
    bus.Register("Tap", On(a), 200);
    // Refused as a duplicate: one error is logged and the list stays at one record.
    bus.Register("Tap", On(a), 200);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(":same action "), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("Listener"), std::string::npos) << log.lines[0];
    // Finding the last "[Err]" at position 0 means the line starts with the tag and does not
    // repeat it.
    EXPECT_EQ(log.lines[0].rfind("[Err]"), 0u);
    EXPECT_NE(log.lines[0].find(":same action Tap has been registered."), std::string::npos);
    EXPECT_EQ(List("Tap")->list.size(), 1u);

    // A fresh handler for the same method removes the registration.
    bus.Unregister("Tap", EventHandler(&a, &Listener::OnEvent));
    EXPECT_TRUE(List("Tap")->list.empty());
    bus.Call("Tap", cq::EventArgs1Int(0));
    EXPECT_TRUE(journal.empty());
}

// Insertion walks from the lowest priority up, comparing handlers on the way, and stops at the
// first record with a higher priority. A duplicate beyond that point goes unseen.
TEST_F(EventBusTest, TheDuplicateCheckCoversOnlyTheRecordsTheInsertionWalkVisits) {
    Listener a = Make("A"), x = Make("X");
    bus.Register("Tap", On(a), 150);
    bus.Register("Tap", On(x), 200);
    cqtest::LogCapture log;
    bus.Register("Tap", On(x), 100);  // the walk stops at A before reaching X
    EXPECT_TRUE(log.lines.empty());

    bus.Call("Tap", cq::EventArgs1Int(3));
    // The list is now X at 100, A at 150 and X at 200, so one event reaches X twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"X:3", "A:3", "X:3"}));

    // Unregister removes the first of the two.
    bus.Unregister("Tap", On(x));
    ASSERT_EQ(List("Tap")->list.size(), 2u);
    EXPECT_EQ(List("Tap")->list[0].priority, 150);
    EXPECT_EQ(List("Tap")->list[1].priority, 200);

    // Registering X at 250 walks past X at 200 and is refused.
    bus.Register("Tap", On(x), 250);
    EXPECT_EQ(List("Tap")->list.size(), 2u);
    // The capture also covers the registration at 100, so this single line belongs to the refusal
    // at 250.
    EXPECT_EQ(log.lines.size(), 1u);
}

// Handlers that try to change registrations while their own name is being dispatched.
struct Meddler {
    // The dispatcher must be the one that runs OnTap, or the lock under test would not apply.
    EventDispatcher* bus;
    Listener* other;
    enum class Move { RegisterSame, UnregisterSame, RegisterOtherName } move;

    bool OnTap(const EventArgs&) {
        switch (move) {
            // Registers the other listener rather than itself, so a refusal comes from the lock
            // and not from the duplicate check.
            case Move::RegisterSame: bus->Register("Tap", EventHandler(other, &Listener::OnEvent), 50); break;
            // Works with a newly built handler because equality goes by object and method.
            case Move::UnregisterSame: bus->Unregister("Tap", EventHandler(this, &Meddler::OnTap)); break;
            case Move::RegisterOtherName: bus->Register("Other", EventHandler(other, &Listener::OnOther), 50); break;
        }
        return false;
    }
};

TEST_F(EventBusTest, RegistrationOfTheNameBeingDispatchedIsRefusedWithAWarning) {
    Listener late = Make("late");
    struct Case {
        Meddler::Move move;
        const char* warning;
    } cases[] = {
        {Meddler::Move::RegisterSame, "[Warn]event Tap is invoking, can not register it now."},
        {Meddler::Move::UnregisterSame, "[Warn]event Tap is invoking, can not unregister it now."},
    };
    for (const Case& c : cases) {
        // A dispatcher for each case keeps one case's registrations out of the next.
        EventDispatcher local;
        Meddler meddler{&local, &late, c.move};
        local.Register("Tap", EventHandler(&meddler, &Meddler::OnTap), 100);
        cqtest::LogCapture log;
        local.Call("Tap", cq::EventArgs1Int(0));
        EXPECT_EQ(log.lines, std::vector<std::string>{c.warning});
        // One record remains in both cases: the late listener was not added and the meddler was
        // not removed.
        ASSERT_EQ(local.Find("Tap")->list.size(), 1u);
        EXPECT_EQ(local.Find("Tap")->list[0].evt, EventHandler(&meddler, &Meddler::OnTap));
        EXPECT_FALSE(local.Find("Tap")->locked);

        // Once the dispatch is over the same change goes through.
        log.lines.clear();
        // Called directly, not through the bus, so "Tap" is not locked. The lines were cleared
        // first, since the earlier warning would otherwise still be there.
        meddler.OnTap(cq::EventArgs());
        EXPECT_TRUE(log.lines.empty());
    }
}

// The lock belongs to a single name: while "Tap" is dispatched, "Other" still accepts handlers.
TEST_F(EventBusTest, AHandlerMayRegisterForAnotherName) {
    Listener other = Make("other");
    Meddler meddler{&bus, &other, Meddler::Move::RegisterOtherName};
    bus.Register("Tap", EventHandler(&meddler, &Meddler::OnTap), 100);
    cqtest::LogCapture log;
    bus.Call("Tap", cq::EventArgs1Int(0));
    EXPECT_TRUE(log.lines.empty());
    bus.Call("Other");
    EXPECT_EQ(journal, std::vector<std::string>{"other:other"});
}

TEST_F(EventBusTest, RecordListsComeFromRegistrationOnly) {
    bus.Call("Nobody", cq::EventArgs1Int(0));
    bus.CallInversely("Nobody");
    // The unary plus turns the captureless lambda into a plain function pointer, the form the
    // handler also takes for free functions.
    bus.Unregister("Nobody", EventHandler(+[](const EventArgs&) { return true; }));
    // Calling or unregistering an unknown name must not create an entry for it.
    EXPECT_EQ(List("Nobody"), nullptr);

    // Removing the last handler leaves the empty list behind.
    Listener a = Make("a");
    bus.Register("Tap", On(a), 1);
    bus.Unregister("Tap", On(a));
    ASSERT_NE(List("Tap"), nullptr);
    EXPECT_TRUE(List("Tap")->list.empty());
}

TEST_F(EventBusTest, AFailingHandlerReachesTheCallerAndLeavesTheNameUsable) {
    auto fail = [](const EventArgs& args) -> bool { return args.Int(7) != 0; };  // out of range: throws
    bus.Register("Tap", EventHandler::Of(fail), 1);
    EXPECT_THROW(bus.Call("Tap", cq::EventArgs2Int(1, 2)), std::out_of_range);
    // The lock has to be released while the exception unwinds; otherwise the registration below
    // would be refused and the list would stay at one.
    EXPECT_FALSE(List("Tap")->locked);
    Listener a = Make("a");
    bus.Register("Tap", On(a), 2);
    EXPECT_EQ(List("Tap")->list.size(), 2u);
}

struct Base {
    int calls = 0;
    // Would answer true only from the 101st call, so the few calls made here do not consume the
    // event.
    bool OnBase(const EventArgs&) { return ++calls > 100; }
    bool OnConst(const EventArgs&) const { return false; }
};
// Gives Derived a non-empty first base, which in the usual layout puts Base at a different address
// from the whole object.
struct Other {
    int pad = 0;
};
struct Derived : Other, Base {};

bool FreeHandler(const EventArgs&) { return false; }
bool OtherFreeHandler(const EventArgs&) { return false; }

TEST(EventHandlerTest, IdentityIsObjectAndMethodWhicheverWayTheHandlerWasMade) {
    Derived d;
    Base* asBase = &d;
    // The two pointers may differ in value yet name the same Base, so identity has to rest on the
    // converted pointer.
    EXPECT_EQ(EventHandler(&d, &Base::OnBase), EventHandler(asBase, &Base::OnBase));
    EXPECT_EQ(EventHandler::Bind<&Base::OnBase>(&d), EventHandler(asBase, &Base::OnBase));
    // Adding const to the object pointer does not change the identity either.
    EXPECT_EQ(EventHandler::Bind<&Base::OnConst>(&d), EventHandler(static_cast<const Derived*>(&d), &Base::OnConst));
    EXPECT_NE(EventHandler(&d, &Base::OnBase), EventHandler(&d, &Base::OnConst));
    EXPECT_EQ(EventHandler(&FreeHandler), EventHandler(&FreeHandler));
    EXPECT_NE(EventHandler(&FreeHandler), EventHandler(&OtherFreeHandler));

    // Both forms reach the method on the right subobject.
    EventHandler::Bind<&Base::OnBase>(&d)(EventArgs());
    EventHandler(&d, &Base::OnBase)(EventArgs());
    // Both calls count on the same object; a pointer left unadjusted would have changed memory
    // outside Base.
    EXPECT_EQ(d.calls, 2);
}

TEST_F(EventBusTest, HandlersMayAddManyNamesWhileTheirOwnIsDispatched) {
    // Enough new names to grow the name table several times during one dispatch.
    std::vector<Listener> others;
    others.reserve(300);
    // The vector is filled before the dispatch begins, because the handlers keep pointers to its
    // elements and growth would move them.
    for (int i = 0; i < 300; ++i) others.push_back(Make("n" + std::to_string(i)));
    struct Grower {
        EventDispatcher* bus;
        std::vector<Listener>* others;
        bool OnTap(const EventArgs&) {
            for (std::size_t i = 0; i < others->size(); ++i)
                bus->Register("name" + std::to_string(i), EventHandler(&(*others)[i], &Listener::OnEvent), 1);
            return false;
        }
    } grower{&bus, &others};
    Listener after = Make("after");
    bus.Register("Tap", EventHandler(&grower, &Grower::OnTap), 1);
    // Runs after the grower, so its journal entry shows that the walk over "Tap" carried on after
    // the name table grew.
    bus.Register("Tap", On(after), 2);
    bus.Call("Tap", cq::EventArgs1Int(4));
    EXPECT_EQ(journal, std::vector<std::string>{"after:4"});
    // Steps of 37 sample nine names, from 0 to 296, each expected to reach its own listener.
    for (int i = 0; i < 300; i += 37) {
        journal.clear();
        bus.Call("name" + std::to_string(i), cq::EventArgs1Int(i));
        EXPECT_EQ(journal, std::vector<std::string>{"n" + std::to_string(i) + ":" + std::to_string(i)});
    }
    // The names run from name0 to name299, so this is the first one never registered.
    EXPECT_EQ(List("name300"), nullptr);
    EXPECT_EQ(List(""), nullptr);
}

class GameEventDispatcherTest : public ::testing::Test {
protected:
    // The tests create game objects, so a scene is set up first.
    void SetUp() override { eng::SceneManager::CreateScene("persistent"); }
    // Some tests shut the engine down themselves, so this can be a second shutdown in a row.
    void TearDown() override { eng::Engine::Shutdown(); }
};

TEST_F(GameEventDispatcherTest, TheFirstInTheScenesIsTheInstanceAndASecondIsReported) {
    // Also shows that no instance was left over from an earlier test.
    ASSERT_EQ(cq::GameEventDispatcher::Instance(), nullptr);
    auto* first = eng::GameObject::Create("Bus");
    auto* bus = first->AddComponent<cq::GameEventDispatcher>();
    EXPECT_EQ(cq::GameEventDispatcher::Instance(), bus);

    cqtest::LogCapture log;
    eng::GameObject::Create("SecondBus")->AddComponent<cq::GameEventDispatcher>();
    // The later component does not take over; the error names the object that holds the first one.
    EXPECT_EQ(cq::GameEventDispatcher::Instance(), bus);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("has already exists in scene.(Bus)"), std::string::npos) << log.lines[0];

    // Teardown destroys both; the instance does not dangle.
    eng::Engine::Shutdown();
    EXPECT_EQ(cq::GameEventDispatcher::Instance(), nullptr);
}

// A component's held handlers: none while there is no bus (so a later set-up registers them), all gone
// together on Clear or at the holder's end, and nothing touched when the bus went first (a teardown).
TEST_F(GameEventDispatcherTest, HeldListenersGoOnTheBusTogetherAndLeaveItTogether) {
    std::vector<std::string> journal;
    Listener a{"a", &journal}, b{"b", &journal};
    cq::BusListeners early;
    early.Add("Tap", EventHandler(&a, &Listener::OnEvent), 100);
    // With no bus the handler is dropped, not queued: creating the bus later does not register it,
    // and the holder must add it again.
    EXPECT_TRUE(early.Empty());

    auto* bus = eng::GameObject::Create("Bus")->AddComponent<cq::GameEventDispatcher>();
    // Counts are compared with this baseline, so the checks do not depend on the bus starting out
    // empty.
    const std::size_t before = bus->HandlerCount();
    {
        cq::BusListeners held;
        held.Add("Tap", EventHandler(&a, &Listener::OnEvent), 200);
        held.Add("Tap", EventHandler(&b, &Listener::OnEvent), 100);
        held.Add("Other", EventHandler(&a, &Listener::OnOther), 100);
        EXPECT_EQ(bus->HandlerCount(), before + 3);
        bus->Call("Tap", cq::EventArgs1Int(1));
        // Priority decides the order across held handlers too: b at 100 runs before a at 200
        // although it was added later.
        EXPECT_EQ(journal, (std::vector<std::string>{"b:1", "a:1"}));
        held.Clear();
        EXPECT_TRUE(held.Empty());
        EXPECT_EQ(bus->HandlerCount(), before);
        // A cleared holder can be used again; this handler is left in place for the end of the
        // scope to remove.
        held.Add("Tap", EventHandler(&b, &Listener::OnEvent), 100);
        EXPECT_EQ(bus->HandlerCount(), before + 1);
    }
    EXPECT_EQ(bus->HandlerCount(), before);

    cq::BusListeners outliving;
    outliving.Add("Tap", EventHandler(&a, &Listener::OnEvent), 100);
    EXPECT_FALSE(outliving.Empty());
    eng::Engine::Shutdown();
    // The bus is already gone, so Clear may only forget its entries and must not try to unregister
    // them.
    outliving.Clear();
    EXPECT_TRUE(outliving.Empty());
}

}  // namespace
