/*
 * Stores handlers by event name in a hash table and runs them. Register creates a name's list on
 * demand through Obtain; Unregister, Find and the calls only look it up, so an unknown name costs
 * a probe and creates nothing. Both dispatch directions set the list's locked flag through
 * DispatchLock, and Register and Unregister test that flag before touching the list. A refused
 * change is dropped, not queued, so the caller has to repeat it after the dispatch.
 */
#include "game/frame/EventDispatcher.h"

#include <cstdint>

#include "game/frame/Log.h"

namespace cq {
namespace {

// Holds a name's lock for one dispatch and gives back the state it found, so that a handler's failure does
// not leave the name locked for good, and a nested dispatch of the same name does not unlock the outer one.
class DispatchLock {
public:
    // The earlier state is saved before the flag is set. In a nested dispatch it is already true,
    // so the inner destructor leaves the name locked for the outer walk.
    explicit DispatchLock(bool& locked) : _locked(locked), _before(locked) { _locked = true; }
    ~DispatchLock() { _locked = _before; }
    DispatchLock(const DispatchLock&) = delete;
    DispatchLock& operator=(const DispatchLock&) = delete;

private:
    bool& _locked;
    bool _before;
};

// One shared record for calls without arguments, built on first use.
const EventArgs& EmptyArgs() {
    static const EventArgs empty;
    return empty;
}

}  // namespace

EventDispatcher::EventRecordList* EventDispatcher::Lookup(std::string_view key, std::uint64_t hash) const {
    if (_events.empty()) return nullptr;
    const std::size_t mask = _events.size() - 1;
    // Linear probing. The mask wraps the index because the size is a power of two, and the loop
    // ends because a table at most half full has an empty slot.
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& slot = _events[i];
        if (!slot.records) return nullptr;
        if (slot.hash == hash && slot.key == key) return slot.records.get();
    }
}

EventDispatcher::EventRecordList& EventDispatcher::Obtain(std::string_view key) {
    const std::uint64_t hash = Hash(key);
    if (EventRecordList* found = Lookup(key, hash)) return *found;
    // Keeps the table at most half full: 64 slots hold 32 names, and the 33rd (66 > 64) doubles it
    // to 128.
    if ((_eventCount + 1) * 2 > _events.size()) {
        std::vector<Slot> old(_events.empty() ? 64 : _events.size() * 2);
        old.swap(_events);
        const std::size_t mask = _events.size() - 1;
        for (Slot& slot : old) {
            if (!slot.records) continue;
            // Positions depend on the mask, so each name is placed anew, using its stored hash.
            std::size_t i = static_cast<std::size_t>(slot.hash) & mask;
            while (_events[i].records) i = (i + 1) & mask;
            _events[i] = std::move(slot);
        }
    }
    const std::size_t mask = _events.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    while (_events[i].records) i = (i + 1) & mask;
    _events[i] = Slot{hash, std::string(key), std::make_unique<EventRecordList>()};
    ++_eventCount;
    return *_events[i].records;
}

void EventDispatcher::Register(std::string_view key, const EventHandler& handler, int priority) {
    EventRecordList& records = Obtain(key);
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
        // Stopping only at a strictly greater priority puts a newcomer after its equals: with 1,
        // 5, 5 present, a new 5 goes to index 3 and a new 3 to index 1.
        if (record.priority > priority) break;
        ++at;
    }
    records.list.insert(records.list.begin() + static_cast<std::ptrdiff_t>(at), EventRecord{handler, priority});
}

void EventDispatcher::Unregister(std::string_view key, const EventHandler& handler) {
    EventRecordList* found = Lookup(key, Hash(key));
    if (!found) return;
    EventRecordList& records = *found;
    if (records.locked) {
        Log::Warn("event {0} is invoking, can not unregister it now.", key);
        return;
    }
    for (auto r = records.list.begin(); r != records.list.end(); ++r) {
        if (r->evt == handler) {
            // Erasing invalidates the iterator, so the method must return here and not continue
            // the loop.
            records.list.erase(r);
            return;
        }
    }
}

// While the name is locked its list cannot change, and new names do not move existing lists, so walking
// by reference is safe even when handlers register other names.
void EventDispatcher::Dispatch(EventRecordList* records, const EventArgs& args) {
    if (!records) return;
    // Released by its destructor, so the flag is restored after a normal end, a break or an
    // exception from a handler.
    DispatchLock lock(records->locked);
    for (const EventRecord& record : records->list) {
        if (record.evt(args)) break;
    }
}

void EventDispatcher::DispatchInversely(EventRecordList* records, const EventArgs& args) {
    if (!records) return;
    DispatchLock lock(records->locked);
    // The test reads i before the decrement, so three records run as 2, 1, 0 and an empty list
    // never wraps the unsigned index.
    for (std::size_t i = records->list.size(); i-- > 0;) {
        if (records->list[i].evt(args)) break;
    }
}

void EventDispatcher::Call(std::string_view key) { Call(key, EmptyArgs()); }
void EventDispatcher::CallInversely(std::string_view key) { CallInversely(key, EmptyArgs()); }

const EventDispatcher::EventRecordList* EventDispatcher::Find(std::string_view key) const {
    return Lookup(key, Hash(key));
}

std::size_t EventDispatcher::HandlerCount() const {
    std::size_t count = 0;
    // Empty slots have no list and are skipped. A handler registered under two names counts twice.
    for (const Slot& slot : _events)
        if (slot.records) count += slot.records->list.size();
    return count;
}

}  // namespace cq
