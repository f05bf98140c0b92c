/*
 * Gives each test a folder of its own and the file helpers that go with it. Failures to read or to
 * clean up stay silent, while a folder that WriteFile or DeepFolder cannot create throws.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace cqtest {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("cqtest-" + std::to_string(rd()));
        // False when the name is already taken, so two tests never share a folder; the loop then
        // draws another number.
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec)) { _path = p; break; }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::filesystem::path DeepFolder(const std::filesystem::path& base, std::size_t length) {
    constexpr std::size_t kName = 240;  // under the limit on one name
    // With a base of 20 characters and a length of 300, one 240-character name brings the path to
    // 261, and a last name of 38 makes it 300.
    std::string path = base.string();
    while (path.size() + 1 + kName + 2 <= length) path += "/" + std::string(kName, 'd');
    if (path.size() + 1 < length) path += "/" + std::string(length - path.size() - 1, 'e');
    std::filesystem::create_directories(path);
    return path;
}

std::filesystem::path SourceDir() { return CQ_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return CQ_BINARY_DIR; }

}  // namespace cqtest
