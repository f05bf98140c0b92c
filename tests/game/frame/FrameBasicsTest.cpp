/*
 * Checks three small building blocks of the game frame: the id counter, models that can return to
 * a pool, and the one-shot timer. Ids are drawn both directly and by constructing a model, so the
 * two routes must share one counter. The model tests let a journal record the Init and Release
 * hooks while a minimal pool stands in for a real one. The timer tests drive time by hand through
 * Update, so the results depend on the steps passed in and not on a clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/frame/IdGenerator.h"
#include "game/frame/Model.h"
#include "game/frame/Timer.h"

namespace {

TEST(IdGeneratorTest, TheFirstIdsOfARunCountFrom1001) {
    // A fresh process, so that ids drawn by other tests do not count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The parent process sees just the exit status, so the three comparisons are folded into it.
    // The model is built between two direct calls and must take 1002 for the second call to get
    // 1003.
    EXPECT_EXIT(
        {
            int a = cq::IdGenerator::NewID();
            cq::Model model;
            int c = cq::IdGenerator::NewID();
            std::exit(a == 1001 && model.ID() == 1002 && c == 1003 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(IdGeneratorTest, TheCounterWrapsPastItsLimitWithoutOverflow) {
    // Take works on a counter passed by the caller, so the limit is reached without drawing two
    // billion ids. The sum 1001 + 2147483630 exceeds the int range, so it is formed unsigned and
    // the expected id is negative.
    int counter = cq::IdGenerator::kCounterLimit - 1;
    EXPECT_EQ(cq::IdGenerator::Take(counter), static_cast<int>(1001u + 2147483630u));
    EXPECT_EQ(counter, cq::IdGenerator::kCounterLimit);
    cq::IdGenerator::Take(counter);
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(cq::IdGenerator::Take(counter), 1001);
    EXPECT_EQ(counter, 1);

    // The shared counter may already have been advanced by other tests, so just the step between
    // two ids is compared.
    int before = cq::IdGenerator::NewID();
    EXPECT_EQ(cq::IdGenerator::NewID(), before + 1);
}

struct Tracked : cq::Model {
    std::vector<std::string>* journal;
    explicit Tracked(std::vector<std::string>* j) : journal(j) {}
    void Init() override { journal->push_back("init"); }
    void Release() override { journal->push_back("release"); }
};

struct TestPool : cq::ModelPoolBase {
    std::vector<cq::Model*> idle;
    // Release runs before the model is stored, which gives the journal its closing "release". The
    // pool keeps a plain pointer and does not own the model.
    void AddToPool(cq::Model* model) override {
        model->Release();
        idle.push_back(model);
    }
    // Adopt ties the model to this pool, and that tie is what lets a later Recycle succeed and
    // reach AddToPool.
    void HandOut(cq::Model& model) {
        Adopt(model, this);
        model.Init();
    }
};

TEST(ModelTest, CreatedModelsAreInitialisedAndOnlyPooledOnesRecycle) {
    std::vector<std::string> journal;
    auto model = cq::Model::Create<Tracked>(&journal);
    EXPECT_EQ(journal, std::vector<std::string>{"init"});
    // A refused Recycle must leave the model untouched, so no "release" is journalled.
    EXPECT_FALSE(model->Recycle());
    EXPECT_EQ(journal, std::vector<std::string>{"init"});

    TestPool pool;
    pool.HandOut(*model);
    EXPECT_TRUE(model->Recycle());
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "init", "release"}));
    EXPECT_EQ(pool.idle, std::vector<cq::Model*>{model.get()});

    // A copy draws its own id and does not inherit the pool, otherwise one pool could receive an
    // object it never handed out.
    Tracked copy(*model);
    EXPECT_NE(copy.ID(), model->ID());
    EXPECT_FALSE(copy.Recycle());
}

TEST(TimerTest, FiresOnceWhenTheDelayIsReachedAndStaysStopped) {
    int fired = 0;
    cq::Timer timer(2.0f, [&] { ++fired; });
    timer.Update(1.5f);
    EXPECT_FALSE(timer.IsStop());
    EXPECT_EQ(timer.Value(), 1.5f);
    EXPECT_EQ(timer.CountDown(), 0.5f);
    EXPECT_EQ(timer.Progress(), 0.75f);

    // 1.5 + 1.0 passes the delay of 2.0, so the value is clamped to 2.0 and the countdown does not
    // go negative.
    timer.Update(1.0f);
    EXPECT_TRUE(timer.IsStop());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Value(), 2.0f);
    EXPECT_EQ(timer.CountDown(), 0.0f);
    EXPECT_EQ(timer.Progress(), 1.0f);

    timer.Update(5.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Value(), 2.0f);

    timer.Reset();
    EXPECT_FALSE(timer.IsStop());
    EXPECT_EQ(timer.Value(), 0.0f);
    timer.Update(2.0f);
    EXPECT_EQ(fired, 2);
}

TEST(TimerTest, ResetsKeepWhatTheySayTheyKeep) {
    int first = 0, second = 0;
    cq::Timer timer(1.0f, [&] { ++first; });
    timer.Update(1.0f);
    timer.Reset([&] { ++second; });
    timer.Update(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // A null callback is allowed: the timer still runs and stops, it just calls nothing.
    timer.Reset(3.0f, nullptr);
    timer.Update(2.9f);
    EXPECT_FALSE(timer.IsStop());
    timer.Update(0.1f);
    EXPECT_TRUE(timer.IsStop());
}

TEST(TimerTest, ANonPositiveDelayFiresOnTheFirstUpdate) {
    for (float delay : {0.0f, -1.0f}) {
        int fired = 0;
        cq::Timer timer(delay, [&] { ++fired; });
        // With a delay of zero or less, progress cannot be a plain quotient; it is 0 before firing
        // and 1 after.
        EXPECT_EQ(timer.Progress(), 0.0f);
        timer.Update(0.0f);
        EXPECT_TRUE(timer.IsStop());
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(timer.Progress(), 1.0f);
    }
}

TEST(TimerTest, AResetFromTheCallbackIsUndoneAndReplacingTheCallbackIsSafe) {
    cq::Timer timer;
    int runs = 0;
    const std::string text = "a string long enough to live outside any small-buffer storage of the callback";
    std::string captured = text;
    timer.Reset(1.0f, [&timer, &runs, &text, captured] {
        ++runs;
        timer.Reset([&runs] { runs += 100; });  // destroys the running callback's stored copy
        EXPECT_EQ(captured, text);              // still readable: the running callback was kept alive
    });
    timer.Update(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(timer.IsStop());  // the reset made inside the callback does not survive it
    // The inner Reset cleared the elapsed time, so the value is 0 here and not 1.0, although the
    // timer is stopped.
    EXPECT_EQ(timer.Value(), 0.0f);
    timer.Reset();
    timer.Update(1.0f);
    EXPECT_EQ(runs, 101);  // the callback given inside the first one is the one kept
}

}  // namespace
