// Analytics delivered for real: the events file in the state folder (lines, rotation, consent) and the
// HTTP collector against a collector on 127.0.0.1 that answers well, badly, slowly or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/dungeon/DungeonServices.h"
#include "game/frame/EventNames.h"
#include "game/frame/GameEventDispatcher.h"
#include "game/frame/LogCapture.h"
#include "game/home/PlayerManager.h"
#include "game/save/Account.h"
#include "game/services/AnalyticeManager.h"
#include "game/services/CollectorInstance.h"
#include "game/services/EventsFileInstance.h"
#include "game/services/LocalCollector.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Waits for something the worker thread does; the deadline only ends a test that would otherwise hang.
bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

std::vector<json> Lines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
    return out;
}

class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Folders::SetConfig((dir / "config").string());
        eng::Folders::SetState((dir / "state").string());
        eng::Preferences::Reload();
    }
    void TearDown() override {
        cq::AnalyticeManager::StopSending();
        eng::Folders::SetConfig("");
        eng::Folders::SetState("");
        eng::Preferences::Reload();
    }
    cqtest::TempDir dir;
    std::string EventsPath() { return (dir / "state" / "events.jsonl").string(); }

    static cq::CollectorInstance::Options Quick(const std::string& url) {
        cq::CollectorInstance::Options o;
        o.url = url;
        o.timeoutMs = 1000;
        o.retryStartMs = 20;
        o.retryMaxMs = 100;
        return o;
    }
    // Events "e0".."e<n-1>", each with its index as value.
    static void SendNumbered(int n, int from = 0) {
        for (int i = from; i < from + n; ++i) cq::AnalyticeManager::SendEvent("e" + std::to_string(i), std::to_string(i));
    }
    // The names of the events of every batch the collector accepted in full, in order.
    static std::vector<std::string> Names(const json& batch) {
        std::vector<std::string> names;
        for (const auto& e : batch["events"]) names.push_back(e["event"]);
        return names;
    }
};

// The analytics manager of the base scene starts the back ends; the game's three ways of reporting (the
// progression, the run, the account) all arrive, in each of the three forms, as one JSON line per event.
// "usage_app_start" comes first and "usage_game_start" with the first arrival at home only.
TEST_F(Analytics, EveryEventIsOneLineOfTheEventsFile) {
    eng::Folders::SetData((dir / "data").string());
    eng::SceneManager::CreateScene("base");
    eng::GameObject::Create("Events")->AddComponent<cq::GameEventDispatcher>();
    eng::GameObject::Create("Analytics")->AddComponent<cq::AnalyticeManager>();
    auto* player = eng::GameObject::Create("Player")->AddComponent<cq::PlayerManager>();
    eng::Engine::Step(1.0f / 32);
    ASSERT_TRUE(cq::AnalyticeManager::Started());
    cq::GameEventDispatcher::Instance()->Call(cq::EventNames::LoadHome);
    cq::GameEventDispatcher::Instance()->Call(cq::EventNames::LoadHome);
    player->ChangeCoinAtOther(5);
    cq::DungeonServices::SendEvent("prog_run_detail", {{"attributes", "31"}, {"end_level", "4"}, {"kills", "7"}});
    cq::DungeonServices::SendEvent("prog_level_2", {});
    auto account = cq::Account4::Create();
    account->AddArtifactByShard("relic_a", 1);
    account->AddArtifactByShard("relic_b", 1);
    account->SetArtifact("relic_a", 0, 0);
    account->SetArtifact("relic_b", 0, 0);
    eng::Engine::Shutdown();
    eng::Folders::SetData("");
    EXPECT_FALSE(cq::AnalyticeManager::Started());
    cq::DungeonServices::SendEvent("after_stop", {});

    const std::vector<json> lines = Lines(EventsPath());
    const json expected[] = {
        {{"event", "usage_app_start"}},
        {{"event", "usage_game_start"}},
        {{"event", "eco_coin_get"}, {"value", "5"}},
        {{"event", "prog_run_detail"}, {"params", {{"attributes", "31"}, {"end_level", "4"}, {"kills", "7"}}}},
        {{"event", "prog_level_2"}},
        {{"event", "prog_relic_placed"}, {"params", {{"relic_id", "relic_a"}, {"count", "1"}}}},
        {{"event", "prog_relic_placed"}, {"params", {{"relic_id", "relic_a"}, {"count", "-1"}}}},
        {{"event", "prog_relic_placed"}, {"params", {{"relic_id", "relic_b"}, {"count", "1"}}}},
    };
    ASSERT_EQ(lines.size(), std::size(expected)) << json(lines).dump();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(lines[i].is_object());
        EXPECT_TRUE(lines[i]["time"].is_number_integer());
        json rest = lines[i];
        rest.erase("time");
        EXPECT_EQ(rest, expected[i]);
    }
}

// At 1 MiB the file moves to events.1.jsonl, the older ones shift up, and only three old files stay;
// no line is ever split between two files.
TEST_F(Analytics, TheEventsFileRotatesAndKeepsThreeOldFiles) {
    auto file = std::make_shared<cq::EventsFileInstance>(EventsPath());
    cq::AnalyticeManager::StartSending({file});
    const std::string filler(1000, 'x');
    const int count = 5000;  // about 5 MiB
    for (int i = 0; i < count; ++i) cq::AnalyticeManager::SendEvent("e" + std::to_string(i), filler);
    cq::AnalyticeManager::StopSending();

    EXPECT_FALSE(std::filesystem::exists(file->OldPath(4)));
    int newest = count;
    for (const std::string& path : {file->Path(), file->OldPath(1), file->OldPath(2), file->OldPath(3)}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_LE(std::filesystem::file_size(path), cq::EventsFileInstance::kRotateBytes);
        const auto lines = Lines(path);
        ASSERT_FALSE(lines.empty());
        // Each older file ends just before the next newer one begins.
        EXPECT_EQ(lines.back()["event"], "e" + std::to_string(newest - 1));
        for (const auto& l : lines) ASSERT_EQ(l["value"], filler);
        newest -= static_cast<int>(lines.size());
    }
}

