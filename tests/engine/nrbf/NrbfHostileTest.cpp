// The reader against damaged and malicious streams: every fault is an error message, never a crash, an
// exception or an allocation the input did not pay for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "support/TempDir.h"

namespace {

// Hand-made streams.
struct Stream {
    std::string bytes;
    // Keeps the low eight bits, so values up to 0xFF can be passed as plain ints. The builders
    // return the stream itself so that records can be chained.
    Stream& U8(int v) { bytes += static_cast<char>(v); return *this; }
    Stream& I32(std::int32_t v) {
        // Lowest byte first, as the format stores integers: 0x10000 becomes 00 00 01 00. The cast
        // to unsigned makes the shift of a negative value plain, and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // The length prefix holds seven bits per byte, with the top bit meaning that more follow.
    // Writing it as one byte is right for strings of up to 127 bytes.
    Stream& Str(const std::string& s) { U8(static_cast<int>(s.size())); bytes += s; return *this; }
    // Record type 0, the root id, a header id of -1, then format version 1.0 as major and minor.
    // This takes 17 bytes.
    Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // A class "C" of library 2 with one member `m` of type Object, metadata id `id`.
    Stream& ObjectHolder(std::int32_t id) { return U8(5).I32(id).Str("C").I32(1).Str("m").U8(2).I32(2); }
    // Declares library id 2, which ObjectHolder refers to, so it has to come before the holder in
    // a valid stream.
    Stream& Library() { return U8(12).I32(2).Str("L"); }
    Stream& End() { return U8(11); }
};

// Returns the reader's message, or an empty string on success. On failure it also checks that no
// root is left in the graph and that a message was given, so every caller tests these rules too.
std::string ReadError(const std::string& bytes, const eng::NrbfLimits& limits = {}) {
    eng::NrbfGraph graph;
    std::string error;
    if (eng::NrbfReader::Read(bytes, graph, error, limits)) return "";
    EXPECT_EQ(graph.root, nullptr);
    EXPECT_FALSE(error.empty());
    return error;
}

std::string Sample(const char* name) { return cqtest::ReadFile(cqtest::SourceDir() / "fuzz/corpus/nrbf" / name); }

TEST(NrbfHostile, EveryTruncationIsAnError) {
    for (const char* name : {"rich.bin", "chain.bin", "string.bin"}) {
        std::string bytes = Sample(name);
        ASSERT_FALSE(bytes.empty()) << name;
        // Runs from the empty prefix to the whole stream less one byte. The end record is the last
        // thing read, so even the longest prefix must fail.
        for (std::size_t n = 0; n < bytes.size(); ++n)
            EXPECT_NE(ReadError(bytes.substr(0, n)), "") << name << " cut at " << n;
        EXPECT_EQ(ReadError(bytes + std::string(16, '\0')), "") << "bytes after the end are ignored";
    }
}

TEST(NrbfHostile, FaultsAreRefusedWithTheirReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* expected;
    };
    // Lengths are chosen to hit separate checks. String length FF FF FF FF 07 decodes to
    // 0x7FFFFFFF, a valid number that is too large, while a fifth byte of 7F needs more than 32
    // bits and is a bad length. Sides of 0x10000 by 0x10000 make 2^32 elements, which can be
    // counted but break the element limit; three sides of 0x7FFFFFFF come to about 2^93, which no
    // 64-bit count can hold.
    const Case cases[] = {
        {"empty", "", "stream ends inside the stream header"},
        {"not a stream", "PK\x03\x04 zip", "not a serialization stream"},
        {"other version", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "unsupported format version 2.0"},
        {"method call record", Stream().Header().U8(21).End().bytes, "unexpected record type 21"},
        {"unknown record", Stream().Header().U8(0xFF).bytes, "unexpected record type 255"},
        {"null at the top", Stream().Header().U8(10).End().bytes, "unexpected record type 10 at the top level"},
        {"untyped class", Stream().Header().U8(3).I32(1).Str("C").I32(0).I32(2).End().bytes, "without member types"},
        {"no root", Stream().Header(7).U8(6).I32(1).Str("s").End().bytes, "root object 7 is missing"},
        {"missing reference", Stream().Header().Library().ObjectHolder(1).U8(9).I32(5).End().bytes,
         "reference to object 5, which the stream lacks"},
        {"duplicate id", Stream().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End().bytes, "defined twice"},
        {"unknown library", Stream().Header().ObjectHolder(1).U8(10).End().bytes, "unknown library 2"},
        {"unknown metadata", Stream().Header().U8(1).I32(1).I32(9).End().bytes, "unknown class metadata 9"},
        {"huge string", Stream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).bytes,
         "exceeds the"},
        {"overlong string length", Stream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).bytes,
         "bad length"},
        {"huge member count", Stream().Header().Library().U8(5).I32(1).Str("C").I32(0x7FFFFFFF).bytes,
         "exceeds what the stream can hold"},
        {"negative array", Stream().Header().U8(16).I32(1).I32(-1).bytes, "negative array length"},
        {"huge primitive array", Stream().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).bytes, "bytes left"},
        {"bad primitive type", Stream().Header().U8(15).I32(1).I32(1).U8(4).bytes, "bad primitive type 4"},
        {"null run past the end", Stream().Header().U8(16).I32(1).I32(3).U8(13).U8(4).End().bytes, "overruns"},
        {"null run in a class", Stream().Header().Library().ObjectHolder(1).U8(13).U8(2).End().bytes,
         "run of nulls outside an array"},
        {"bad rank", Stream().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).End().bytes, "bad array rank"},
        {"rectangular overflow",
         Stream().Header().U8(7).I32(1).U8(2).I32(3).I32(0x7FFFFFFF).I32(0x7FFFFFFF).I32(0x7FFFFFFF).U8(2).bytes,
         "array size overflows"},
        {"rectangular too large", Stream().Header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).bytes,
         "element limit"},
        {"bad utf-8 char", Stream().Header().U8(15).I32(1).I32(1).U8(3).U8(0xC0).U8(0x80).End().bytes, "malformed Char"},
    };
    for (const Case& c : cases) {
        std::string error = ReadError(c.bytes);
        // Only a part of the message is compared, so its wording around that part may change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// A few bytes can describe an array of two billion nulls; the element limit, not the input size, decides.
TEST(NrbfHostile, RunsOfNullsCannotAskForUnboundedMemory) {
    // The whole stream is 32 bytes: the header, an object array of 0x7FFFFFFF elements, one record
    // that fills it with that many nulls, and the end.
    std::string bytes = Stream().Header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().bytes;
    EXPECT_NE(ReadError(bytes).find("element limit"), std::string::npos);
    eng::NrbfLimits roomy;
    roomy.maxElements = 1000;
    std::string fits = Stream().Header().U8(16).I32(1).I32(1000).U8(14).I32(1000).End().bytes;
    EXPECT_EQ(ReadError(fits, roomy), "");
    // The limit is inclusive: the same 1000 elements pass at 1000 and fail at 999.
    roomy.maxElements = 999;
    EXPECT_NE(ReadError(fits, roomy), "");
}

// Inline records nest: an object member holding an inline class holding another, and so on.
TEST(NrbfHostile, NestingIsLimited) {
    auto nested = [](int depth) {
        Stream s;
        s.Header().Library().ObjectHolder(1);
        // Each level is nine bytes: record type 1, a new object id from 2 up, and metadata id 1,
        // which reuses class C. Since C has one Object member, the next record becomes the value
        // of that member, one level further down. The null written after the loop fills the
        // innermost one.
        for (int i = 0; i < depth; ++i) s.U8(1).I32(2 + i).I32(1);
        s.U8(10).End();
        return s.bytes;
    };
    eng::NrbfLimits limits;
    limits.maxDepth = 10;
    // The depth counts the inline objects below the top-level holder, so ten of them fit a limit
    // of 10 and the eleventh is refused.
    EXPECT_EQ(ReadError(nested(10), limits), "");
    EXPECT_NE(ReadError(nested(11), limits).find("nested deeper than 10"), std::string::npos);
    // Under the default limits, about 900 KB of valid records must end in an error and not exhaust
    // the call stack.
    EXPECT_NE(ReadError(nested(100000)).find("nested deeper"), std::string::npos);
}

// References may point forward and round in circles; the graph holds them as they are.
TEST(NrbfHostile, CyclesAndForwardReferencesResolve) {
    std::string bytes = Stream()
                            .Header()
                            .Library()
                            .ObjectHolder(1)
                            .U8(9).I32(3)          // 1.m -> 3, defined later
                            .U8(1).I32(3).I32(1)   // 3 has class C
                            .U8(9).I32(1)          // 3.m -> 1
                            .End()
                            .bytes;
    eng::NrbfGraph graph;
    std::string error;
    ASSERT_TRUE(eng::NrbfReader::Read(bytes, graph, error)) << error;
    const eng::NrbfObject* one = graph.root;
    const eng::NrbfObject* three = std::get<eng::NrbfObject*>(*one->Member("m"));
    EXPECT_EQ(std::get<eng::NrbfObject*>(*three->Member("m")), one);
    // Object 3 was written with object 1's id as its metadata, so both point to one class
    // description.
    EXPECT_EQ(three->classInfo, one->classInfo);
    std::string out;
    ASSERT_TRUE(eng::NrbfWriter::Write(*graph.root, out, error)) << error;
    // Writing the graph again gives the same bytes, so the ids, the forward reference and the
    // metadata reuse all survive the round trip.
    EXPECT_EQ(out, bytes);
}

// The reader reuses class descriptions it has read before when their bytes repeat; the library ids in
// those bytes must still name what this stream says, and a member class's library counts as well.
TEST(NrbfHostile, RepeatedDescriptionsNameThisStreamsLibraries) {
    // The class record holds library ids 2 and 3, not names, so its bytes are the same in every
    // stream built here. Only the library records before it differ.
    auto stream = [](const char* library, const char* memberLibrary) {
        return Stream()
            .Header()
            .U8(12).I32(2).Str(library)
            .U8(12).I32(3).Str(memberLibrary)
            .U8(5).I32(1).Str("C").I32(1).Str("m").U8(4).Str("D").I32(3).I32(2)  // m is a D of library 3
            .U8(10)
            .End()
            .bytes;
    };
    struct Case {
        const char* library;
        const char* memberLibrary;
    };
    // The second case repeats the first, so a stored description may be reused. Then the class's
    // library changes alone, then the member's as well, and the last case returns to the first
    // pair, where a description kept from in between would give wrong names.
    const Case cases[] = {{"L", "M"}, {"L", "M"}, {"L2", "M"}, {"L2", "M2"}, {"L", "M"}};
    for (const Case& c : cases) {
        std::string bytes = stream(c.library, c.memberLibrary);
        eng::NrbfGraph graph;
        std::string error, out;
        ASSERT_TRUE(eng::NrbfReader::Read(bytes, graph, error)) << error;
        EXPECT_EQ(graph.root->classInfo->library, c.library);
        EXPECT_EQ(graph.root->classInfo->memberTypes[0].library, c.memberLibrary);
        ASSERT_TRUE(eng::NrbfWriter::Write(*graph.root, out, error)) << error;
        EXPECT_EQ(out, bytes);
    }
}

TEST(NrbfHostile, MalformedTextBecomesReplacementCharacters) {
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and b is one.
    std::string bytes = Stream().Header().U8(6).I32(1).Str("a\xFF" "b\xE4\xB8").End().bytes;
    eng::NrbfGraph graph;
    std::string error;
    ASSERT_TRUE(eng::NrbfReader::Read(bytes, graph, error)) << error;
    // FF gives one replacement character. E4 B8 is the start of a three-byte sequence that breaks
    // off, and gives two, one for each byte.
    EXPECT_EQ(graph.root->text, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(NrbfWriterFaults, ValuesThatDoNotFitTheirTypesAreRefused) {
    eng::NrbfGraph graph;
    auto info = std::make_shared<eng::NrbfClassInfo>();
    info->name = "C";
    info->library = "L";
    info->memberNames = {"n", "s"};
    info->memberTypes = {eng::NrbfType::Of(eng::NrbfPrimitive::Int32), eng::NrbfType::String()};
    eng::NrbfObject* o = graph.NewClass(info);
    // The old content shows that a failed write leaves the output string untouched.
    std::string out = "keep", error;
    // The value would fit in 32 bits, but the writer compares the held type with the declared
    // Int32 and does not convert.
    o->values[0] = std::int64_t{1};
    EXPECT_FALSE(eng::NrbfWriter::Write(*o, out, error));
    EXPECT_NE(error.find("C.n"), std::string::npos) << error;
    EXPECT_EQ(out, "keep");
    // The first member is made valid so that the writer gets as far as the second.
    o->values[0] = std::int32_t{1};
    o->values[1] = graph.NewClass(info);
    error.clear();
    EXPECT_FALSE(eng::NrbfWriter::Write(*o, out, error));
    EXPECT_NE(error.find("C.s: an object where a string is declared"), std::string::npos) << error;
}

}  // namespace
