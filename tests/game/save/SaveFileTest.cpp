// The save file on disk and in memory: both levels round trip with shared records intact, failures are
// logged and answer nothing, nothing half-written is left, and an unreadable save is kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "engine/nrbf/NrbfWriter.h"
#include "engine/platform/Clock.h"
#include "game/frame/LogCapture.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/AccountJson.h"
#include "game/save/SaveClasses.h"
#include "game/save/Serializer.h"
#include "support/TempDir.h"

namespace {

// Saving stamps the account with the wall clock; a fixed clock keeps two saves of one account equal.
class SaveFile : public ::testing::Test {
protected:
    void SetUp() override { eng::Clock::Fix(1766500000000); }
    // The fixed time is set through static calls and would outlive the fixture, so it is released
    // here before a later test in the same process reads the clock.
    void TearDown() override { eng::Clock::Release(); }
    cqtest::TempDir dir;
    std::string Path(const char* name) { return (dir / name).string(); }
};

// Builds the account most of these tests save. They rely on its details: a second floor at index 1
// with cell 2 being unlocked, an artifact placed in cell 0, one finished task, and records and
// lists reachable by two routes. Changing one of these changes what the round trip and the path
// checks below can find.
std::shared_ptr<cq::Account4> Rich() {
    auto a = cq::Account4::Create();
    a->AddFloor(60);
    (*a->buildInfos)[1]->UnlockCell(2, 30);
    a->AddShard("shard2", 4);
    a->AddArtifactByShard("sword", 3);
    a->SetArtifact("sword", 0, 0);
    a->UpgradeRecipe("recipe");
    a->RecipeLevels()->push_back(a->shards->back());  // one record in two lists
    a->SetCheckpoints(a->UnlockedArtifactSet());       // one list in two members
    // Added after the list was shared, so the entry belongs to both members at once.
    a->UnlockedArtifactSet()->push_back("set");
    a->SetCompToolLevel(2);
    a->TaskList()->push_back(std::make_shared<cq::TaskStruct>("t", "tl", 3, true));
    a->SetTaskUpdateTime(cq::SerializableTime::FromNow(100));
    a->completedTutorial = "step \"3\"";
    return a;
}

// Saves one account through the file and through memory and reads both back. The outer level holds
// the inner account stream as data, so a successful read has decoded both.
TEST_F(SaveFile, BothLevelsRoundTripWithSharedRecords) {
    auto a = Rich();
    ASSERT_TRUE(cq::AccountIOHandler::SerializeToFile(*a, Path("account.sav")));
    auto back = cq::AccountIOHandler::DeserializeFromFile(Path("account.sav"));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->updateTime, *a->updateTime);
    EXPECT_EQ(back->FloorCount(), 2);
    EXPECT_EQ(back->CompToolLevel(), 2);
    EXPECT_EQ(back->completedTutorial, "step \"3\"");
    EXPECT_EQ(back->GetArtifactRecord("sword"), 3);
    EXPECT_EQ(back->artifacts->front()->cell, 0);
    // These two checks compare pointers, not contents: the record and the list must come back as
    // one object each. Equal but separate copies would fail here.
    EXPECT_EQ(back->RecipeLevels()->back(), back->shards->back());
    EXPECT_EQ(back->Checkpoints(), back->UnlockedArtifactSet());
    EXPECT_TRUE(back->TaskList()->front()->IsFinish());
    EXPECT_EQ(*back->TaskUpdateTime(), *a->TaskUpdateTime());
    int left;
    // The clock stands still, so none of the 30 given to UnlockCell has run off and the time
    // handed back in left must still be above zero.
    EXPECT_TRUE(back->CellUnlocked(1, 2, left));
    EXPECT_GT(left, 0);

