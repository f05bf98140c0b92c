// The save file against the runtime's own formatter (Mono) with the game's account classes: files the
// runtime writes dump to the canonical JSON, and files `cragmoor save write` makes read back in the runtime
// as the same account.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nrbf/peer/MonoPeer.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/AccountJson.h"
#include "game/save/Serializer.h"
#include "support/TempDir.h"

namespace {

const char* const kSamples[] = {"fresh", "rich", "nulls", "account2", "account1", "account0"};

class SaveMono : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        samples = new cqtest::TempDir();
        std::string out;
        ASSERT_EQ(cqtest::RunPeer({"accounts", samples->Path().string()}, out), 0) << out;
    }
    static void TearDownTestSuite() {
        delete samples;
        samples = nullptr;
    }
    static inline cqtest::TempDir* samples = nullptr;
    cqtest::TempDir dir;

    static std::string Expected(const std::string& name) {
        return cqtest::ReadFile(cqtest::SourceDir() / "tests/game/save/expected" / (name + ".json"));
    }
    // The JSON up to its "shared" groups: `save write` writes records unshared.
    static std::string WithoutShared(const std::string& json) { return json.substr(0, json.find("\n  \"shared\"")); }
    static std::string Peer(const std::vector<std::string>& args) {
        std::string out;
        EXPECT_EQ(cqtest::RunPeer(args, out), 0) << out;
        return out;
    }
    static std::string Cragmoor(const std::vector<std::string>& args, int expectedStatus = 0) {
        std::string command = cqtest::ShellQuote((cqtest::BinaryDir() / "cragmoor").string()) + " save";
        for (const auto& a : args) command += " " + cqtest::ShellQuote(a);
        std::string out;
        EXPECT_EQ(cqtest::RunCommand(command, out), expectedStatus) << command;
        return out;
    }
};

// Every version the runtime wrote reads as its stored class and prints, upgraded, as the committed JSON;
// the shared records (one time for several rooms, one pair in two lists) are found. Written again from
// the same account, the bytes are the runtime's own.
TEST_F(SaveMono, RuntimeFilesDumpToTheCanonicalJsonAndReencodeToTheSameBytes) {
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        std::string bytes = cqtest::ReadFile(samples->Path() / (std::string(name) + ".sav"));
        cq::StoredAccount stored;
        std::string error;
        ASSERT_TRUE(cq::AccountIOHandler::Inspect(bytes, stored, error)) << error;
        EXPECT_EQ(stored.outerVersion, 101070);
        std::string reencoded;
        ASSERT_TRUE(cq::AccountIOHandler::Encode(*stored.account, stored.outerVersion, reencoded, error)) << error;
        EXPECT_EQ(reencoded, bytes);
        EXPECT_EQ(cq::AccountJson::Dump(stored), Expected(name));
    }
}

// `save write` of the JSON makes a file that the runtime reads as the same account as its own file (the
// tree form ignores sharing, which `save write` does not restore), and that `save dump` prints as the JSON
// again after the runtime has read and rewritten it.
TEST_F(SaveMono, WrittenFilesReadInTheRuntimeAsTheSameAccount) {
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        auto json = dir / (std::string(name) + ".json");
        auto ours = dir / (std::string(name) + ".sav");
        auto resaved = dir / (std::string(name) + "-resaved.sav");
        cqtest::WriteFile(json, Expected(name));
        Cragmoor({"write", json.string(), ours.string()});
        std::string original = (samples->Path() / (std::string(name) + ".sav")).string();
        std::string theirs = Peer({"account", original});
        // The JSON shows the upgraded account, where a stored Account2's missing checkpoints are an empty list.
        if (std::string(name) == "account2") {
            std::size_t at = theirs.find("_checkpoints=null");
            ASSERT_NE(at, std::string::npos);
            theirs.replace(at + 13, 4, "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
                                       "Culture=neutral, PublicKeyToken=b77a5c561934e089]]{_items=System.String[][0]{},"
                                       "_size=Int32:0,_version=Int32:0}");
        }
        EXPECT_EQ(Peer({"account", ours.string()}), theirs);
        Peer({"resave", ours.string(), resaved.string()});
        EXPECT_EQ(WithoutShared(Cragmoor({"dump", resaved.string()})), WithoutShared(Expected(name)));
        EXPECT_EQ(Cragmoor({"check", ours.string()}).rfind("ok ", 0), 0u);
    }
}

TEST_F(SaveMono, BadFilesAreRefusedWithTheReason) {
    std::string rich = cqtest::ReadFile(samples->Path() / "rich.sav");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string inner;
    {
        cq::StoredAccount stored;
        std::string error;
        ASSERT_TRUE(cq::AccountIOHandler::Inspect(rich, stored, error));
        ASSERT_TRUE(cq::Serializer::Serialize_binary(*stored.account, inner, error));
    }
    // The byte before the outer end record is the inner level's own end record.
    std::string damaged = rich;
    damaged[damaged.size() - 2] = 42;
    const Case cases[] = {
        {"truncated", rich.substr(0, rich.size() / 2), "array of 4220 Byte exceeds the 2031 bytes left"},
        {"damaged inner level", damaged, "AccountIOHandler.data: offset 4220: unexpected record type 42"},
        {"garbage", std::string(300, '\x07'), "not a serialization stream"},
        {"inner level alone", inner, "not an AccountIOHandler"},
        {"empty", "", "stream ends inside the stream header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = dir / "bad.sav";
        cqtest::WriteFile(path, c.bytes);
        std::string command = cqtest::ShellQuote((cqtest::BinaryDir() / "cragmoor").string()) + " save dump " +
                              cqtest::ShellQuote(path.string()) + " 2>&1 >/dev/null";
        std::string out;
        EXPECT_EQ(cqtest::RunCommand(command, out), 1);
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

}  // namespace
