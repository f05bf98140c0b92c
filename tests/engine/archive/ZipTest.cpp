/*
 * Checks the zip writer, the reader, the directory parser and AssetArchive on archives that are
 * built and kept in memory. Pack makes a sound archive; the damage tests then patch its raw bytes,
 * either through GetU32, PutU16 and PutU32 at field offsets of the zip format or by swapping names
 * of equal length, and compare the refusal text. Those offsets hold only while the archive ends in
 * a 22-byte end record without a comment. Damage to the directory shows when an archive is opened,
 * damage to an entry's data only when that entry is read.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/archive/AssetArchive.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/Zip.h"
#include "engine/archive/ZipDirectory.h"
#include "engine/core/Time.h"

namespace {

// Failures are recorded without stopping the test, and an archive that could not be made comes
// back as an empty string.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& entries) {
    eng::ZipWriter w;
    std::string error;
    for (const auto& [path, bytes] : entries) EXPECT_TRUE(w.Add(path, bytes, error)) << error;
    auto bytes = w.ToBytes(error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::string();
}

// The bytes are moved into shared storage, so the caller's string may change or go away while the
// reader is in use. "t.zip" is the name that error texts begin with.
std::unique_ptr<eng::ZipReader> OpenZip(std::string bytes, std::string& error) {
    return eng::ZipReader::Open(std::make_shared<const std::string>(std::move(bytes)), "t.zip", error);
}

// Goes on searching behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An entry's name stands in its local header and in its central record, and
// both have to change; the new name must be equally long, or the offsets stored in the archive no
// longer fit.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

TEST(Zip, RoundTripsEntriesAndIsDeterministic) {
    std::string big(100000, 'x');
    auto a = Pack({{"b/two.json", "{\"v\":2}"}, {"a/one.txt", "one"}, {"big.bin", big}, {"empty", ""}});
    auto b = Pack({{"empty", ""}, {"big.bin", big}, {"a/one.txt", "one"}, {"b/two.json", "{\"v\":2}"}});
    EXPECT_EQ(a, b) << "entry order or time stamps leak into the bytes";

    std::string error;
    auto r = OpenZip(a, error);
    ASSERT_TRUE(r) << error;
    // Names come back sorted, not in the order in which they were added.
    EXPECT_EQ(r->Entries(), (std::vector<std::string>{"a/one.txt", "b/two.json", "big.bin", "empty"}));
    EXPECT_EQ(*r->Read("a/one.txt", error), "one");
    EXPECT_EQ(*r->Read("big.bin", error), big);
    EXPECT_EQ(*r->Read("empty", error), "");
    EXPECT_FALSE(r->Read("missing", error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

// Zip numbers are little-endian: the bytes 10 01 00 00 (hex) give 0x110, which is 272. The step
// through unsigned char matters, since a byte such as 0xF0 in a signed char would widen to
// 0xFFFFFFF0 and spoil the higher bits.
std::uint32_t GetU32(const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// Writes the low 16 bits, lowest byte first, and drops what lies above them.
void PutU16(std::string& b, size_t at, std::uint32_t v) {
    for (size_t i = 0; i < 2; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

void PutU32(std::string& b, size_t at, std::uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

TEST(Zip, FolderRecordsAreSkippedAndTheFilesAfterThemRead) {
    // A folder record ahead of the files (the writer makes none, other tools do): the files are read by
    // their own record, not by their place among the files.
    auto bytes = Pack({{"dirdird", ""}, {"z.txt", "zed"}});
    // A trailing slash is what marks a folder in a zip. Both names have seven characters, so
    // nothing in the archive moves.
    ReplaceAll(bytes, "dirdird", "dirdir/");
    std::string error;
    auto r = OpenZip(bytes, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->Entries(), std::vector<std::string>{"z.txt"});
    EXPECT_FALSE(r->Contains("dirdir/"));
    auto z = r->Read("z.txt", error);
    ASSERT_TRUE(z) << error;
    EXPECT_EQ(*z, "zed");
}

TEST(ZipDirectory, ReadsEachEntrysRecord) {
    std::string text(3000, 'a');
    auto bytes = Pack({{"a.txt", text}, {"b/c.bin", "c"}});
    std::string error;
    auto d = eng::ZipDirectory::Read(bytes, "t.zip", error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->Paths(), (std::vector<std::string>{"a.txt", "b/c.bin"}));
    EXPECT_EQ(d->RecordCount(), 2u);
    // Only the beginning of a path that exists: Find matches whole paths, not folders.
    EXPECT_FALSE(d->Find("b"));
    const eng::ZipEntry* b = d->Find("b/c.bin");
    ASSERT_TRUE(b);
    // Records are counted from 0 in directory order, so the second entry has number 1.
    EXPECT_EQ(b->record, 1u);
    EXPECT_EQ(b->size, 1u);
    EXPECT_EQ(b->crc, eng::Crc32("c"));
    const eng::ZipEntry* a = d->Find("a.txt");
    ASSERT_TRUE(a);
    // Method 8 is deflate, which 3000 equal letters are expected to get.
    EXPECT_EQ(a->method, 8u);
    EXPECT_EQ(a->size, text.size());
    // The result points into the archive's own bytes instead of copying them, so those bytes have
    // to outlive it.
    auto data = d->Data(bytes, *a, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->size(), a->packed);
    // The deflated bytes stand right after the local header and its name.
    EXPECT_EQ(data->data(), bytes.data() + 30 + 5);
}

// A way to damage an archive, and the reason it is then refused with.
struct Damage {
    const char* what;
    std::function<void(std::string&)> damage;
    // The part in parentheses at the end of the expected error text.
    const char* reason;
};

// Damage to the directory, each case made on a fresh archive of two entries: the reason is named and
// nothing past the bytes is read.
TEST(ZipDirectory, RefusesDamagedDirectories) {
    const auto packed = Pack({{"one.txt", "1"}, {"two.txt", "2"}});
    // The end record is the last 22 bytes, and the directory's offset stands 16 bytes into it.
    // Both positions are taken from the sound archive, before a case changes its copy.
    const size_t end = packed.size() - 22;
    const size_t first = GetU32(packed, end + 16);
    // In the end record, offset 10 is the number of records and offset 16 the start of the
    // directory; in a central record, offset 28 is the length of the name. The cut case keeps 20
    // bytes of the first record, less than its fixed 46, and puts the end record right behind
    // them.
    const Damage cases[] = {
        {"not a zip", [](std::string& b) { b = "not a zip at all, just text"; }, "no central directory"},
        {"empty", [](std::string& b) { b.clear(); }, "no central directory"},
        {"end record cut short", [](std::string& b) { b.resize(b.size() - 5); }, "no central directory"},
        {"cut inside the directory", [&](std::string& b) { b = b.substr(0, first + 20) + b.substr(end); },
         "a damaged central directory"},
        {"bad record signature", [&](std::string& b) { b[first + 1] = 'X'; }, "a damaged central directory"},
        {"directory offset past the end", [&](std::string& b) { PutU32(b, end + 16, 0xFFFFFFF0u); },
         "a damaged central directory"},
        {"more records than there are", [&](std::string& b) { PutU16(b, end + 10, 3); },
         "a damaged central directory"},
        {"name running into the end record", [&](std::string& b) { PutU16(b, first + 28, 0xFFFF); },
         "a damaged central directory"},
    };
    for (const Damage& c : cases) {
        std::string bytes = packed;
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(eng::ZipDirectory::Read(bytes, "t.zip", error)) << c.what;
        EXPECT_EQ(error, std::string("t.zip: not a readable zip archive (") + c.reason + ")") << c.what;
    }
}

TEST(ZipDirectory, RefusesEntriesWhoseDataIsNotThere) {
    const auto packed = Pack({{"one.txt", "1"}});
    const size_t end = packed.size() - 22;
    const size_t record = GetU32(packed, end + 16);
    // The only entry's local header starts at byte 0, so index 2 lies in its signature and 28 is
    // the length of its extra field. In the central record, 20 is the packed size and 42 the
    // offset of the local header. Ten bytes before the end there is no room left for a 30-byte
    // header.
    const Damage cases[] = {
        {"bad local signature", [](std::string& b) { b[2] = 'X'; }, "no local header"},
        {"local header past the end", [&](std::string& b) { PutU32(b, record + 42, 0xFFFFFFF0u); },
         "no local header"},
        {"local header in the last bytes",
         [&](std::string& b) { PutU32(b, record + 42, static_cast<std::uint32_t>(b.size() - 10)); },
         "no local header"},
        {"local extra field past the end", [](std::string& b) { PutU16(b, 28, 0xFFFF); }, "cut short"},
        {"stored size past the end", [&](std::string& b) { PutU32(b, record + 20, 0xFFFFFFF0u); }, "cut short"},
    };
    for (const Damage& c : cases) {
        std::string bytes = packed;
        c.damage(bytes);
        std::string error;
        auto d = eng::ZipDirectory::Read(bytes, "t.zip", error);
        // The directory is still well formed, so reading it must succeed; the damage comes to
        // light only when the data is asked for.
        ASSERT_TRUE(d) << c.what << ": " << error;
        EXPECT_FALSE(d->Data(bytes, *d->Find("one.txt"), error)) << c.what;
        EXPECT_EQ(error, std::string("t.zip: entry 'one.txt' is damaged (") + c.reason + ")") << c.what;
    }
}

TEST(Zip, EmptyArchiveOpens) {
    std::string error;
    // No entries at all is a valid archive, unlike an empty string of bytes, which is refused.
    auto r = OpenZip(Pack({}), error);
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(r->Entries().empty());
}

TEST(Zip, WriterRefusesEscapingPaths) {
    eng::ZipWriter w;
    std::string error;
    EXPECT_FALSE(w.Add("../x", "1", error));
    EXPECT_FALSE(w.Add("/abs", "1", error));
    // A refused path leaves nothing behind in the writer.
    EXPECT_EQ(w.Count(), 0u);
}

TEST(Zip, ReaderRefusesArchivesWithEscapingEntries) {
    // Same-length renames in the raw bytes: names are not covered by any checksum.
    struct Case { std::string stored; std::string forged; };
    // The three forms of escape: a leading "..", an absolute path, and a ".." in the middle,
    // refused even where it would resolve to a place inside the target.
    for (const Case& c : {Case{"xx/evil.txt", "../evil.txt"}, Case{"xetc/passwd", "/etc/passwd"},
                          Case{"a/b/xx/x.txt", "a/b/../x.txt"}}) {
        // The sound entry beside the forged one does not help: one bad path refuses the whole
        // archive.
        auto bytes = Pack({{"ok.txt", "fine"}, {c.stored, "bad"}});
        ReplaceAll(bytes, c.stored, c.forged);
        std::string error;
        EXPECT_FALSE(OpenZip(bytes, error)) << c.forged;
        EXPECT_NE(error.find("t.zip: entry path '" + c.forged + "'"), std::string::npos) << error;
    }
}

TEST(Zip, DamagedBytesAreReportedNotReturned) {
    std::string error;
    EXPECT_FALSE(OpenZip("not a zip at all", error));
    EXPECT_EQ(error.rfind("t.zip: not a readable zip", 0), 0u) << error;

    std::string payload(5000, 'q');
    auto bytes = Pack({{"p.bin", payload}});
    // Flip a byte inside the deflated data (after the 30-byte local header and the name).
    bytes[30 + 5 + 4] ^= 0x55;
    // Opening succeeds because it does not unpack the entries; the flipped byte is found by Read.
    auto r = OpenZip(bytes, error);
    ASSERT_TRUE(r) << error;
    EXPECT_FALSE(r->Read("p.bin", error));
    EXPECT_NE(error.find("p.bin"), std::string::npos);
}

TEST(AssetArchive, LoadsAssetsAtOnceAndOnALaterFrame) {
    eng::Time::Reset();
    std::string error;
    auto archive = eng::AssetArchive::Open("layouts", Pack({{"Assets/Layouts/f1.json", "{\"n\":1}"}}), error);
    ASSERT_TRUE(archive) << error;
    auto a = archive->LoadAsset("Assets/Layouts/f1.json", error);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Text(), "{\"n\":1}");
    // Compares pointers: a second load returns the same asset object.
    EXPECT_EQ(archive->LoadAsset("Assets/Layouts/f1.json", error), a);
    EXPECT_FALSE(archive->LoadAsset("Assets/Layouts/none.json", error));

    // Even for an asset that is already loaded, the request is not done until the frame time has
    // moved on.
    auto req = archive->LoadAssetAsync("Assets/Layouts/f1.json");
    EXPECT_FALSE(req->Poll());
    eng::Time::Advance(1.0f / 60);
    EXPECT_TRUE(req->Poll());
    EXPECT_EQ(req->Asset(), a);

    // Unloading while a request is open must still let it finish, with no asset, or whoever polls
    // it would wait forever.
    auto late = archive->LoadAssetAsync("Assets/Layouts/f1.json");
    archive->Unload();
    eng::Time::Advance(1.0f / 60);
    EXPECT_TRUE(late->Poll());
    EXPECT_FALSE(late->Asset());
    EXPECT_FALSE(archive->IsLoaded());
    EXPECT_FALSE(archive->LoadAsset("Assets/Layouts/f1.json", error));
    // What was handed out stays whole.
    EXPECT_EQ(a->Text(), "{\"n\":1}");
}

}  // namespace

namespace {

// An entry whose central record claims far more bytes than deflate can make of its data is refused
// before anything is allocated for it.
TEST(Zip, ReaderRefusesSizesDeflateCannotReach) {
    auto bytes = Pack({{"small.txt", "tiny"}});
    // 209,715,200 bytes claimed for a text of four. Deflate expands by roughly 1032 to 1 at best,
    // so so few packed bytes can yield only some kilobytes.
    const std::uint32_t claimed = 200u * 1024 * 1024;
    // The uncompressed size stands in the local header (offset 22) and in the central record (offset 24).
    for (auto [signature, offset] : {std::pair<std::string, size_t>{std::string("PK\x03\x04", 4), 22},
                                     std::pair<std::string, size_t>{std::string("PK\x01\x02", 4), 24}}) {
        // With a single entry, the first hit is the record wanted. Both records get the same false
        // size, so they do not contradict each other.
        auto at = bytes.find(signature);
        ASSERT_NE(at, std::string::npos);
        for (size_t i = 0; i < 4; ++i) bytes[at + offset + i] = static_cast<char>((claimed >> (8 * i)) & 0xff);
    }
    std::string error;
    auto r = OpenZip(bytes, error);
    ASSERT_TRUE(r) << error;
    EXPECT_FALSE(r->Read("small.txt", error));
    EXPECT_NE(error.find("declares an implausible size"), std::string::npos) << error;
}

}  // namespace
