/*
 * Turns save objects into byte streams and back, with wrappers for files and memory buffers.
 * Writing goes straight from the object to bytes through SaveClasses, while reading first parses
 * the stream into an NrbfGraph and then maps its root to an object. The two _binary functions hand
 * the reason for a failure to their caller; the file and memory wrappers log it and answer false,
 * null or 0. The library name used for writing is shared by the whole process.
 */
#include "game/save/Serializer.h"

#include <cstring>
#include <filesystem>

#include "engine/core/Printable.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/platform/AtomicFile.h"
#include "game/frame/Log.h"
#include "game/save/SaveClasses.h"

namespace cq {

namespace {

// The graph a call works in: one kept per thread, so that one save after another reuses its memory, or a
// graph of its own when the kept one is in use further up the stack.
class PooledGraph {
public:
    // _pooled takes the flag's old value before the body sets it, so a nested PooledGraph on the
    // same thread finds the flag set and works in _own.
    PooledGraph() : _pooled(!Busy()) {
        if (_pooled) Busy() = true;
    }
    ~PooledGraph() {
        if (!_pooled) return;
        // Cleared before the flag is released, so the next user on this thread starts with an
        // empty graph.
        Kept().Clear();
        Busy() = false;
    }
    PooledGraph(const PooledGraph&) = delete;
    PooledGraph& operator=(const PooledGraph&) = delete;
    eng::NrbfGraph& Graph() { return _pooled ? Kept() : _own; }

private:
    bool _pooled;
    eng::NrbfGraph _own;
    static eng::NrbfGraph& Kept() {
        static thread_local eng::NrbfGraph graph;
        return graph;
    }
    static bool& Busy() {
        static thread_local bool busy = false;
        return busy;
    }
};

std::string& LibraryName() {
    static std::string library(Serializer::kDefaultLibrary);
    return library;
}

}  // namespace

void Serializer::SetLibrary(std::string library) {
    LibraryName() = library.empty() ? std::string(kDefaultLibrary) : std::move(library);
}

const std::string& Serializer::Library() { return LibraryName(); }

bool Serializer::Serialize_binary(const SaveObject& obj, std::string& stream, std::string& error) {
    // Straight from the objects: the bytes their graph would give, without making it.
    return SaveClasses::Write(obj, Library(), stream, error);
}

std::shared_ptr<SaveObject> Serializer::Deserialize_binary(std::string_view stream, std::string& error) {
    PooledGraph pooled;
    eng::NrbfGraph& graph = pooled.Graph();
    if (!eng::NrbfReader::Read(stream, graph, error)) return nullptr;
    std::shared_ptr<SaveObject> obj = SaveClasses::FromGraph(*graph.root, error);
    // The mapping's messages quote class names from the stream.
    if (!obj) error = eng::Printable(error);
    return obj;
}

bool Serializer::SerializeToFile(const SaveObject& obj, const std::string& path, bool replace) {
    std::error_code ec;
    // With an error code passed, exists answers false instead of throwing, so a path that cannot
    // be examined goes on to the write.
    if (!replace && std::filesystem::exists(path, ec)) return false;
    std::string bytes, error;
    if (!Serialize_binary(obj, bytes, error)) {
        Log::Error("error happened when serialize object {1} : {0}", error, obj.ClassName());
        return false;
    }
    if (!eng::AtomicFile::Write(path, bytes, error)) {
        Log::Error("error happened when creating file {1} : {0}", error, path);
        return false;
    }
    return true;
}

std::shared_ptr<SaveObject> Serializer::DeserializeFromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    std::string bytes, error;
    // Read gives no reason, so a fixed one is set; the non-empty error also keeps
    // Deserialize_binary from running.
    if (!eng::AtomicFile::Read(path, bytes)) error = "cannot read the file";
    std::shared_ptr<SaveObject> obj = error.empty() ? Deserialize_binary(bytes, error) : nullptr;
    if (!obj) Log::Error("error happened when openning file {1} : {0}", error, path);
    return obj;
}

std::int64_t Serializer::SerializeToMemory(const SaveObject& obj, std::string& buffer) {
    std::string bytes, error;
    if (!Serialize_binary(obj, bytes, error)) {
        Log::Error("error happened when writing to memory : {0}", error);
        return 0;
    }
    // The limit is the buffer's size, not its capacity. A 300-byte stream in a 1000-byte buffer
    // overwrites the first 300 bytes, returns 300 and leaves the other 700 as they were.
    if (bytes.size() > buffer.size()) {
        Log::Error("error happened when writing to memory : {0}",
                   "the stream of " + std::to_string(bytes.size()) + " bytes exceeds the buffer of " +
                       std::to_string(buffer.size()));
        return 0;
    }
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return static_cast<std::int64_t>(bytes.size());
}

std::shared_ptr<SaveObject> Serializer::DeserializeFromMemory(std::string_view buffer, int length) {
    std::string error;
    std::shared_ptr<SaveObject> obj;
    // The sign is tested first because a negative length cast to size_t would become a huge
    // number.
    if (length < 0 || static_cast<std::size_t>(length) > buffer.size())
        error = "length " + std::to_string(length) + " is outside the buffer of " + std::to_string(buffer.size());
    else
        obj = Deserialize_binary(buffer.substr(0, static_cast<std::size_t>(length)), error);
    if (!obj) Log::Error("error happened when reading memory : {0}", error);
    return obj;
}

std::shared_ptr<SaveObject> Serializer::DeserializeFromMemory(std::string_view buffer) {
    // Capped at 2147483647 so that the cast cannot turn a larger size into a negative length.
    return DeserializeFromMemory(buffer, static_cast<int>(std::min<std::size_t>(buffer.size(), 0x7FFFFFFF)));
}

}  // namespace cq
