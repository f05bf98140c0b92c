/*
 * File access for the content checks: two listings, one flat and one recursive, and a JSON reader
 * that tells failure by its result instead of throwing on bad text.
 */
#include "game/data/ContentFiles.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace cq {

namespace fs = std::filesystem;

std::vector<fs::path> JsonFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration comes in no specified order; sorting gives the same order, and so the
    // same order of faults, on every run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> JsonFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    // Stepping with increment(ec) instead of ++ keeps a failed step from throwing; it ends the
    // walk with the files found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadJson(const fs::path& path, nlohmann::json& out, ContentReport* report) {
    std::string text;
    if (!eng::AtomicFile::Read(path.string(), text)) {
        if (report) report->Add(path.string(), "", "", "can not be read");
        return false;
    }
    // `out` is assigned only once parse has returned, so it keeps its former value on either
    // failure.
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (report) report->Add(path.string(), "", "", std::string("not valid JSON: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace cq
