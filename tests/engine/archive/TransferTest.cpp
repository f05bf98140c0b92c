/*
 * Drives eng::Transfer and eng::ArchiveCache against real files and loopback servers, polling
 * until each reports its end and then comparing bytes, status and error text. The transfer tests
 * cover both kinds of source, ends that are held back until a settle, and failures. The cache
 * tests share a fixture that serves one small zip; the expected hash and CRC are computed from the
 * same bytes, so a test spoils a load by passing a different checksum, a bad name or a damaged
 * cached file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/archive/ArchiveCache.h"
#include "engine/archive/Transfer.h"
#include "engine/archive/Zip.h"
#include "engine/archive/LocalServers.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Polls like the frame loop does; the bound only keeps a broken build from hanging the suite.
template <typename Pred>
bool PollUntil(Pred done) {
    // 6000 rounds of 5 ms give at least 30 seconds before the wait fails. The condition is tried
    // ahead of each sleep, so one that already holds costs nothing.
    for (int i = 0; i < 6000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// The writer's result is dereferenced without a check, so pass only a path and bytes that the
// writer accepts.
std::string Zipped(const std::string& path, const std::string& bytes) {
    eng::ZipWriter w;
    std::string error;
    w.Add(path, bytes, error);
    return *w.ToBytes(error);
}

TEST(Transfer, FetchesFilesAndHttp) {
    cqtest::TempDir dir;
    cqtest::WriteFile(dir / "www/a.bin", std::string(300000, 'z'));
    cqtest::HttpServer server((dir / "www").string());

    for (const std::string& url : {"file://" + (dir / "www/a.bin").string(), server.Url("a.bin")}) {
        eng::Transfer t(url);
        ASSERT_TRUE(PollUntil([&] { return t.IsDone(); })) << url;
        EXPECT_EQ(t.Error(), "") << url;
        EXPECT_EQ(t.Progress(), 1.0f);
        EXPECT_EQ(t.TakeBytes(), std::string(300000, 'z')) << url;
    }
}

// Held (a fixed-clock run), a transfer shows its end and its progress only once the frames settled
// after it, however fast its file came, and settling waits for the running ones; unheld (a window), it
// ends when its worker does.
TEST(Transfer, HeldTransfersEndBetweenFramesOnly) {
    cqtest::TempDir dir;
    cqtest::WriteFile(dir / "a.bin", std::string(300000, 'z'));
    const std::string url = "file://" + (dir / "a.bin").string();
    // The hold is a static switch that outlives this test, so it is lifted by a destructor, which
    // also runs when an ASSERT returns early. Being declared before the transfers, it is destroyed
    // after them.
    struct Release {
        ~Release() { eng::Transfer::HoldUntilSettled(false); }
    } release;
    eng::Transfer::HoldUntilSettled(true);

    eng::Transfer arrived(url);
    // Waits on the count of running transfers, since IsDone of a held one stays false however long
    // it is polled.
    ASSERT_TRUE(PollUntil([] { return eng::Transfer::Running() == 0; }));
    EXPECT_FALSE(arrived.IsDone());
    EXPECT_EQ(arrived.Progress(), 0.0f);
    // Started after the first one has come in and not waited for: that it is done right after the
    // settle shows that settling waited for its worker.
    eng::Transfer later(url);
    eng::Transfer::SettleBetweenFrames();
    for (eng::Transfer* t : {&arrived, &later}) {
        EXPECT_TRUE(t->IsDone());
        EXPECT_EQ(t->Progress(), 1.0f);
        EXPECT_EQ(t->Error(), "");
        EXPECT_EQ(t->TakeBytes().size(), 300000u);
    }

    eng::Transfer::HoldUntilSettled(false);
    // No settle follows here, so this transfer has to end by itself.
    eng::Transfer live(url);
    ASSERT_TRUE(PollUntil([&] { return live.IsDone(); }));
    EXPECT_EQ(live.TakeBytes().size(), 300000u);
}

TEST(Transfer, FailuresEndWithAnErrorText) {
    cqtest::TempDir dir;
    cqtest::HttpServer server(dir.Path().string());
    cqtest::SilentServer silent;

    // Python's server sends an HTML page along with its 404; the empty bytes show that the body of
    // a failed answer is not handed out.
    eng::Transfer missing(server.Url("nothing-here"));
    ASSERT_TRUE(PollUntil([&] { return missing.IsDone(); }));
    EXPECT_EQ(missing.Status(), 404);
    EXPECT_EQ(missing.Error(), "HTTP error 404");
    EXPECT_EQ(missing.TakeBytes(), "");

    eng::Transfer noFile("file://" + (dir / "absent.zip").string());
    ASSERT_TRUE(PollUntil([&] { return noFile.IsDone(); }));
    EXPECT_NE(noFile.Error(), "");
    EXPECT_EQ(noFile.Error().find(dir.Path().string()), std::string::npos) << "error texts carry no address";

    // Not polled: an unknown scheme must be refused by the constructor itself.
    eng::Transfer scheme("ftp://127.0.0.1/x");
    EXPECT_TRUE(scheme.IsDone());
    EXPECT_EQ(scheme.Error(), "unsupported address scheme");

    // The silent server accepts the connection and sends nothing, so the stall limit of 0.3
    // seconds is what has to end this one. The rfind at position 0 is a starts-with test that
    // leaves the rest of the text open.
    eng::TransferOptions quick;
    quick.stallTimeout = 0.3f;
    eng::Transfer stalled(silent.Url("a.zip"), quick);
    ASSERT_TRUE(PollUntil([&] { return stalled.IsDone(); }));
    EXPECT_EQ(stalled.Error().rfind("transfer stalled", 0), 0u) << stalled.Error();

    // The file has 1000 bytes against a limit of 10. It can be written after the server started
    // because the folder is read at each request.
    eng::TransferOptions small;
    small.maxBytes = 10;
    cqtest::WriteFile(dir / "big", std::string(1000, 'b'));
    eng::Transfer big(server.Url("big"), small);
    ASSERT_TRUE(PollUntil([&] { return big.IsDone(); }));
    EXPECT_EQ(big.Error(), "answer larger than the allowed size");
}

class ArchiveCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        payload = Zipped("Assets/x.txt", "hello");
        cqtest::WriteFile(dir / "www/things", payload);
        server = std::make_unique<cqtest::HttpServer>((dir / "www").string());
    }
    // Loads with the true content hash and the given CRC. Its expectations do not stop the test
    // and the archive may come back null, so callers check the result.
    eng::AssetArchivePtr LoadOk(eng::ArchiveCache& cache, const std::string& url, std::uint32_t crc) {
        auto r = cache.Load(url, "things", eng::Xxh128(payload), crc);
        EXPECT_TRUE(PollUntil([&] { return r->Poll(); }));
        EXPECT_EQ(r->Error(), "");
        return r->Archive();
    }
    // Members are destroyed in reverse order, so the server process is stopped before the folder
    // it serves goes away.
    cqtest::TempDir dir;
    std::string payload;
    std::unique_ptr<cqtest::HttpServer> server;
};

TEST_F(ArchiveCacheTest, TransfersOnceThenServesTheCachedCopy) {
    eng::ArchiveCache cache((dir / "cache").string());
    const auto key = eng::ArchiveCache::KeyOf(eng::Xxh128(payload));
    EXPECT_FALSE(cache.IsCached("things", key));

    auto a = LoadOk(cache, server->Url("things"), eng::Crc32(payload));
    ASSERT_TRUE(a);
    std::string error;
    EXPECT_EQ(a->LoadAsset("Assets/x.txt", error)->Text(), "hello");
    EXPECT_TRUE(cache.IsCached("things", key));
    EXPECT_EQ(cqtest::ReadFile(cache.FileOf("things", key)), payload);

    // The address is gone now; the cache answers.
    server.reset();
    // Nothing exists at this file address either, so a load that went to it would end with an
    // error and fail inside LoadOk.
    EXPECT_TRUE(LoadOk(cache, "file://" + (dir / "gone").string(), eng::Crc32(payload)));
}

TEST_F(ArchiveCacheTest, CorruptTransfersAreRefusedAndNotCached) {
    eng::ArchiveCache cache((dir / "cache").string());
    // Flipping the lowest bit gives a CRC that surely differs while the content hash stays right,
    // so the CRC alone is the reason for refusal.
    auto r = cache.Load(server->Url("things"), "things", eng::Xxh128(payload), eng::Crc32(payload) ^ 1);
    ASSERT_TRUE(PollUntil([&] { return r->Poll(); }));
    EXPECT_EQ(r->Error(), "CRC mismatch: the archive is corrupt");
    EXPECT_FALSE(r->Archive());
    EXPECT_FALSE(cache.IsCached("things", eng::ArchiveCache::KeyOf(eng::Xxh128(payload))));

    auto wrongHash = cache.Load(server->Url("things"), "things", eng::Xxh128("other"), 0);
    ASSERT_TRUE(PollUntil([&] { return wrongHash->Poll(); }));
    EXPECT_EQ(wrongHash->Error().rfind("content hash mismatch", 0), 0u);

    cqtest::WriteFile(dir / "www/junk", "definitely not a zip");
    // The hash 1 was not taken from these bytes either, yet the expected reason is the unreadable
    // archive: that one is reported ahead of a hash mismatch.
    auto junk = cache.Load(server->Url("junk"), "junk", 1, 0);
    ASSERT_TRUE(PollUntil([&] { return junk->Poll(); }));
    EXPECT_EQ(junk->Error().rfind("not a readable archive: junk:", 0), 0u) << junk->Error();
    EXPECT_FALSE(cache.IsCached("junk", eng::ArchiveCache::KeyOf(1)));
}

TEST_F(ArchiveCacheTest, DamagedCachedCopyIsFetchedAnew) {
    eng::ArchiveCache cache((dir / "cache").string());
    const auto key = eng::ArchiveCache::KeyOf(eng::Xxh128(payload));
    // Half an archive stands under the right key, so finding the file is not enough: the load has
    // to notice the damage, fetch again and write the whole copy over it.
    cqtest::WriteFile(cache.FileOf("things", key), payload.substr(0, payload.size() / 2));
    ASSERT_TRUE(LoadOk(cache, server->Url("things"), eng::Crc32(payload)));
    EXPECT_EQ(cqtest::ReadFile(cache.FileOf("things", key)), payload);
}

TEST_F(ArchiveCacheTest, StoringANewKeyDropsTheOldCopy) {
    eng::ArchiveCache cache((dir / "cache").string());
    std::string error;
    ASSERT_TRUE(cache.Store("things", "v1", "old", error)) << error;
    // This name begins with the other one. Dropping old copies has to compare the whole name, or
    // storing "things" would delete its neighbour too.
    ASSERT_TRUE(cache.Store("thingsmore", "v1", "neighbour", error)) << error;
    ASSERT_TRUE(cache.Store("things", "v2", "new", error)) << error;
    EXPECT_FALSE(cache.IsCached("things", "v1"));
    EXPECT_TRUE(cache.IsCached("things", "v2"));
    EXPECT_TRUE(cache.IsCached("thingsmore", "v1"));
}

TEST_F(ArchiveCacheTest, EscapingNamesAreRefusedWithoutTouchingFiles) {
    eng::ArchiveCache cache((dir / "cache").string());
    std::string error;
    for (const char* name : {"../outside", "/tmp/abs", "a/../../b", ""}) {
        EXPECT_EQ(cache.FileOf(name, "v1"), "") << name;
        EXPECT_FALSE(cache.Store(name, "v1", "x", error)) << name;
        auto r = cache.Load(server->Url("things"), name, 1, 0);
        ASSERT_TRUE(PollUntil([&] { return r->Poll(); }));
        EXPECT_EQ(r->Error(), "archive name is not a plain relative path") << name;
    }
    // The place "../outside" would have reached from the cache folder. The folder itself must not
    // exist either, so neither making the cache nor a refused call creates it.
    EXPECT_FALSE(fs::exists(dir / "outside@v1"));
    EXPECT_FALSE(fs::exists(dir / "cache"));
}

}  // namespace
