// Where each content file goes in the packed archives (archive, asset path): the rules `cragmoor pack`
// follows, shared with the content check, which holds the assets the scenes name to the files that exist.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/PanelCheck.h"

namespace cqapp {

struct Placement {
    std::string archive;
    std::string path;
};

// Where the content file `rel` of content folder `folder` goes; "" archive with the reason in `error` for
// a file that fits no rule.
Placement Place(const std::string& folder, const std::filesystem::path& rel, std::string& error);

// (archive, asset path) of every file of the content folder that the pack would place.
std::set<std::pair<std::string, std::string>> PackedAssets(const std::filesystem::path& content);

// One fault line for each pool whose template no file of the content folder is packed as.
std::vector<std::string> UnpackedPoolTemplates(const std::filesystem::path& content,
                                               const std::vector<cq::PanelCheck::PoolTemplate>& pools);

}  // namespace cqapp