// Without consent nothing is recorded or posted, and what waited for the collector is dropped.
TEST_F(Analytics, WithdrawnConsentStopsBothBackEnds) {
    cqtest::LocalCollector collector(dir.Path());
    collector.SetMode("error");
    auto file = std::make_shared<cq::EventsFileInstance>(EventsPath());
    auto post = std::make_shared<cq::CollectorInstance>(Quick(collector.Url()));
    cq::AnalyticeManager::StartSending({file, post});
    SendNumbered(3);
    ASSERT_TRUE(WaitFor([&] { return !collector.Received().empty(); }));
    cq::AnalyticeManager::SetConsent(false);
    EXPECT_EQ(post->Pending(), 0u);
    SendNumbered(2, 3);
    collector.SetMode("ok");
    cq::AnalyticeManager::SetConsent(true);
    SendNumbered(1, 5);
    ASSERT_TRUE(WaitFor([&] { return post->Delivered() == 1; }));
    EXPECT_EQ(post->Pending(), 0u);
    // A batch already on its way when consent went may still have arrived; nothing cleared is posted after.
    const auto received = collector.Received();
    EXPECT_EQ(Names(received.back()), std::vector<std::string>{"e5"});
    const std::vector<std::string> before{"e0", "e1", "e2"};
    for (const auto& batch : received) {
        const auto names = Names(batch);
        if (std::find(names.begin(), names.end(), "e5") != names.end()) {
            EXPECT_EQ(names, std::vector<std::string>{"e5"});
            continue;
        }
        for (const auto& n : names) EXPECT_NE(std::find(before.begin(), before.end(), n), before.end()) << n;
    }
    std::vector<std::string> recorded;
    for (const auto& l : Lines(EventsPath())) recorded.push_back(l["event"]);
    EXPECT_EQ(recorded, (std::vector<std::string>{"e0", "e1", "e2", "e5"}));
    EXPECT_EQ(eng::Preferences::GetInt("Analytics", 1), 1);
}

// Whatever the collector does wrong leaves the events queued; once it answers properly they all arrive,
// in order, and the log says once what went wrong and once that it works again.
TEST_F(Analytics, BadAnswersChangeNothingUntilTheCollectorTakesTheBatch) {
    for (const char* mode : {"garbage", "partial", "redirect", "huge", "error", "slow"}) {
        SCOPED_TRACE(mode);
        cqtest::TempDir folder;
        cqtest::LocalCollector collector(folder.Path());
        collector.SetMode(mode);
        auto post = std::make_shared<cq::CollectorInstance>(Quick(collector.Url()));
        cqtest::LogCapture log;
        cq::AnalyticeManager::StartSending({post});
        // Sent while the collector misbehaves: the frame never waits for it.
        SendNumbered(5);
        ASSERT_TRUE(WaitFor([&] { return collector.Received().size() >= 2; }));
        EXPECT_EQ(post->Delivered(), 0u);
        EXPECT_EQ(post->Pending(), 5u);
        collector.SetMode("ok");
        ASSERT_TRUE(WaitFor([&] { return post->Pending() == 0; }));
        EXPECT_EQ(post->Delivered(), 5u);
        const auto received = collector.Received();
        EXPECT_EQ(Names(received.back()), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
        cq::AnalyticeManager::StopSending();
        // One line per change of reason: on a loaded machine a time-out may interleave with the mode's own
        // fault, but the same reason is never told twice in a row, and the recovery is told once, last.
        std::vector<std::string> told;
        for (const auto& l : log.lines)
            if (l.find("analytics collector") != std::string::npos) told.push_back(l);
        ASSERT_GE(told.size(), 2u);
        EXPECT_NE(told.back().find("takes events again"), std::string::npos) << told.back();
        for (std::size_t i = 0; i + 1 < told.size(); ++i) {
            EXPECT_NE(told[i].find("refused a batch"), std::string::npos) << told[i];
            if (i > 0) {
                EXPECT_NE(told[i], told[i - 1]);
            }
        }
    }
}

// A collector that is not there yet: events wait in the bounded queue (the oldest give way) and reach it
// once it listens.
TEST_F(Analytics, ADeadCollectorGetsTheNewestEventsOnceItListens) {
    const int port = cqtest::FreePort();
    auto options = Quick("http://127.0.0.1:" + std::to_string(port) + "/events");
    options.queueLimit = 10;
    options.batchSize = 4;
    auto post = std::make_shared<cq::CollectorInstance>(options);
    cq::AnalyticeManager::StartSending({post});
    SendNumbered(25);
    EXPECT_EQ(post->Pending(), 10u);
    EXPECT_EQ(post->Dropped(), 15u);
    cqtest::LocalCollector collector(dir.Path(), port);
    ASSERT_TRUE(WaitFor([&] { return post->Pending() == 0; }));
    std::vector<std::string> names;
    for (const auto& batch : collector.Received()) {
        ASSERT_LE(batch["events"].size(), 4u);
        for (const auto& n : Names(batch)) names.push_back(n);
    }
    std::vector<std::string> expected;
    for (int i = 15; i < 25; ++i) expected.push_back("e" + std::to_string(i));
    EXPECT_EQ(names, expected);
}

}  // namespace
