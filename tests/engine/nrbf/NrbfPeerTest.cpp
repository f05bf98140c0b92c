// Our reader and writer against the runtime's own binary formatter (Mono): the peer writes sample graphs
// that we read, and reads back what we write.
#include <gtest/gtest.h>

#include "engine/nrbf/NrbfMapping.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "engine/nrbf/peer/GraphText.h"
#include "engine/nrbf/peer/MonoPeer.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kLibrary = "CragmoorQuest, Version=1.1.70.0, Culture=neutral, PublicKeyToken=null";

class NrbfPeer : public ::testing::Test {
protected:
    cqtest::TempDir dir;

    std::string Peer(const std::vector<std::string>& args) {
        std::string out;
        int rc = cqtest::RunPeer(args, out);
        EXPECT_EQ(rc, 0) << out;
        return out;
    }
};

// Every sample covers a different part of the format: the rich one has shared objects and strings, a
// self-referencing object, nested classes, base-class members, lists with spare capacity, empty lists,
// boxed primitives, runs of nulls of both lengths, byte, int and rectangular arrays and every primitive
// type; the chain is a long run of forward references; the string is a root that is not a class.
TEST_F(NrbfPeer, ReadsWhatTheRuntimeWritesAndTheRuntimeReadsWhatWeWrite) {
    Peer({"samples", dir.Path().string()});
    for (const char* name : {"rich.bin", "chain.bin", "string.bin"}) {
        SCOPED_TRACE(name);
        std::string bytes = cqtest::ReadFile(dir / name);
        ASSERT_FALSE(bytes.empty());
        eng::NrbfGraph graph;
        std::string error;
        ASSERT_TRUE(eng::NrbfReader::Read(bytes, graph, error)) << error;
        std::string theirs = Peer({"print", (dir / name).string()});
        EXPECT_EQ(cqtest::GraphText::Print(graph.root, false), theirs);

        std::string ours;
        ASSERT_TRUE(eng::NrbfWriter::Write(*graph.root, ours, error)) << error;
        // The same graph gives the same bytes as the runtime's formatter: record order, ids, metadata reuse
        // and null runs all agree.
        EXPECT_EQ(ours, bytes);
        cqtest::WriteFile(dir / "ours.bin", ours);
        EXPECT_EQ(Peer({"print", (dir / "ours.bin").string()}), theirs);
    }
}

// A graph made from scratch with the mapping helpers reads in the runtime as the classes it names: the
// list gets the capacity and the shared empty array that lists grown by Add have, and the private base
// member its prefixed name.
TEST_F(NrbfPeer, GraphsBuiltWithTheMappingHelpersAreTheRuntimesClasses) {
    using eng::NrbfField;
    using eng::NrbfPrimitive;
    using eng::NrbfType;
    eng::NrbfGraph graph;
    eng::NrbfBuilder b(graph);
    auto inner = eng::MakeNrbfClass(
        {{"Outer+Inner", {{"x", NrbfType::Of(NrbfPrimitive::Int32)}, {"next", NrbfType::Class("Outer+Inner", kLibrary)}}}},
        kLibrary);
    auto innerList = eng::NrbfListType::OfClass("Outer+Inner", kLibrary);
    auto strings = eng::NrbfListType::OfStrings();
    auto sample = eng::MakeNrbfClass(
        {{"Sample",
          {{"s1", NrbfType::String()},
           {"list", NrbfType::Class(innerList.info->name, kLibrary)},
           {"names", NrbfType::SystemClass(strings.info->name)},
           {"noNames", NrbfType::SystemClass(strings.info->name)},
           {"own", NrbfType::Of(NrbfPrimitive::Int32), true}}},
         {"Base", {{"baseValue", NrbfType::Of(NrbfPrimitive::Int32)}, {"secret", NrbfType::String(), true}}}},
        kLibrary);
    ASSERT_EQ(sample->memberNames,
              (std::vector<std::string>{"s1", "list", "names", "noNames", "own", "baseValue", "Base+secret"}));

    eng::NrbfObject* root = b.Class(sample);
    eng::NrbfObject* shared = b.String("shared");
    std::vector<eng::NrbfValue> items;
    for (int i = 0; i < 5; ++i) {
        eng::NrbfObject* n = b.Class(inner);
        b.Set(*n, "x", i);
        items.emplace_back(n);
    }
    b.Set(*std::get<eng::NrbfObject*>(items[4]), "next", items[0]);
    ASSERT_TRUE(b.Set(*root, "s1", shared));
    b.Set(*root, "list", b.List(innerList, items));
    b.Set(*root, "names", b.List(strings, {}));
    b.Set(*root, "noNames", b.List(strings, {}));
    b.Set(*root, "own", 7);
    b.Set(*root, "baseValue", -1);
    ASSERT_TRUE(b.Set(*root, "secret", shared));
    EXPECT_FALSE(b.Set(*root, "missing", 1));

    std::string bytes, error;
    ASSERT_TRUE(eng::NrbfWriter::Write(*root, bytes, error)) << error;
    cqtest::WriteFile(dir / "built.bin", bytes);
    std::string list = "System.Collections.Generic.List`1[[Outer+Inner, " + std::string(kLibrary) + "]]";
    std::string strs = "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
                       "PublicKeyToken=b77a5c561934e089]]";
    std::string expected =
        "@1 Sample{prims=null,s1=@2 \"shared\",s2=null,a=null,b=null,list=@3 " + list +
        "{_items=@4 Outer+Inner[][8]{@5 Outer+Inner{x=Int32:0,next=null},@6 Outer+Inner{x=Int32:1,next=null},"
        "@7 Outer+Inner{x=Int32:2,next=null},@8 Outer+Inner{x=Int32:3,next=null},@9 Outer+Inner{x=Int32:4,next=@5},"
        "null,null,null},_size=Int32:5,_version=Int32:5},names=@10 " + strs +
        "{_items=@11 System.String[][0]{},_size=Int32:0,_version=Int32:0},noNames=@12 " + strs +
        "{_items=@11,_size=Int32:0,_version=Int32:0},numbers=null,objs=null,strs=null,ints=null,bytes=null,"
        "inners=null,grid=null,parent=null,own=Int32:7,baseValue=Int32:-1,guarded=null,Base+secret=@2,"
        "Base+guarded=null}";
    EXPECT_EQ(Peer({"print", (dir / "built.bin").string()}), expected);
}

}  // namespace