    // The string's size is the room offered to SerializeToMemory. The stream fills the first
    // length bytes, which is why the comparison with the file cuts the buffer there.
    std::string buffer(64 * 1024, '\0');
    std::int64_t length = cq::AccountIOHandler::SerializeToMemory(*a, buffer);
    ASSERT_GT(length, 0);
    EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(length)), cqtest::ReadFile(dir / "account.sav"));
    auto fromMemory = cq::AccountIOHandler::DeserializeFromMemory(buffer, static_cast<int>(length));
    ASSERT_TRUE(fromMemory);
    EXPECT_EQ(fromMemory->GetShardCount("shard2"), 4);
    // The whole buffer reads too: bytes after the stream's end do not matter.
    EXPECT_TRUE(cq::Serializer::DeserializeFromMemory(buffer));
}

// Each failing call answers null or 0 and leaves its reason in the log. The capture starts first
// so that the missing file can be shown to log nothing.
TEST_F(SaveFile, FailuresAreLoggedAndAnswerNothing) {
    cqtest::LogCapture log;
    EXPECT_FALSE(cq::AccountIOHandler::DeserializeFromFile(Path("missing.sav")));
    EXPECT_TRUE(log.lines.empty()) << "a missing file is not an error";

    cqtest::WriteFile(dir / "garbage.sav", "this is not a save file");
    EXPECT_FALSE(cq::AccountIOHandler::DeserializeFromFile(Path("garbage.sav")));
    ASSERT_EQ(log.lines.size(), 1u);
    // The text is matched letter for letter: the fixed wording, the path, then the reader's own
    // reason with its offset.
    EXPECT_NE(log.lines[0].find("error happened when openning file " + Path("garbage.sav") +
                                " : offset 1: not a serialization stream"),
              std::string::npos)
        << log.lines[0];

    auto a = Rich();
    // 100 bytes cannot hold this account. The answer must be 0, not a partial length, and the
    // caller's string must not be grown to fit.
    std::string small(100, '\0');
    EXPECT_EQ(cq::AccountIOHandler::SerializeToMemory(*a, small), 0);
    EXPECT_EQ(small.size(), 100u);
    EXPECT_NE(log.lines.back().find("error happened when writing to memory"), std::string::npos);
    EXPECT_FALSE(cq::AccountIOHandler::DeserializeFromMemory(small, 100));
    // 101 is one more than the buffer holds, so the length has to be checked against the string
    // before it is read. The log check below looks at the last line, which belongs to this call.
    EXPECT_FALSE(cq::AccountIOHandler::DeserializeFromMemory(small, 101));
    EXPECT_NE(log.lines.back().find("error happened when reading memory"), std::string::npos);
}

TEST_F(SaveFile, WritesReplaceAtomicallyAndOnlyWhenAllowed) {
    auto a = Rich();
    cqtest::WriteFile(dir / "old.sav", "old");
    // The last argument is the permission to replace. With false an existing file makes the call
    // fail and keeps its three bytes; with true the same call succeeds.
    EXPECT_FALSE(cq::Serializer::SerializeToFile(*a, Path("old.sav"), false));
    EXPECT_EQ(cqtest::ReadFile(dir / "old.sav"), "old");
    ASSERT_TRUE(cq::Serializer::SerializeToFile(*a, Path("old.sav"), true));
    EXPECT_NE(cqtest::ReadFile(dir / "old.sav"), "old");
    // The directory held nothing but old.sav, so a count of 1 shows that the write left no second
    // file behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left";

    // An account too large for the inner buffer is refused and the file on disk stays as it was.
    std::string before = cqtest::ReadFile(dir / "old.sav");
    // 1048576 bytes shared by 40000 records leaves about 26 for each. Name and number take up to
    // 15, and the stream adds a record type, ids and a list reference to each, so the total passes
    // the limit.
    for (int i = 0; i < 40000; ++i) a->shards->push_back(std::make_shared<cq::StrIntPair>("shard_" + std::to_string(i), i));
    cqtest::LogCapture log;
    EXPECT_FALSE(cq::AccountIOHandler::SerializeToFile(*a, Path("old.sav")));
    EXPECT_EQ(cqtest::ReadFile(dir / "old.sav"), before);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("exceeds the buffer of 1048576"), std::string::npos) << log.lines.back();
}

