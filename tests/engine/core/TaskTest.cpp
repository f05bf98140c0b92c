/*
 * Checks when coroutine tasks run and resume as Engine::Step advances the clock, and what stopping
 * does to them. Tasks::Start runs a task at once up to its first wait, and waits on the clock end
 * inside later steps. Tasks hold the fixture's log by reference, so TearDown shuts the engine down
 * while the log still exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/task/Task.h"

namespace {

constexpr float kDt = 0.1f;

class TaskTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Engine::Shutdown(); }
    std::vector<std::string> log;
};

eng::Task Steps(std::vector<std::string>& log) {
    log.push_back("start@" + std::to_string(eng::Time::FrameCount()));
    co_await eng::NextFrame();
    log.push_back("next@" + std::to_string(eng::Time::FrameCount()));
    // Two frames of 0.1 s give 0.2 s, which is too short; the third gives 0.3 s, so this wait
    // spans three frames.
    co_await eng::Seconds(0.25f);
    log.push_back("seconds@" + std::to_string(eng::Time::FrameCount()));
    co_await eng::EndOfFrame();
    log.push_back("end@" + std::to_string(eng::Time::FrameCount()));
}

eng::Task Child(std::vector<std::string>& log) {
    co_await eng::NextFrame();
    log.push_back("child done");
}

eng::Task Parent(std::vector<std::string>& log) {
    co_await Child(log);
    log.push_back("parent resumed");
}

TEST_F(TaskTest, WaitsFollowTheFixedClock) {
    eng::Tasks::Start(Steps(log));
    ASSERT_EQ(log, std::vector<std::string>{"start@0"});
    for (int i = 0; i < 5; ++i) eng::Engine::Step(kDt);
    // Started on frame 0; the quarter second from frame 1 has passed at frame 4 (0.1 s steps).
    EXPECT_EQ(log, (std::vector<std::string>{"start@0", "next@1", "seconds@4", "end@4"}));
    EXPECT_EQ(eng::Tasks::Count(), 0u);
}

TEST_F(TaskTest, AwaitingATaskResumesWhenItFinishes) {
    auto h = eng::Tasks::Start(Parent(log));
    EXPECT_TRUE(h.IsRunning());
    eng::Engine::Step(kDt);
    // The child's end resumes the parent within the same step, with no extra frame between them.
    EXPECT_EQ(log, (std::vector<std::string>{"child done", "parent resumed"}));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(TaskTest, StoppedTasksNeverResume) {
    auto op = std::make_shared<eng::AsyncOperation>();
    auto waiter = [](eng::AsyncOperationPtr o, std::vector<std::string>& l) -> eng::Task {
        co_await eng::Await(o);
        l.push_back("resumed");
    };
    auto a = eng::Tasks::Start(waiter(op, log));
    auto b = eng::Tasks::Start(waiter(op, log));
    // Both tasks wait on the same operation. Stopping one must leave the other's wait in place, so
    // a single "resumed" is expected. A stopped task does not count as done.
    a.Stop();
    op->Complete();
    eng::Engine::Step(kDt);
    EXPECT_EQ(log, std::vector<std::string>{"resumed"});
    EXPECT_FALSE(a.IsDone());
    EXPECT_TRUE(b.IsDone());

    // The variable's address serves as the owner key; its value is not used.
    int owner = 0;
    eng::Tasks::Start(Steps(log), &owner);
    eng::Tasks::StopOwner(&owner);
    eng::Engine::Step(kDt);
    // One step has run, so the frame count is 1 and the first part of Steps logs start@1 inside
    // Start. The stop comes before the next frame, so no next@2 follows.
    EXPECT_EQ(log.back(), "start@1");
}

// The text is held by reference across two waits, so the string must outlive this task.
eng::Task Reader(const std::string& text, std::vector<std::string>& log) {
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    log.push_back("read " + text);
}

eng::Task Owner(std::vector<std::string>& log) {
    std::string local(40, 'x');
    co_await Reader(local, log);
}

// The awaited task uses the awaiting task's locals, so stopping the one stops the other.
TEST_F(TaskTest, StoppingATaskStopsTheTaskItAwaits) {
    auto h = eng::Tasks::Start(Owner(log));
    h.Stop();
    // Reader waits two frames, so four steps would be enough for it to log if it were still alive.
    for (int i = 0; i < 4; ++i) eng::Engine::Step(kDt);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(eng::Tasks::Count(), 0u);
}

}  // namespace
