// Runs the .NET peer (Peer.cs beside this header, compiled with mcs on first use into the build tree) so
// that tests can check our streams against the runtime's own binary formatter.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace cqtest {

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// Runs a shell command; answers its exit status and fills `out` with its standard output.
inline int RunCommand(const std::string& command, std::string& out) {
    out.clear();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The compiled peer, rebuilt when Peer.cs is newer. Test processes run in parallel, so the compile is
// serialised by a lock file and lands by rename. Empty, with the reason in `error`, when it cannot be built.
inline std::filesystem::path MonoPeer(std::string& error) {
    namespace fs = std::filesystem;
    fs::path source = SourceDir() / "tests/engine/nrbf/peer/Peer.cs";
    fs::path dir = BinaryDir() / "nrbf-peer";
    fs::path exe = dir / "CragmoorQuest.exe";
    std::error_code ec;
    fs::create_directories(dir, ec);
    int lock = ::open((dir / ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    if (!fs::exists(exe, ec) || fs::last_write_time(exe, ec) < fs::last_write_time(source, ec)) {
        // The assembly takes its name from the output file, so the temporary build keeps the file name.
        fs::path tmpDir = dir / ("build-" + std::to_string(::getpid()));
        fs::create_directories(tmpDir, ec);
        fs::path tmp = tmpDir / exe.filename();
        std::string out;
        int rc = RunCommand("mcs -nologo -warn:0 -r:System.Runtime.Serialization.dll -out:" +
                                ShellQuote(tmp.string()) + " " + ShellQuote(source.string()) + " 2>&1",
                            out);
        if (rc != 0) error = "mcs failed: " + out;
        else fs::rename(tmp, exe, ec);
        fs::remove_all(tmpDir, ec);
    }
    if (lock >= 0) ::close(lock);
    return error.empty() ? exe : fs::path();
}

// Runs `mono CragmoorQuest.exe args...`; answers the exit status, with standard output in `out`.
inline int RunPeer(const std::vector<std::string>& args, std::string& out) {
    std::string error;
    std::filesystem::path exe = MonoPeer(error);
    if (exe.empty()) {
        out = error;
        return -1;
    }
    std::string command = "mono " + ShellQuote(exe.string());
    for (const std::string& a : args) command += " " + ShellQuote(a);
    return RunCommand(command + " 2>&1", out);
}

}  // namespace cqtest