TEST_F(SaveFile, AnUnreadableSaveIsSetAsideNotOverwritten) {
    std::string path = Path("account.sav");
    std::string rich;
    {
        ASSERT_TRUE(cq::AccountIOHandler::SerializeToFile(*Rich(), path));
        rich = cqtest::ReadFile(path);
    }
    // The save ends with the inner stream and the outer end record, so losing 10 bytes cuts into
    // the inner data while the start of the file still looks like a save.
    cqtest::WriteFile(path, rich.substr(0, rich.size() - 10));
    cqtest::LogCapture log;
    // Load differs from DeserializeFromFile in that it also moves an unreadable file away, which
    // frees the path for the next save.
    EXPECT_FALSE(cq::AccountIOHandler::Load(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    std::string aside;
    // The loop keeps the last entry it sees. That is enough because the moved file is the one file
    // in the directory.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) aside = e.path().string();
    EXPECT_NE(aside.find("account.sav.unreadable-"), std::string::npos) << aside;
    EXPECT_EQ(cqtest::ReadFile(aside), rich.substr(0, rich.size() - 10));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find("was moved to " + aside), std::string::npos) << log.lines.back();

    // With the damaged file out of the way, a new save can be written under the same name and
    // loads normally.
    ASSERT_TRUE(cq::AccountIOHandler::SerializeToFile(*Rich(), path));
    EXPECT_TRUE(cq::AccountIOHandler::Load(path));
    EXPECT_FALSE(cq::AccountIOHandler::Load(Path("none.sav")));
}

// Streams naming another library still read: classes are found by name.
TEST_F(SaveFile, ClassesResolveWhateverLibraryTheStreamNames) {
    cq::Serializer::SetLibrary("OtherBuild, Version=9.9.9.9, Culture=neutral, PublicKeyToken=null");
    std::string bytes, error;
    bool ok = cq::Serializer::Serialize_binary(*Rich(), bytes, error);
    // Restored before the ASSERT_TRUE, which leaves the test when it fails; the library name is
    // static and would otherwise carry over into later tests.
    cq::Serializer::SetLibrary("");
    ASSERT_TRUE(ok) << error;
    EXPECT_NE(bytes.find("OtherBuild, Version=9.9.9.9"), std::string::npos);
    // Read while the default library is set again, so the name in the stream differs from the
    // current one and cannot be what finds the class.
    auto obj = cq::Serializer::Deserialize_binary(bytes, error);
    ASSERT_TRUE(obj) << error;
    EXPECT_EQ(obj->ClassName(), "Account4");
    EXPECT_EQ(cq::Serializer::Library(), cq::Serializer::kDefaultLibrary);
}

// A member of the wrong type is refused with the whole path to it, through lists, arrays and shared records.
TEST_F(SaveFile, MistypedMembersAreNamedByTheirPath) {
    using eng::NrbfObject;
    // A list is stored as an object whose _items member points to the backing array, so reaching
    // an item takes two steps. A wrong type on the way makes std::get throw.
    auto item = [](NrbfObject* list, std::size_t i) {
        return std::get<NrbfObject*>(std::get<NrbfObject*>(*list->Member("_items"))->elements[i]);
    };
    auto member = [](NrbfObject* o, const char* name) { return std::get<NrbfObject*>(*o->Member(name)); };
    // A member declared with another type, as another program's class could have it.
    auto retype = [](eng::NrbfGraph& g, NrbfObject* o, const char* name, eng::NrbfType type, eng::NrbfValue value) {
        // Objects of one class can share their class info, so a copy is changed; editing the
        // original would retype the other records too. Declared type and value change together to
        // keep the stream well formed, and the graph keeps the copy for the object that points to
        // it.
        auto info = std::make_shared<eng::NrbfClassInfo>(*o->classInfo);
        int i = info->MemberIndex(name);
        info->memberTypes[static_cast<std::size_t>(i)] = std::move(type);
        o->classInfo = g.Keep(info);
        o->values[static_cast<std::size_t>(i)] = value;
    };
    // damage edits one place in a freshly built graph, and error is the start of the message
    // expected for it.
    struct Case {
        const char* name;
        std::function<void(eng::NrbfGraph&, NrbfObject&)> damage;
        const char* error;
    };
    const Case cases[] = {
        {"list item member", [&](eng::NrbfGraph& g, NrbfObject& a) { retype(g, item(member(&a, "shards"), 1), "val", eng::NrbfType::String(), g.NewString("x")); },
         "account.shards[1].val: expected an Int32"},
        {"cell in a floor", [&](eng::NrbfGraph&, NrbfObject& a) {
             // cells is a plain array, so its elements are reached directly, without the _items
             // step. The declared type is left alone here and the object itself is of the wrong
             // class.
             NrbfObject* cells = member(item(member(&a, "buildInfos"), 1), "cells");
             *std::get<NrbfObject*>(cells->elements[2])->Member("timeToComplete") = item(member(&a, "shards"), 0);
         },
         "account.buildInfos[1].cells[2].timeToComplete: expected SerializableTime, found StrIntPair"},
        {"record inside a record", [&](eng::NrbfGraph& g, NrbfObject& a) {
             retype(g, member(item(member(&a, "artifacts"), 0), "artifact"), "key", eng::NrbfType::Object(), 7);
         },
         "account.artifacts[0].artifact.key: expected a string"},
        {"newest version's list", [&](eng::NrbfGraph& g, NrbfObject& a) { retype(g, item(member(&a, "_taskList"), 0), "isFinish", eng::NrbfType::Of(eng::NrbfPrimitive::Int32), 1); },
         "account._taskList[0].isFinish: expected a Boolean"},
        {"time at the top", [&](eng::NrbfGraph& g, NrbfObject& a) { retype(g, &a, "createTime", eng::NrbfType::Object(), g.NewString("noon")); },
         "account.createTime: expected SerializableTime, found a string"},
        {"list of the wrong class", [&](eng::NrbfGraph&, NrbfObject& a) { *a.Member("shards") = member(&a, "artifacts"); },
         "account.shards: expected a list of StrIntPair, found System.Collections.Generic.List`1[[Account+ArtifactRecord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Rich();
        // The first case damages shards[1], so the list needs at least two records.
        a->AddShard("shard3", 1);
        eng::NrbfGraph graph;
        eng::NrbfBuilder builder(graph);
        std::string error, bytes;
        // The nodes belong to graph, which is made anew for each case so that one case's damage
        // does not reach the next.
        NrbfObject* root = cq::SaveClasses::ToGraph(*a, builder, cq::Serializer::Library(), error);
        ASSERT_NE(root, nullptr) << error;
        c.damage(graph, *root);
        // The damaged graph must still write as a valid stream; the refusal then comes from
        // matching members to the classes and not from the format.
        ASSERT_TRUE(eng::NrbfWriter::Write(*root, bytes, error)) << error;
        EXPECT_EQ(cq::Serializer::Deserialize_binary(bytes, error), nullptr);
        // Compared as a prefix, since a message may go on, for example with the rest of a generic
        // class name.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
}

}  // namespace

namespace {

// One record reached through a million paths would print a million times: the dump refuses it.
TEST_F(SaveFile, ADumpThatWouldNotEndIsRefused) {
    // The vectors hold copies of one pointer, so memory stays small while the printed form has
    // 1001 x 1001 = 1002001 cells.
    auto a = cq::Account4::Create();
    auto cell = std::make_shared<cq::Account::CellInfo>();
    auto cells = std::make_shared<std::vector<std::shared_ptr<cq::Account::CellInfo>>>(1001, cell);
    auto floor = std::make_shared<cq::Account::BuildInfo>();
    floor->cells = cells;
    a->buildInfos->assign(1001, floor);
    cq::StoredAccount stored;
    stored.outerVersion = 101070;
    stored.account = a;
    std::string out, error;
    EXPECT_FALSE(cq::AccountJson::Dump(stored, out, error));
    EXPECT_NE(error.find("too large to print"), std::string::npos) << error;

    // Two floors print 2 x 1001 = 2002 cells, which passes: sharing is allowed, and the expanded
    // size is what gets refused.
    a->buildInfos->resize(2);
    EXPECT_TRUE(cq::AccountJson::Dump(stored, out, error)) << error;
}

}  // namespace

namespace {

// `text` with its first `from` replaced by `to`, which has the same length so the stream stays whole.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The text must contain from: otherwise find gives npos and replace throws std::out_of_range.
    text.replace(text.find(from), from.size(), to);
    return text;
}

}  // namespace

// Class names come from the file: a newline or an escape sequence in one must not break the one-line
// message or forge a log line.
TEST_F(SaveFile, NamesFromTheFileAreEscapedInMessages) {
    std::string bytes;
    std::string error;
    ASSERT_TRUE(cq::AccountIOHandler::Encode(*Rich(), 101070, bytes, error)) << error;
    struct Case {
        const char* what;
        std::string bytes;
        const char* shown;
    };
    // Strings in the stream carry their length, so each replacement matches it: 16 bytes for
    // AccountIOHandler, 8 for Account4. In the last case the bytes c2 9b are the UTF-8 form of
    // U+009B.
    const Case cases[] = {
        {"outer class", Replaced(bytes, "AccountIOHandler", "Acc\n[Err] forged"), "Acc\\n[Err] forged"},
        {"inner class", Replaced(bytes, "Account4", "Ac\x1b[2J\t4"), "Ac\\x1b[2J\\t4"},
        {"C1 control", Replaced(bytes, "Account4", "Acco\xc2\x9bnt"), "Acco\\u009bnt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cq::StoredAccount stored;
        std::string reason;
        EXPECT_FALSE(cq::AccountIOHandler::Inspect(c.bytes, stored, reason));
        EXPECT_NE(reason.find(c.shown), std::string::npos) << reason;
        // The cast matters where char is signed, as bytes above 0x7f would count as negative. This
        // check catches newline, tab and escape; the C1 control has no byte below 0x20 and is
        // covered by the search for its escaped form above.
        for (char ch : reason) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << reason;

        cqtest::WriteFile(dir / "named.sav", c.bytes);
        // The same bytes go through the file path as well, where the reason ends up in a log line
        // that must stay a single line.
        cqtest::LogCapture log;
        EXPECT_FALSE(cq::AccountIOHandler::DeserializeFromFile(Path("named.sav")));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
    }
}

// A write killed between its temporary file and the rename leaves that file; the next write or the next
// start removes it. A temporary of a write still running in another process is left alone.
TEST_F(SaveFile, TemporariesOfInterruptedWritesAreRemoved) {
    const std::string path = Path("account.sav");
    // No process has this id (above the largest the kernel hands out).
    const std::string stale = path + ".tmp-999999999";
    // The parent process is alive for as long as the test runs and is not the writer itself, so
    // its id stands for a write in progress elsewhere.
    const std::string running = path + ".tmp-" + std::to_string(::getppid());
    // This id is just as dead as the stale one, but the name belongs to another save, so cleaning
    // up for account.sav must not touch it.
    const std::string other = Path("other.sav.tmp-999999999");
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The order helps: the write leaves a readable account.sav for the load that follows. Load's
    // answer is ignored because the cleanup is what is tested.
    const Case cases[] = {
        {"the next write", [&] { ASSERT_TRUE(cq::AccountIOHandler::SerializeToFile(*Rich(), path)); }},
        {"the next start", [&] { cq::AccountIOHandler::Load(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three files are written again for each case, since the case before has removed the
        // stale one.
        cqtest::WriteFile(stale, std::string(4096, 'x'));
        cqtest::WriteFile(running, "in progress");
        cqtest::WriteFile(other, "another file's");
        c.act();
        EXPECT_FALSE(std::filesystem::exists(stale));
        EXPECT_TRUE(std::filesystem::exists(running));
        EXPECT_TRUE(std::filesystem::exists(other));
    }
}
