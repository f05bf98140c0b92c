// `cragmoor pack`: turns the content folder into the asset archives the game loads, with their index and
// extra information; `cragmoor pack --verify DIR` checks a packed folder against both.
//
// Where content goes (archive, then asset path inside it):
//   tables/<T>.json            data             Assets/Data/Tables/<T>.json
//   texts/<lang>.json          data             Assets/Data/Localization/<lang>.asset
//   layouts/<map>.json         layouts          Assets/Layouts/<map>.json
//   tiles/<b>_tiles.json       <b>_tiles        Assets/Maps/<b>/tiles/builder.asset
//   tiles/<b>_<part>.json      <b>_tiles        Assets/Maps/<b>/tiles/<part>.json
//   rooms/<room>.json          rooms            Assets/Maps/Rooms/<room>.json
//   ui/<panel>.json            ui_prefabs       Assets/UI/Prefabs/Panels/<panel>.json
//   events/, ui_items/, skills/, ui_artifacts/, ui_shards/, ui_suit/, ui_prefabs/, loot/, sound/: the
//   archive of that name, under the folder the game's asset locations name (Assets/Events/events/, ...)
//   any other folder <f>/      <f>              Assets/<f>/<path>
//   --sound MADE: the files of MADE (the build's synthesised Sfx/ and Music/) go with content/sound/
//   --icons MADE: each folder <a>/ of MADE (the build's drawn icons) goes with content/<a>/, by its rule
//   ui_buffs/<type>.png        ui_buffs         Assets/UI/Buffs/<type>.png (buff-type icons)
//   <b>_textures/<m>.png       <b>_textures     Assets/Maps/<b>/textures/<m>.png (made room textures)
//   --world-music-apart: each world's own piece (sound Music/Music_<b>.ogg) in an archive named as the
//   piece (Music_<b>) instead of "sound", for a build that fetches a world's archives when it is entered
// authoring/ (the scripts that write the content) and hidden files are not packed. A language table that
// does not read as one (one object of key to text, no key twice) stops the pack; --verify reads them again
// and wants the English one, and wants every .png entry to be a PNG picture.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/ContentPlacement.h"
#include "engine/archive/ArchiveIndex.h"
#include "engine/archive/ArchivePath.h"
#include "engine/archive/Checksum.h"
#include "engine/archive/Zip.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/AtomicFile.h"
#include "game/assets/AssetBundleConstants.h"
#include "game/assets/AssetBundleExtraInfo.h"
#include "game/frame/AppVersion.h"
#include "game/localization/L10n.h"
#include "game/localization/LocalizationTable.h"

