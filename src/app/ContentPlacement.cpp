/*
 * Works out the archive and asset path of content files, and from that finds the pool templates
 * that no file supplies. Place decides for one file from its folder name and relative path alone,
 * without touching the disk. PackedAssets walks the content folder and collects Place's answers
 * into a set, in which UnpackedPoolTemplates looks up each pool. Nothing is kept between calls, so
 * the folder is walked anew for each set.
 */
#include "app/ContentPlacement.h"

namespace cqapp {

namespace {

namespace fs = std::filesystem;

struct FolderRule {
    const char* folder;
    const char* archive;
    const char* prefix;
};

// Place appends the relative path straight to the prefix, so each prefix must end in a slash.
constexpr FolderRule kRules[] = {
    {"tables", "data", "Assets/Data/Tables/"},
    {"texts", "data", "Assets/Data/Localization/"},
    {"layouts", "layouts", "Assets/Layouts/"},
    {"rooms", "rooms", "Assets/Maps/Rooms/"},
    {"ui", "ui_prefabs", "Assets/UI/Prefabs/Panels/"},
    {"events", "events", "Assets/Events/events/"},
    {"ui_items", "ui_items", "Assets/UI/Items/"},
    {"skills", "skills", "Assets/UI/Skills/"},
    {"ui_artifacts", "ui_artifacts", "Assets/UI/Artifacts/"},
    {"ui_shards", "ui_shards", "Assets/UI/Shards/"},
    {"ui_suit", "ui_suit", "Assets/UI/Suit/"},
    {"ui_buffs", "ui_buffs", "Assets/UI/Buffs/"},
    {"ui_prefabs", "ui_prefabs", "Assets/UI/Prefabs/"},
    {"loot", "loot", "Assets/Maps/Loot/"},
    {"sound", "sound", "Assets/Sound/"},
};

}  // namespace

Placement Place(const std::string& folder, const fs::path& rel, std::string& error) {
    std::string relText = rel.generic_string();
    if (folder == "tiles") {
        std::string stem = rel.stem().string();
        // Cutting at the last underscore lets a builder's name hold underscores itself:
        // old_mine_walls.json becomes Assets/Maps/old_mine/tiles/walls.json in archive
        // old_mine_tiles.
        size_t cut = stem.rfind('_');
        if (rel.has_parent_path() || rel.extension() != ".json" || cut == std::string::npos || cut == 0 ||
            cut + 1 == stem.size()) {
            error = "is not named <builder>_<part>.json";
            return {};
        }
        std::string builder = stem.substr(0, cut);
        std::string part = stem.substr(cut + 1);
        std::string file = part == "tiles" ? "builder.asset" : part + ".json";
        return {builder + "_tiles", "Assets/Maps/" + builder + "/tiles/" + file};
    }
    // Handled ahead of the table because the extension changes too: en.json becomes en.asset.
    if (folder == "texts") {
        if (rel.has_parent_path() || rel.extension() != ".json") {
            error = "is not named <language>.json";
            return {};
        }
        return {"data", std::string("Assets/Data/Localization/") + rel.stem().string() + ".asset"};
    }
    // Folder names must match whole, and subfolders are kept: ui/home/Top.json becomes
    // Assets/UI/Prefabs/Panels/home/Top.json.
    for (const auto& r : kRules)
        if (folder == r.folder) return {r.archive, r.prefix + relText};
    // A tile set's made pictures (the room textures) have an archive of their own beside its tiles, so
    // that what a run's rules read stays apart from what only its look needs.
    const std::string textures = "_textures";
    // The strict size test keeps the subtraction from wrapping and sends a folder named just
    // "_textures" to the general rule below.
    if (folder.size() > textures.size() && folder.compare(folder.size() - textures.size(), textures.size(), textures) == 0)
        return {folder, "Assets/Maps/" + folder.substr(0, folder.size() - textures.size()) + "/textures/" + relText};
    return {folder, "Assets/" + folder + "/" + relText};
}

std::set<std::pair<std::string, std::string>> PackedAssets(const fs::path& content) {
    std::set<std::pair<std::string, std::string>> assets;
    std::error_code ec;
    for (const auto& top : fs::directory_iterator(content, ec)) {
        const std::string folder = top.path().filename().string();
        if (!top.is_directory() || folder == "authoring" || folder.front() == '.') continue;
        // Each walk sets ec afresh, so an error ends only this folder's walk and keeps what was
        // already collected.
        for (auto it = fs::recursive_directory_iterator(top.path(), ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->path().filename().string().front() == '.') {
                // Without this the walk would still descend into the hidden folder.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            // is_regular_file follows links, so a link to a file needs its own test.
            if (!it->is_regular_file() || it->is_symlink()) continue;
            std::string error;
            Placement where = Place(folder, fs::relative(it->path(), top.path()), error);
            // A file that fits no rule is left out and its reason dropped.
            if (!where.archive.empty()) assets.emplace(where.archive, where.path);
        }
    }
    return assets;
}

std::vector<std::string> UnpackedPoolTemplates(const fs::path& content, const std::vector<cq::PanelCheck::PoolTemplate>& pools) {
    std::vector<std::string> faults;
    if (pools.empty()) return faults;
    const auto packed = PackedAssets(content);
    for (const auto& pool : pools)
        if (!packed.count({pool.assetbundle, pool.asset}))
            faults.push_back(pool.file + ": object " + pool.object + ": component BehaviourExPool: field asset: no content file is packed as " +
                             pool.assetbundle + " " + pool.asset);
    return faults;
}

}  // namespace cqapp
