/*
 * Makes a uniquely named temporary folder that lasts as long as its object, and runs the pack
 * command with descriptor 1 pointed at /dev/null meanwhile.
 */
#include "app/SimScratch.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/Commands.h"

namespace cqapp {

Scratch::Scratch() {
    std::error_code ec;
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path root =
        std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (root / "cragmoor-sim-XXXXXX").string();
    // mkdtemp fills in the X's in place; on failure _path stays empty and the destructor removes
    // nothing.
    if (::mkdtemp(pattern.data())) _path = pattern;
}

Scratch::~Scratch() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

bool PackQuietly(const std::string& content, const std::string& out) {
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    std::FILE* devnull = std::fopen("/dev/null", "w");
    if (saved < 0 || !devnull) {
        if (saved >= 0) ::close(saved);
        if (devnull) std::fclose(devnull);
        return false;
    }
    ::dup2(::fileno(devnull), STDOUT_FILENO);
    const int status = RunPack({"--content", content, "--out", out});
    // Buffered report text must drain while descriptor 1 is still /dev/null, or it would surface
    // on the restored output.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::fclose(devnull);
    return status == 0;
}

}  // namespace cqapp
