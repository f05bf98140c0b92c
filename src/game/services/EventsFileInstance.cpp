/*
 * Appends each record as a line to a file that is opened on first need and kept open between
 * events. Deliver drives the rest: it opens the file, compares the running _size with the limit,
 * rotates if the line would not fit, then writes and flushes. A failed write closes the file, so
 * the next event tries to open it afresh.
 */
#include "game/services/EventsFileInstance.h"

#include <filesystem>

#include "engine/platform/Folders.h"
#include "game/frame/Log.h"

namespace cq {

EventsFileInstance::EventsFileInstance(std::string path)
    : _path(path.empty() ? eng::Folders::State() + "/events.jsonl" : std::move(path)) {}

EventsFileInstance::~EventsFileInstance() { Destory(); }

void EventsFileInstance::Destory() {
    if (_file) std::fclose(_file);
    _file = nullptr;
}

std::string EventsFileInstance::OldPath(int n) const {
    const std::filesystem::path p(_path);
    return (p.parent_path() / (p.stem().string() + "." + std::to_string(n) + p.extension().string())).string();
}

bool EventsFileInstance::Open() {
    if (_file) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ec);
    _file = std::fopen(_path.c_str(), "ab");
    if (!_file) {
        // Said once: a folder that cannot be written stays so for every event after.
        if (!_failed) Log::Warn("the analytics events file {0} cannot be opened; events are not recorded", _path);
        _failed = true;
        return false;
    }
    // Appending continues a file from an earlier run, so its present length must count towards the
    // limit.
    const auto size = std::filesystem::file_size(_path, ec);
    _size = ec ? 0 : static_cast<std::size_t>(size);
    return true;
}

void EventsFileInstance::Rotate() {
    Destory();
    std::error_code ec;
    std::filesystem::remove(OldPath(kKept), ec);
    // Goes from old to new, 2 to 3 and then 1 to 2; the other way round, 1 would overwrite 2
    // before it had moved.
    for (int n = kKept - 1; n >= 1; --n) std::filesystem::rename(OldPath(n), OldPath(n + 1), ec);
    std::filesystem::rename(_path, OldPath(1), ec);
    _size = 0;
}

void EventsFileInstance::Deliver(const std::string& record) {
    if (!Open()) return;
    // The 1 is the line break. An empty file is not rotated, so a record larger than the limit
    // still gets written.
    if (_size > 0 && _size + record.size() + 1 > kRotateBytes) {
        Rotate();
        if (!Open()) return;
    }
    const std::string line = record + "\n";
    // Each line reaches the file at once, so that a crash or a kill loses no event already sent.
    if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fflush(_file) != 0) {
        if (!_failed) Log::Warn("the analytics events file {0} cannot be written; events are not recorded", _path);
        _failed = true;
        Destory();
        return;
    }
    _size += line.size();
    _failed = false;
}

}  // namespace cq
