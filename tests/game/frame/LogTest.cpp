/*
 * Checks the log component by reading its file back while the component is still alive, so the
 * tests also depend on lines being flushed as they are written. The fixture redirects the cache
 * folder to a temporary directory before it creates the component. Messages come either from the
 * static calls of the log or straight from the engine console, and both end up in the same file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Folders.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/frame/Log.h"
#include "support/TempDir.h"

namespace {

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::SetCache(dir.Path().string());
        eng::SceneManager::CreateScene("base");
        log = eng::GameObject::Create("Log")->AddComponent<cq::Log>();
    }
    // The lowest priority, the fixed clock and the cache folder are global state that outlives a
    // test, so they are put back here for the tests that follow.
    void TearDown() override {
        cq::Log::SetLowestPriority(cq::Log::Priority::Debug);
        eng::Engine::Shutdown();
        eng::Clock::Release();
        eng::Folders::SetCache("");
    }
    // Reads the whole file afresh on each call. A final newline adds no empty entry, so the line
    // counts in the tests are exact.
    std::vector<std::string> Lines() {
        std::istringstream in(cqtest::ReadFile(log->FilePath()));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    cqtest::TempDir dir;
    cq::Log* log = nullptr;
};

TEST_F(LogFile, EveryMessageIsAFlushedTimeStampedLine) {
    cq::Log::Info("3d touch checking:{0}", true);
    cq::Log::Error("can not create new element for pool {0}", "numberChange");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    std::regex stamp(R"(^\[\d\d:\d\d:\d\d\.\d\d\d\])");
    EXPECT_TRUE(std::regex_search(lines[0], stamp));
    // The stamp "[hh:mm:ss.mmm]" is 14 characters long, so substr(14) starts right after it.
    EXPECT_EQ(lines[0].substr(14), "[Info]3d touch checking:True");
    EXPECT_EQ(lines[1].substr(14), "[Err]can not create new element for pool numberChange");
    EXPECT_FALSE(std::regex_search(lines[2], stamp)) << "the stack line follows an error";
}

TEST_F(LogFile, TheLowestPriorityFiltersPrintingNotTheEnginesMessages) {
    cq::Log::SetLowestPriority(cq::Log::Priority::Error);
    cq::Log::Warn("hidden");
    cq::Log::Error("shown");
    cq::Log::Fatal("shown too");
    cq::Log::SetLowestPriority(cq::Log::Priority::Closed);
    cq::Log::Fatal("hidden");
    eng::Console::Write(eng::LogType::Log, "engine line");
    auto lines = Lines();
    // The two printed errors take two lines each, message and stack, and the engine line takes
    // one: 2 + 2 + 1 = 5, with the messages at 0, 2 and 4. The engine line gets through although
    // the priority is Closed.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(14), "[Err]shown");
    EXPECT_EQ(lines[2].substr(14), "[Fatal]shown too");
    EXPECT_EQ(lines[4].substr(14), "engine line");
}

TEST_F(LogFile, TheFileIsNamedFromTheDateOrTheDevice) {
    eng::Clock::Fix(1473008589000);  // a moment whose fields have no leading zeros in most zones
    // The fixture's own log was created before the clock was fixed, so a second one is needed to
    // get a name from the known moment.
    auto* second = eng::GameObject::Create("Log2")->AddComponent<cq::Log>();
    auto t = eng::Clock::Now();
    std::string name = std::filesystem::path(second->FilePath()).filename().string();
    if (eng::Device::IsDebugBuild())
        EXPECT_EQ(name, eng::Format("{0}_{1}_{2}_{3}_{4}_{5}.log", t.year, t.month, t.day, t.hour, t.minute, t.second));
    else
        EXPECT_EQ(name, eng::Device::UniqueIdentifier() + ".log");
}

}  // namespace
