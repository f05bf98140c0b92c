/*
 * Prints, checks and builds account save files for the `cragmoor save` command. RunSave picks the
 * job by its first word and the number of arguments. Dump and Check both start with ReadStored,
 * which takes a file from bytes to a decoded account; Write goes the other way, from JSON text
 * through an account to bytes on disk. Faults go to stderr with exit status 1 and wrong usage
 * gives 2, so stdout carries results alone.
 */
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "engine/platform/AtomicFile.h"
#include "game/save/AccountIOHandler.h"
#include "game/save/AccountJson.h"

namespace cqapp {

namespace {

constexpr const char* kUsage = "usage: cragmoor save dump FILE | save write JSON OUT | save check FILE\n";

// Reads a save file as stored; prints the reason and answers false when it is not an account's.
bool ReadStored(const std::string& path, cq::StoredAccount& stored) {
    // `error` is the only signal here: Inspect's return value is not looked at, and an empty text
    // means `stored` was filled.
    std::string bytes, error;
    if (!eng::AtomicFile::Read(path, bytes)) error = "cannot read the file";
    else cq::AccountIOHandler::Inspect(bytes, stored, error);
    if (error.empty()) return true;
    std::fprintf(stderr, "cragmoor save: %s: %s\n", path.c_str(), error.c_str());
    return false;
}

int Dump(const std::string& path) {
    cq::StoredAccount stored;
    if (!ReadStored(path, stored)) return 1;
    std::string text, error;
    if (!cq::AccountJson::Dump(stored, text, error)) {
        std::fprintf(stderr, "cragmoor save: %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    // Written by length and without an added newline, so the output is exactly the dumped text.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int Check(const std::string& path) {
    cq::StoredAccount stored;
    if (!ReadStored(path, stored)) return 1;
    std::printf("ok %s, outer version %d, %zu bytes outer, %zu bytes inner\n",
                std::string(stored.account->ClassName()).c_str(), stored.outerVersion, stored.outerSize,
                stored.innerSize);
    return 0;
}

int Write(const std::string& jsonPath, const std::string& out) {
    std::string text, error;
    if (!eng::AtomicFile::Read(jsonPath, text)) {
        std::fprintf(stderr, "cragmoor save: %s: cannot read the file\n", jsonPath.c_str());
        return 1;
    }
    // The outer version comes from the JSON and goes on to Encode.
    int outerVersion = 0;
    std::shared_ptr<cq::Account> account;
    if (!cq::AccountJson::Parse(text, outerVersion, account, error)) {
        std::fprintf(stderr, "cragmoor save: %s: %s\n", jsonPath.c_str(), error.c_str());
        return 1;
    }
    std::string bytes;
    if (!cq::AccountIOHandler::Encode(*account, outerVersion, bytes, error)) {
        std::fprintf(stderr, "cragmoor save: %s: %s\n", jsonPath.c_str(), error.c_str());
        return 1;
    }
    // The output comes last, so bad JSON or a failed encoding never reaches OUT.
    if (!eng::AtomicFile::Write(out, bytes, error)) {
        std::fprintf(stderr, "cragmoor save: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunSave(const Args& args) {
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (args.size() == 2 && args[0] == "check") return Check(args[1]);
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace cqapp