namespace cqapp {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIndexName = "assetbundles";
constexpr const char* kLocalizationPrefix = "Assets/Data/Localization/";

std::string ExtraInfoName() { return std::string(kIndexName) + "_" + cq::AppVersion::Version().ToString(); }

// Archive names must survive the extra-information line format, which knows only word characters.
bool IsArchiveName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

void Fault(const std::string& text) { std::fprintf(stderr, "cragmoor pack: %s\n", text.c_str()); }

// A language table must read as one: the game would otherwise fall back to English without a word.
bool TextsReadable(const std::string& origin, const std::string& bytes) {
    std::vector<cq::LocalizationTable::Fault> faults;
    cq::LocalizationTable::Parse(bytes, origin, faults);
    for (const auto& f : faults) Fault(origin + (f.key.empty() ? "" : ": key " + f.key) + ": " + f.what);
    return faults.empty();
}

struct Packed {
    std::string bytes;
    eng::Hash128 hash;
    cq::AssetBundleExtraInfo extra;
};

Packed Finish(std::string bytes) {
    Packed p;
    p.hash = eng::Xxh128(bytes);
    p.extra.crc = eng::Crc32(bytes);
    p.extra.size = static_cast<int>(bytes.size());
    p.bytes = std::move(bytes);
    return p;
}

int Pack(const fs::path& content, const fs::path& madeSounds, const fs::path& madeIcons, const fs::path& out,
         bool worldMusicApart) {
    std::error_code ec;
    if (!fs::is_directory(content, ec)) {
        Fault("content folder " + content.string() + " does not exist");
        return 2;
    }
    std::map<std::string, eng::ZipWriter> writers;
    std::map<std::string, std::map<std::string, std::string>> sources;  // archive -> asset path -> file
    int faults = 0;
    size_t assets = 0;

    // Each folder to pack with the content folder whose rule it follows.
    std::set<std::pair<fs::path, std::string>> folders;
    for (const auto& e : fs::directory_iterator(content, ec))
        if (e.is_directory() && !e.is_symlink()) folders.insert({e.path(), e.path().filename().string()});
    if (ec) {
        Fault("cannot list " + content.string() + ": " + ec.message());
        return 2;
    }
    if (!madeSounds.empty()) {
        if (!fs::is_directory(madeSounds, ec)) {
            Fault("sound folder " + madeSounds.string() + " does not exist");
            return 2;
        }
        folders.insert({madeSounds, "sound"});
    }
    if (!madeIcons.empty()) {
        if (!fs::is_directory(madeIcons, ec)) {
            Fault("icon folder " + madeIcons.string() + " does not exist");
            return 2;
        }
        for (const auto& e : fs::directory_iterator(madeIcons, ec))
            if (e.is_directory() && !e.is_symlink()) folders.insert({e.path(), e.path().filename().string()});
    }
    for (const auto& [dir, folder] : folders) {
        if (folder == "authoring" || folder.front() == '.') continue;
        std::set<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.front() == '.') {
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_symlink()) {
                Fault(it->path().string() + ": symbolic links are not packed");
                ++faults;
            } else if (it->is_regular_file()) {
                files.insert(it->path());
            }
        }
        if (ec) {
            Fault("cannot list " + dir.string() + ": " + ec.message());
            return 2;
        }
        for (const auto& file : files) {
            fs::path rel = fs::relative(file, dir);
            std::string error;
            Placement where = Place(folder, rel, error);
            if (worldMusicApart && where.archive == "sound" && rel.parent_path() == "Music") {
                const std::string apart = cq::AssetBundleConstants::WorldMusicArchive(rel.filename().string());
                if (!apart.empty()) where.archive = apart;
            }
            if (where.archive.empty()) {
                Fault(file.string() + ": " + error);
                ++faults;
                continue;
            }
            if (!IsArchiveName(where.archive) || where.archive == kIndexName) {
                Fault(file.string() + ": archive name '" + where.archive +
                      "' must be letters, digits and '_' and not '" + kIndexName + "'");
                ++faults;
                continue;
            }
            if (!eng::IsSafeRelativePath(where.path)) {
                Fault(file.string() + ": asset path '" + where.path + "' is not a plain relative path");
                ++faults;
                continue;
            }
            auto& seen = sources[where.archive];
            if (seen.count(where.path)) {
                Fault(file.string() + ": asset path '" + where.path + "' of archive " + where.archive +
                      " is already taken by " + seen[where.path]);
                ++faults;
                continue;
            }
            std::string bytes;
            if (!eng::AtomicFile::Read(file.string(), bytes)) {
                Fault(file.string() + ": cannot be read");
                ++faults;
                continue;
            }
            if (folder == "texts" && !TextsReadable(file.string(), bytes)) {
                ++faults;
                continue;
            }
            seen[where.path] = file.string();
            writers[where.archive].Add(where.path, std::move(bytes), error);
            ++assets;
        }
    }
    if (faults > 0) {
        Fault(std::to_string(faults) + " fault(s); nothing was written");
        return 1;
    }

    std::map<std::string, Packed> archives;
    eng::ArchiveIndex index;
    for (auto& [name, writer] : writers) {
        std::string error;
        auto bytes = writer.ToBytes(error);
        if (!bytes) {
            Fault("archive " + name + ": " + error);
            return 2;
        }
        archives[name] = Finish(std::move(*bytes));
        index.Add(name, archives[name].hash);
    }
    eng::ZipWriter indexWriter;
    std::string error;
    indexWriter.Add(std::string(eng::ArchiveIndex::kEntryName), index.ToText(), error);
    auto indexBytes = indexWriter.ToBytes(error);
    if (!indexBytes) {
        Fault("the index archive: " + error);
        return 2;
    }
    Packed indexArchive = Finish(std::move(*indexBytes));

    std::string extraText = cq::AssetBundleExtraInfo::Line(kIndexName, indexArchive.extra);
    for (const auto& [name, p] : archives) extraText += cq::AssetBundleExtraInfo::Line(name, p.extra);

    // The archives of an earlier pack into the same folder that this one no longer makes; only names
    // that the earlier index listed are ever removed.
    std::vector<std::string> stale;
    std::string oldBytes;
    if (eng::AtomicFile::Read((out / kIndexName).string(), oldBytes)) {
        std::string ignored;
        auto zip = eng::ZipReader::Open(std::make_shared<const std::string>(std::move(oldBytes)), kIndexName, ignored);
        auto text = zip ? zip->Read(eng::ArchiveIndex::kEntryName, ignored) : std::nullopt;
        auto old = text ? eng::ArchiveIndex::Parse(*text, kIndexName, ignored) : std::nullopt;
        if (old)
            for (const auto& e : old->Archives())
                if (!archives.count(e.name)) stale.push_back(e.name);
    }

    // Archives first, the index and the extra information last: a pack cut short leaves the old index,
    // which --verify then reports against the new archives.
    for (const auto& [name, p] : archives) {
        if (!eng::AtomicFile::Write((out / name).string(), p.bytes, error)) {
            Fault(error);
            return 2;
        }
    }
    if (!eng::AtomicFile::Write((out / kIndexName).string(), indexArchive.bytes, error) ||
        !eng::AtomicFile::Write((out / ExtraInfoName()).string(), extraText, error)) {
        Fault(error);
        return 2;
    }
    for (const auto& name : stale) fs::remove(out / name, ec);
    std::printf("packed %zu assets into %zu archives in %s\n", assets, archives.size(), out.string().c_str());
    return 0;
}

