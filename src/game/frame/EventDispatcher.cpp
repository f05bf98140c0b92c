#include "game/frame/EventDispatcher.h"

#include <cstdint>

#include "game/frame/Log.h"

namespace cq {
namespace {

// Holds a name's lock for one dispatch and gives back the state it found, so that a handler's failure does
// not leave the name locked for good, and a nested dispatch of the same name does not unlock the outer one.
class DispatchLock {
public:
    explicit DispatchLock(bool& locked) : _locked(locked), _before(locked) { _locked = true; }
    ~DispatchLock() { _locked = _before; }
    DispatchLock(const DispatchLock&) = delete;
    DispatchLock& operator=(const DispatchLock&) = delete;

private:
    bool& _locked;
    bool _before;
};

const EventArgs& EmptyArgs() {
    static const EventArgs empty;
    return empty;
}

}  // namespace

std::size_t EventDispatcher::NameHash::operator()(std::string_view s) const noexcept {
    // FNV-1a: event names are short, and this is cheaper per dispatch than the library's string hash.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h);
}

void EventDispatcher::Register(std::string_view key, const EventHandler& handler, int priority) {
    auto it = _events.find(key);
    if (it == _events.end()) it = _events.emplace(std::string(key), EventRecordList{}).first;
    EventRecordList& records = it->second;
    if (records.locked) {
        Log::Warn("event {0} is invoking, can not register it now.", key);
        return;
    }
    std::size_t at = 0;
    for (const EventRecord& record : records.list) {
        if (record.evt == handler) {
            Log::Error("{0}:same action {1} has been registered.", handler.Describe(), key);
            return;
        }
        if (record.priority > priority) break;
        ++at;
    }
    records.list.insert(records.list.begin() + static_cast<std::ptrdiff_t>(at), EventRecord{handler, priority});
}

void EventDispatcher::Unregister(std::string_view key, const EventHandler& handler) {
    auto it = _events.find(key);
    if (it == _events.end()) return;
    EventRecordList& records = it->second;
    if (records.locked) {
        Log::Warn("event {0} is invoking, can not unregister it now.", key);
        return;
    }
    for (auto r = records.list.begin(); r != records.list.end(); ++r) {
        if (r->evt == handler) {
            records.list.erase(r);
            return;
        }
    }
}

// While the name is locked its list cannot change, and new names do not move existing lists (the map's
// nodes are stable), so walking by reference is safe even when handlers register other names.
void EventDispatcher::Call(std::string_view key, const EventArgs& args) {
    auto it = _events.find(key);
    if (it == _events.end()) return;
    EventRecordList& records = it->second;
    DispatchLock lock(records.locked);
    for (const EventRecord& record : records.list) {
        if (record.evt(args)) break;
    }
}

void EventDispatcher::CallInversely(std::string_view key, const EventArgs& args) {
    auto it = _events.find(key);
    if (it == _events.end()) return;
    EventRecordList& records = it->second;
    DispatchLock lock(records.locked);
    for (std::size_t i = records.list.size(); i-- > 0;) {
        if (records.list[i].evt(args)) break;
    }
}

void EventDispatcher::Call(std::string_view key) { Call(key, EmptyArgs()); }
void EventDispatcher::CallInversely(std::string_view key) { CallInversely(key, EmptyArgs()); }

const EventDispatcher::EventRecordList* EventDispatcher::Find(std::string_view key) const {
    auto it = _events.find(key);
    return it == _events.end() ? nullptr : &it->second;
}

}  // namespace cq
