// A fresh folder under the system's temporary folder, removed with everything in it at the end of a test.
#pragma once

#include <filesystem>
#include <string>

namespace cqtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A folder inside `base` whose path is exactly `length` characters long, nested as deep as that takes;
// created. Near the system's limit on a path (4,095 characters) it lets a short file name in it be written
// while a longer one beside it can not be.
std::filesystem::path DeepFolder(const std::filesystem::path& base, std::size_t length);

// The source tree and the build tree of this test run.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();

}  // namespace cqtest
