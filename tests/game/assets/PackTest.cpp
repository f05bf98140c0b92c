// The pack tool as users run it: the built cragmoor executable over a small content folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "OggWriter.h"
#include "engine/archive/ArchiveIndex.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/Zip.h"
#include "game/assets/AssetBundleExtraInfo.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The status is the tool's own exit code, or -1 when the shell could not be started or the process
// did not exit normally. The output holds standard output and standard error together, in the
// order they arrived.
struct Run {
    int status;
    std::string output;
};

// The command goes through a shell, so the arguments are split at spaces and each path is passed
// unquoted. The 2>&1 at the end lets the tests search the error messages in the same text as the
// normal output.
Run Cragmoor(const std::string& args) {
    std::string cmd = (cqtest::BinaryDir() / "cragmoor").string() + " " + args + " 2>&1";
    // -1 is none of the statuses the tests expect (0, 1 or 2), so a failed popen cannot pass for a
    // result of the tool.
    Run r{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    // The pipe has been read to its end by now. Closing it earlier could end a tool that is still
    // writing with SIGPIPE, and its own status would be lost.
    int st = ::pclose(p);
    // WEXITSTATUS means something only after a normal exit. If the executable is not there, the
    // shell itself exits with 127, which fails the status checks as well.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// A 1x1 transparent picture.
std::string Png() { return std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x64\x60\xf8\x5f\x0f\x00\x02\x87\x01\x80\xeb\x47\xba\x92\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 70); }

// 800 samples at a rate of 8000 make a tenth of a second. It has to be a real stream because
// --verify decodes the sound entries.
std::string Ogg() { return cqsound::EncodeOggVorbis(std::vector<float>(800, 0.25f), 1, 8000, 0.0f); }

// One file or more for each mapping the first test checks, which together give seven archives:
// data (from tables and texts), layouts, salt_caves_tiles, rooms, ui_items, sound and widgets. A
// file added here changes the entry lists and counts expected below.
void WriteContent(const fs::path& c) {
    cqtest::WriteFile(c / "tables/CardList.json", "[{\"key\":\"c_a\"}]");
    cqtest::WriteFile(c / "texts/en.json", "{\"ids_a\":\"A\"}");
    cqtest::WriteFile(c / "layouts/lay_a.json", "{\"name\":\"lay_a\"}");
    // The name carries both the builder and the part. salt_caves_tiles.json becomes builder.asset
    // under Assets/Maps/salt_caves/tiles, and salt_caves_textures.json becomes textures.json
    // beside it, so for these names the split falls at the last underscore and not the first.
    cqtest::WriteFile(c / "tiles/salt_caves_tiles.json", "{\"name\":\"builder\"}");
    cqtest::WriteFile(c / "tiles/salt_caves_textures.json", "{}");
    cqtest::WriteFile(c / "rooms/room_a.json", "{\"name\":\"room_a\"}");
    cqtest::WriteFile(c / "ui_items/it_torch.png", Png());
    cqtest::WriteFile(c / "sound/Sfx/click.ogg", Ogg());
    // No folder rule renames widgets, so it shows that the archive takes the folder's name and
    // that deeper folders are kept in the entry path.
    cqtest::WriteFile(c / "widgets/deep/w.json", "{}");
    // This file and the hidden one below must not be packed: no authoring archive may appear, and
    // the data archive must list only its two real entries.
    cqtest::WriteFile(c / "authoring/make.py", "print()");
    cqtest::WriteFile(c / "tables/.swap", "x");
}

// An archive that cannot be opened gives a list with the error as its one element, so the
// comparison in the test fails and prints the reason.
std::vector<std::string> EntriesOf(const fs::path& file) {
    std::string error;
    auto zip = eng::ZipReader::Open(std::make_shared<const std::string>(cqtest::ReadFile(file)), "z", error);
    return zip ? zip->Entries() : std::vector<std::string>{"unreadable: " + error};
}

TEST(Pack, MapsContentFoldersToArchivesAndVerifiesClean) {
    cqtest::TempDir dir;
    WriteContent(dir / "content");
    const auto out = dir / "out";
    auto r = Cragmoor("pack --content " + (dir / "content").string() + " --out " + out.string());
    ASSERT_EQ(r.status, 0) << r.output;

    using V = std::vector<std::string>;
    // The vectors are compared element by element, so the order of entries counts too. Two content
    // folders meet in this archive, and en.json changes its extension to .asset on the way.
    EXPECT_EQ(EntriesOf(out / "data"), (V{"Assets/Data/Localization/en.asset", "Assets/Data/Tables/CardList.json"}));
    EXPECT_EQ(EntriesOf(out / "layouts"), (V{"Assets/Layouts/lay_a.json"}));
    EXPECT_EQ(EntriesOf(out / "salt_caves_tiles"),
              (V{"Assets/Maps/salt_caves/tiles/builder.asset", "Assets/Maps/salt_caves/tiles/textures.json"}));
    EXPECT_EQ(EntriesOf(out / "rooms"), (V{"Assets/Maps/Rooms/room_a.json"}));
    EXPECT_EQ(EntriesOf(out / "ui_items"), (V{"Assets/UI/Items/it_torch.png"}));
    EXPECT_EQ(EntriesOf(out / "sound"), (V{"Assets/Sound/Sfx/click.ogg"}));
    EXPECT_EQ(EntriesOf(out / "widgets"), (V{"Assets/widgets/deep/w.json"}));
    EXPECT_FALSE(fs::exists(out / "authoring"));

    // The index lists every archive with the hash of its file; the extra information has CRC and size.
    std::string error;
    // The index is itself a zip archive, with the list of the others stored under one fixed entry
    // name.
    auto zip = eng::ZipReader::Open(std::make_shared<const std::string>(cqtest::ReadFile(out / "assetbundles")),
                                    "assetbundles", error);
    ASSERT_TRUE(zip) << error;
    auto index = eng::ArchiveIndex::Parse(*zip->Read(eng::ArchiveIndex::kEntryName, error), "idx", error);
    ASSERT_TRUE(index) << error;
    ASSERT_EQ(index->Archives().size(), 7u);
    std::vector<std::string> faults;
    auto extra = cq::AssetBundleExtraInfo::Parse(cqtest::ReadFile(out / "assetbundles_1.1.70"), faults);
    EXPECT_TRUE(faults.empty());
    // One more than the seven archives of the index: the extra information also has a line for the
    // index file, which cannot list its own hash.
    EXPECT_EQ(extra.size(), 8u);
    for (const auto& e : index->Archives()) {
        std::string bytes = cqtest::ReadFile(out / e.name);
        // Hash, CRC and size are computed again here from the bytes on disk, so the test does not
        // depend on --verify being right.
        EXPECT_EQ(e.hash, eng::Xxh128(bytes)) << e.name;
        EXPECT_EQ(extra[e.name].crc, eng::Crc32(bytes)) << e.name;
        EXPECT_EQ(extra[e.name].size, static_cast<int>(bytes.size())) << e.name;
    }

    // Packing the same content into another folder must give the same bytes. Anything that varies
    // between runs, such as a time, the output path or the order of a directory listing, would
    // show up as a difference here.
    auto again = Cragmoor("pack --content " + (dir / "content").string() + " --out " + (dir / "again").string());
    ASSERT_EQ(again.status, 0) << again.output;
    for (const auto& e : fs::directory_iterator(out))
        EXPECT_EQ(cqtest::ReadFile(e.path()), cqtest::ReadFile(dir / "again" / e.path().filename())) << e.path();

    auto v = Cragmoor("pack --verify " + out.string());
    EXPECT_EQ(v.status, 0) << v.output;
    // Eight is the seven content archives and the index.
    EXPECT_NE(v.output.find("8 archives verified"), std::string::npos) << v.output;
}

// Each case damages a fresh copy of one clean pack in a single way, then looks for every expected
// piece of text in the output. The tool must therefore go on after its first finding.
TEST(Pack, VerifyNamesEveryMismatch) {
    cqtest::TempDir dir;
    WriteContent(dir / "content");
    const auto clean = dir / "clean";
    ASSERT_EQ(Cragmoor("pack --content " + (dir / "content").string() + " --out " + clean.string()).status, 0);

    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; all they
        // need comes in as the folder to damage.
        void (*spoil)(const fs::path&);
        std::vector<std::string> expected;
    };
    // One extra byte changes CRC, size and content hash at once, hence three lines for the first
    // case. In the last case the CRC of the index can still be checked, because its expected value
    // is in the extra information and not in the index.
    const Case cases[] = {
        {"a byte appended", [](const fs::path& d) { cqtest::WriteFile(d / "layouts", cqtest::ReadFile(d / "layouts") + "x"); },
         {"layouts: CRC", "layouts: size", "layouts: content hash"}},
        {"an archive removed", [](const fs::path& d) { fs::remove(d / "rooms"); }, {"rooms: the archive file is missing"}},
        {"an extra line dropped and one added",
         [](const fs::path& d) {
             std::string t = cqtest::ReadFile(d / "assetbundles_1.1.70");
             // The tab in the search text keeps a longer name with the same beginning from
             // matching. The length includes the line's newline: a line starting at 40 with its
             // newline at 60 loses 60 - 40 + 1 = 21 characters, and no blank line stays behind.
             t.erase(t.find("ui_items\t"), t.find('\n', t.find("ui_items\t")) - t.find("ui_items\t") + 1);
             cqtest::WriteFile(d / "assetbundles_1.1.70", t + "ghost\t1\t2\n");
         },
         {"ui_items: no line in the extra information", "ghost: in the extra information but not in the index"}},
        {"the index damaged", [](const fs::path& d) { cqtest::WriteFile(d / "assetbundles", "junk"); },
         {"assetbundles: CRC", "assetbundles: not a readable zip"}},
    };
    for (const auto& c : cases) {
        const auto d = dir / "spoilt";
        // The previous case's copy has to go first, since fs::copy without options fails on files
        // that already exist. It also does not descend into subfolders, which is enough for the
        // flat output folder.
        fs::remove_all(d);
        fs::copy(clean, d);
        c.spoil(d);
        auto r = Cragmoor("pack --verify " + d.string());
        EXPECT_EQ(r.status, 1) << c.what;
        for (const auto& line : c.expected) EXPECT_NE(r.output.find(line), std::string::npos) << c.what << "\n" << r.output;
    }
}

