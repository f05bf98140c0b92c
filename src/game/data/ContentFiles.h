// Reading authored JSON files for the content checks: the files of a folder in a stable order, and one
// file parsed with its faults (unreadable, not JSON) reported against it.
#pragma once

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ContentReport.h"

namespace cq {

// The ".json" files directly in `folder`, sorted by name; none when it is not a folder.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder);
// The ".json" files anywhere below `folder`, sorted by path; none when it is not a folder.
std::vector<std::filesystem::path> JsonFilesBelow(const std::filesystem::path& folder);

// Parses `path` into `out`. When it cannot be read or is not JSON, answers false and, given a report,
// adds the fault to it (callers whose files another check reports pass none).
bool ReadJson(const std::filesystem::path& path, nlohmann::json& out, ContentReport* report = nullptr);

}  // namespace cq
