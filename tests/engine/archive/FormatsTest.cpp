/*
 * Pins the text and byte formats the archive code depends on: checksums, the printed form of a
 * 128-bit hash, which relative paths are accepted, how a file path becomes an address, and the
 * JSON index that ties archive names to hashes. The index cases build on the others, since its
 * entries hold hashes as text and refuse unsafe names.
 */
#include <gtest/gtest.h>

#include "engine/archive/ArchiveIndex.h"
#include "engine/archive/ArchivePath.h"
#include "engine/archive/Checksum.h"

namespace {

TEST(Checksum, KnownValues) {
    // This is the standard check value of CRC-32, so a changed polynomial, reflection or final
    // inversion shows here.
    EXPECT_EQ(eng::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(eng::Crc32(""), 0u);
    // Fixes the digest of no input, which a different seed or printed byte order would change.
    EXPECT_EQ(eng::Xxh128("").ToString(), "99aa06d3014798d86001c324468d497f");
    EXPECT_NE(eng::Xxh128("a"), eng::Xxh128("b"));
}

TEST(Checksum, HashTextRoundTripsAndRejectsBadText) {
    // The first word prints first, each padded to 16 digits, so its leading zero must survive.
    eng::Hash128 h{0x0123456789abcdefull, 0xfedcba9876543210ull};
    EXPECT_EQ(h.ToString(), "0123456789abcdeffedcba9876543210");
    ASSERT_TRUE(eng::Hash128::Parse(h.ToString()));
    EXPECT_EQ(*eng::Hash128::Parse(h.ToString()), h);
    EXPECT_EQ(*eng::Hash128::Parse("0123456789ABCDEFFEDCBA9876543210"), h);
    // In turn: empty, too short, 33 digits, a non-hex last digit, and a leading space that keeps
    // the length at 32.
    for (const char* bad : {"", "0123", "0123456789abcdeffedcba98765432100", "0123456789abcdeffedcba987654321g",
                            " 123456789abcdeffedcba9876543210"})
        EXPECT_FALSE(eng::Hash128::Parse(bad)) << bad;
}

TEST(ArchivePath, OnlyPlainRelativePathsPass) {
    for (const char* ok : {"a", "ui_items", "Assets/UI/Items/it_torch.png", "a|b", "x.y/z"})
        EXPECT_TRUE(eng::IsSafeRelativePath(ok)) << ok;
    // Dot segments are refused even where they would stay inside the folder, as in a/./b, and so
    // are percent escapes, which a later decoding could turn into dots.
    for (const char* bad : {"", "/", "/etc/passwd", "..", "../x", "a/../../x", "a/..", "./a", "a/./b", "a//b", "a/",
                            "a\\..\\b", "C:x", "a\nb", "%2e%2e/x", "data#x", "a?b", "a@x"})
        EXPECT_FALSE(eng::IsSafeRelativePath(bad)) << bad;
}

TEST(ArchivePath, FileAddressesEncodeWhatAddressesWouldReadOtherwise) {
    EXPECT_EQ(eng::FileAddress("/opt/cragmoor/assetbundles"), "file:///opt/cragmoor/assetbundles");
    EXPECT_EQ(eng::FileAddress("/opt/Cragmoor Quest/a#b%c?d"), "file:///opt/Cragmoor%20Quest/a%23b%25c%3Fd");
    // Non-ASCII text is encoded byte by byte, so this one two-byte UTF-8 letter gives two escapes.
    EXPECT_EQ(eng::FileAddress("/home/\xC3\xA9"), "file:///home/%C3%A9");
}

TEST(ArchiveIndex, RoundTripsInOrder) {
    eng::ArchiveIndex index;
    // The names are added out of alphabetical order, so an index that sorted them would fail
    // below.
    index.Add("layouts", eng::Xxh128("1"));
    index.Add("data", eng::Xxh128("2"));
    std::string error;
    auto back = eng::ArchiveIndex::Parse(index.ToText(), "idx", error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Archives().size(), 2u);
    EXPECT_EQ(back->Archives()[0].name, "layouts");
    EXPECT_EQ(back->Archives()[1].name, "data");
    EXPECT_EQ(back->Archives()[1].hash, eng::Xxh128("2"));
    ASSERT_NE(back->Find("data"), nullptr);
    EXPECT_EQ(back->Find("nope"), nullptr);
}

TEST(ArchiveIndex, BadTextNamesTheField) {
    // A well-formed hash, so that each case using it fails only for its intended fault.
    const std::string h(32, 'a');
    struct Case { std::string text; std::string fault; };
    const Case cases[] = {
        {"{", "idx: not valid JSON"},
        {"{\"list\":[]}", "idx: field 'archives'"},
        {"{\"archives\":[{\"hash\":\"" + h + "\"}]}", "idx: archives[0].name"},
        {"{\"archives\":[{\"name\":\"a\",\"hash\":\"" + h + "\"},{\"name\":\"b\"}]}", "idx: archives[1].hash"},
        {"{\"archives\":[{\"name\":\"a\",\"hash\":\"xyz\"}]}", "idx: archives[0].hash is not 32 hex"},
        {"{\"archives\":[{\"name\":\"../a\",\"hash\":\"" + h + "\"}]}", "idx: archives[0].name '../a'"},
        {"{\"archives\":[{\"name\":\"/tmp/a\",\"hash\":\"" + h + "\"}]}", "idx: archives[0].name '/tmp/a'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::ArchiveIndex::Parse(c.text, "idx", error)) << c.text;
        // Only the start of the message is compared, so the wording after the field name may
        // change freely.
        EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
    }
}

}  // namespace