// The build's synthesised sounds join the authored ones in the "sound" archive; a path both have is a
// fault, and a clip that does not decode is caught by --verify before the game would meet it.
TEST(Pack, MadeSoundsJoinTheSoundArchiveAndEveryClipMustDecode) {
    cqtest::TempDir dir;
    WriteContent(dir / "content");
    // The folder given to --sound is laid out like content/sound, so Music/Title.ogg lands under
    // Assets/Sound/Music.
    cqtest::WriteFile(dir / "made/Music/Title.ogg", Ogg());
    const std::string content = " --content " + (dir / "content").string();
    auto r = Cragmoor("pack" + content + " --sound " + (dir / "made").string() + " --out " + (dir / "out").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(EntriesOf(dir / "out/sound"), (std::vector<std::string>{"Assets/Sound/Music/Title.ogg", "Assets/Sound/Sfx/click.ogg"}));

    // Now both trees hold Sfx/click.ogg and so claim the same asset path. Neither may win
    // silently.
    cqtest::WriteFile(dir / "made/Sfx/click.ogg", Ogg());
    r = Cragmoor("pack" + content + " --sound " + (dir / "made").string() + " --out " + (dir / "clash").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("asset path 'Assets/Sound/Sfx/click.ogg' of archive sound is already taken"), std::string::npos)
        << r.output;
    // A folder that does not exist is an error in the call and gives 2, while a fault in the
    // content gives 1.
    EXPECT_EQ(Cragmoor("pack" + content + " --sound " + (dir / "none").string()).status, 2);

    // Packing does not decode clips, so this run succeeds and only --verify finds the bad stream.
    // The made sounds are left out, or the clash from above would stop the pack first.
    cqtest::WriteFile(dir / "content/sound/Sfx/click.ogg", "OGG");
    ASSERT_EQ(Cragmoor("pack" + content + " --out " + (dir / "bad").string()).status, 0);
    r = Cragmoor("pack --verify " + (dir / "bad").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("sound: Assets/Sound/Sfx/click.ogg: not an Ogg Vorbis stream"), std::string::npos) << r.output;
}

// The build's drawn icons join their archives beside the authored pictures, buff-type icons in their own;
// --verify wants every .png entry to be a picture.
TEST(Pack, MadeIconsJoinTheirArchivesAndEveryPngMustBeAPicture) {
    cqtest::TempDir dir;
    WriteContent(dir / "content");
    // The first folder below icons names the archive: ui_items already has an authored picture and
    // gains a second, while events and ui_buffs exist only through these icons.
    cqtest::WriteFile(dir / "icons/ui_items/it_bread.png", Png());
    cqtest::WriteFile(dir / "icons/events/c_a.png", Png());
    cqtest::WriteFile(dir / "icons/ui_buffs/Leech.png", Png());
    const std::string content = " --content " + (dir / "content").string();
    auto r = Cragmoor("pack" + content + " --icons " + (dir / "icons").string() + " --out " + (dir / "out").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(EntriesOf(dir / "out/ui_items"), (std::vector<std::string>{"Assets/UI/Items/it_bread.png", "Assets/UI/Items/it_torch.png"}));
    EXPECT_EQ(EntriesOf(dir / "out/events"), (std::vector<std::string>{"Assets/Events/events/c_a.png"}));
    EXPECT_EQ(EntriesOf(dir / "out/ui_buffs"), (std::vector<std::string>{"Assets/UI/Buffs/Leech.png"}));
    r = Cragmoor("pack --verify " + (dir / "out").string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(Cragmoor("pack" + content + " --icons " + (dir / "none").string()).status, 2);

    const std::string png = Png();
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and 4 of chunk type, so
    // the width is in bytes 16 to 19. Cutting at 20 ends the file right after the width; the last
    // case puts four zero bytes in its place and keeps the length.
    const std::vector<std::pair<const char*, std::string>> spoilt = {
        {"text", "PNG"}, {"cut short", png.substr(0, 20)}, {"no width", png.substr(0, 16) + std::string(4, '\0') + png.substr(20)}};
    for (const auto& [what, bytes] : spoilt) {
        cqtest::WriteFile(dir / "icons/ui_buffs/Leech.png", bytes);
        fs::remove_all(dir / "bad");
        // The damaged picture must still pack with status 0, which shows that the check belongs to
        // --verify.
        ASSERT_EQ(Cragmoor("pack" + content + " --icons " + (dir / "icons").string() + " --out " + (dir / "bad").string()).status, 0);
        r = Cragmoor("pack --verify " + (dir / "bad").string());
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_NE(r.output.find("ui_buffs: Assets/UI/Buffs/Leech.png: not a PNG picture"), std::string::npos) << what << r.output;
    }
}

TEST(Pack, BadContentNamesTheFileAndWritesNothing) {
    struct Case {
        const char* file;
        const char* message;
        // The cases that are about a file's name use this default, so their content is valid JSON
        // and gives no second reason to fail.
        const char* text = "{}";
    };
    // The names are judged by their place: a language file may not sit in a subfolder, and a
    // folder called assetbundles would collide with the index file of that name.
    const Case cases[] = {
        {"texts/de.json", "key ids_a: the key is repeated", R"({"ids_a": "A", "ids_a": "B"})"},
        {"texts/fr.json", "key ids_b: the text is a number, not a string", R"({"ids_a": "A", "ids_b": 2})"},
        {"tiles/nounderscore.json", "is not named <builder>_<part>.json"},
        {"texts/sub/en.json", "is not named <language>.json"},
        {"my-icons/a.png", "archive name 'my-icons' must be letters, digits and '_'"},
        {"assetbundles/a.json", "archive name 'assetbundles'"},
    };
    for (const auto& c : cases) {
        cqtest::TempDir dir;
        WriteContent(dir / "content");
        cqtest::WriteFile(dir / "content" / c.file, c.text);
        auto r = Cragmoor("pack --content " + (dir / "content").string() + " --out " + (dir / "out").string());
        EXPECT_EQ(r.status, 1) << c.file;
        // The message must begin with the full path of the offending file, followed by a colon and
        // the reason.
        EXPECT_NE(r.output.find((dir / "content" / c.file).string() + ": " + c.message), std::string::npos) << r.output;
        // Not even the output folder may exist, so all content has to be checked before the first
        // write.
        EXPECT_FALSE(fs::exists(dir / "out")) << c.file;
    }

    cqtest::TempDir dir;
    WriteContent(dir / "content");
    cqtest::WriteFile(dir / "secret", "outside");
    // The link has an acceptable name and sits in a normal folder, but points outside the content.
    // It must be refused, not followed, or the outside file would end up in an archive.
    fs::create_symlink(dir / "secret", dir / "content/layouts/link.json");
    auto r = Cragmoor("pack --content " + (dir / "content").string() + " --out " + (dir / "out").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("link.json: symbolic links are not packed"), std::string::npos) << r.output;

    EXPECT_EQ(Cragmoor("pack --content " + (dir / "none").string()).status, 2);
    EXPECT_EQ(Cragmoor("pack --bogus").status, 2);
}

// The second run works in the folder the first one filled, so it must tell its own old archives
// from files somebody else put there.
TEST(Pack, RepackDropsArchivesItNoLongerMakesAndNothingElse) {
    cqtest::TempDir dir;
    WriteContent(dir / "content");
    const auto out = dir / "out";
    const std::string cmd = "pack --content " + (dir / "content").string() + " --out " + out.string();
    ASSERT_EQ(Cragmoor(cmd).status, 0);
    cqtest::WriteFile(out / "notes.txt", "mine");
    fs::remove_all(dir / "content/widgets");
    ASSERT_EQ(Cragmoor(cmd).status, 0);
    EXPECT_FALSE(fs::exists(out / "widgets"));
    EXPECT_TRUE(fs::exists(out / "notes.txt"));
    // The foreign file is still in the folder, so --verify must not count it as a mismatch, and
    // the index must have lost its widgets entry along with the archive.
    EXPECT_EQ(Cragmoor("pack --verify " + out.string()).status, 0);
}

}  // namespace