// The archives whose JSON entries the game instantiates as object templates (panels, rooms, layouts).
bool IsTemplateEntry(const std::string& archive, const std::string& entry) {
    const bool templates = archive == "ui_prefabs" || archive == "rooms" || archive == "layouts";
    return templates && entry.size() > 5 && entry.compare(entry.size() - 5, 5, ".json") == 0;
}

// A PNG signature followed by its header chunk with a picture of some size; anything else would only
// show as an empty frame when a panel first asks for it.
bool IsPngPicture(const std::string& bytes) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 33 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    auto word = [&](size_t at) {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return word(16) > 0 && word(20) > 0;
}

bool IsTemplateText(const std::string& text) {
    auto data = nlohmann::json::parse(text, nullptr, false);
    return !data.is_discarded() && data.is_object();
}

int Verify(const fs::path& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Fault(dir.string() + " is not a folder");
        return 2;
    }
    int mismatches = 0;
    auto mismatch = [&](const std::string& archive, std::string what) {
        if (what.rfind(archive + ": ", 0) == 0) what.erase(0, archive.size() + 2);
        std::printf("%s: %s\n", archive.c_str(), what.c_str());
        ++mismatches;
    };

    const std::string extraName = ExtraInfoName();
    std::string extraText;
    std::map<std::string, cq::AssetBundleExtraInfo> extra;
    if (!eng::AtomicFile::Read((dir / extraName).string(), extraText)) {
        mismatch(extraName, "the extra information is missing");
    } else {
        std::vector<std::string> faults;
        extra = cq::AssetBundleExtraInfo::Parse(extraText, faults);
        for (const auto& f : faults) mismatch(extraName, f);
    }

    std::set<std::string> checked;
    // Compares one archive file with its extra-information line and, when given, its index hash.
    auto check = [&](const std::string& name, const eng::Hash128* hash) -> std::shared_ptr<const std::string> {
        checked.insert(name);
        if (!eng::IsSafeRelativePath(name)) {
            mismatch(name, "the name is not a plain relative path; not opened");
            return nullptr;
        }
        std::string bytes;
        if (!eng::AtomicFile::Read((dir / name).string(), bytes)) {
            mismatch(name, "the archive file is missing");
            return nullptr;
        }
        auto info = extra.find(name);
        if (info == extra.end()) {
            mismatch(name, "no line in the extra information");
        } else {
            if (info->second.crc != eng::Crc32(bytes))
                mismatch(name, "CRC " + std::to_string(eng::Crc32(bytes)) + " differs from the extra information's " +
                                   std::to_string(info->second.crc));
            if (static_cast<std::uint64_t>(info->second.size) != bytes.size())
                mismatch(name, "size " + std::to_string(bytes.size()) + " differs from the extra information's " +
                                   std::to_string(info->second.size));
        }
        if (hash && eng::Xxh128(bytes) != *hash)
            mismatch(name, "content hash " + eng::Xxh128(bytes).ToString() + " differs from the index's " +
                               hash->ToString());
        auto shared = std::make_shared<const std::string>(std::move(bytes));
        std::string error;
        auto zip = eng::ZipReader::Open(shared, name, error);
        if (!zip) {
            mismatch(name, error);
            return nullptr;
        }
        for (const auto& entry : zip->Entries()) {
            auto bytes = zip->Read(entry, error);
            if (!bytes) {
                mismatch(name, error);
            } else if (name == "data" && entry.rfind(kLocalizationPrefix, 0) == 0) {
                std::vector<cq::LocalizationTable::Fault> faults;
                cq::LocalizationTable::Parse(*bytes, entry, faults);
                for (const auto& f : faults) mismatch(name, entry + (f.key.empty() ? "" : ": key " + f.key) + ": " + f.what);
            } else if (name == "sound" && fs::path(entry).extension() == ".ogg" &&
                       !eng::AudioClip::FromOggVorbis(entry, *bytes, error)) {
                // A sound that does not decode would only be found when the game first plays it.
                mismatch(name, error);
            } else if (fs::path(entry).extension() == ".png" && !IsPngPicture(*bytes)) {
                mismatch(name, entry + ": not a PNG picture");
            } else if (IsTemplateEntry(name, entry) && !IsTemplateText(*bytes)) {
                mismatch(name, entry + ": not an object template (one JSON object)");
            }
        }
        if (name == "data" && !zip->Contains(cq::L10n::LocalizationAssetPath(cq::L10n::kDefaultLanguage)))
            mismatch(name, "no English texts (" + cq::L10n::LocalizationAssetPath(cq::L10n::kDefaultLanguage) + ")");
        return shared;
    };

    std::optional<eng::ArchiveIndex> index;
    if (auto bytes = check(kIndexName, nullptr)) {
        std::string error;
        auto zip = eng::ZipReader::Open(bytes, kIndexName, error);
        auto text = zip ? zip->Read(eng::ArchiveIndex::kEntryName, error) : std::nullopt;
        if (text) index = eng::ArchiveIndex::Parse(*text, kIndexName, error);
        if (!index) mismatch(kIndexName, "no readable index: " + error);
    }
    if (index) {
        for (const auto& e : index->Archives()) {
            if (checked.count(e.name)) {
                mismatch(e.name, "listed twice in the index");
                continue;
            }
            check(e.name, &e.hash);
        }
        for (const auto& [name, info] : extra)
            if (!checked.count(name)) mismatch(name, "in the extra information but not in the index");
    }
    if (mismatches > 0) {
        std::printf("%d mismatch(es) in %s\n", mismatches, dir.string().c_str());
        return 1;
    }
    std::printf("%zu archives verified in %s\n", checked.size(), dir.string().c_str());
    return 0;
}

int Usage() {
    std::fputs("usage: cragmoor pack [--content DIR] [--sound MADE] [--icons MADE] [--out DIR] [--world-music-apart]\n"
               "       cragmoor pack --verify DIR\n", stderr);
    return 2;
}

}  // namespace

int RunPack(const Args& args) {
    fs::path content = "content";
    fs::path out = "build/assetbundles";
    fs::path madeSounds, madeIcons;
    bool worldMusicApart = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--verify") {
            if (!hasValue || args.size() != 2) return Usage();
            return Verify(args[i + 1]);
        }
        if (a == "--content" && hasValue) content = args[++i];
        else if (a == "--out" && hasValue) out = args[++i];
        else if (a == "--sound" && hasValue) madeSounds = args[++i];
        else if (a == "--icons" && hasValue) madeIcons = args[++i];
        else if (a == "--world-music-apart") worldMusicApart = true;
        else return Usage();
    }
    return Pack(content, madeSounds, madeIcons, out, worldMusicApart);
}

}  // namespace cqapp
