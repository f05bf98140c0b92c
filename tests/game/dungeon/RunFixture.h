// A whole game world for the run tests: the long-lived managers in a base scene of their own, the real
// content tables, the shipped scenes, and the asset archives that `cragmoor pack` makes from the content
// folder, all driven frame by frame at a fixed step.
#pragma once

#include <functional>
#include <list>

#include "DungeonFixture.h"
#include "game/frame/EventNames.h"
#include "support/RunWorldTest.h"

namespace dungeontest {

using cqtest::kDt;

class RunWorld : public cqtest::RunWorldTest {
protected:
    void SetUp() override {
        OpenWorld("run_base", cqtest::RunManagers());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Level());
        LoadArchives({"layouts", "rooms", "galleries_tiles"});
    }

    // Plays the loading curtain's part: what the run asks for comes back as the matching load.
    void RelayLoads() {
        auto& h = relays.emplace_back([](const cq::EventArgs& a) {
            Bus()->Call(cq::EventNames::LoadSceneInDungeon, a);
            return false;
        });
        Bus()->Register(cq::EventNames::SwitchSceneInDungeon, cq::EventHandler::Of(h), 900);
    }

    // Goes down and waits for the new floor.
    void GoDown(float delay, int levels) {
        AwaitFloor([&] {
            Level()->DelayLoadNextFloor(delay, levels);
            EXPECT_GT(Level()->TileProtection(), 0);
        });
    }

    std::list<std::function<bool(const cq::EventArgs&)>> relays;
};

}  // namespace dungeontest
