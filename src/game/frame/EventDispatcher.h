// The event bus: handlers registered under an event name run in ascending priority (or descending, for
// CallInversely) until one of them answers true. A name being dispatched is locked against registration
// changes, so handlers never see their list change under them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/frame/BehaviourEx.h"
#include "game/frame/EventArgs.h"
#include "game/frame/EventHandler.h"

namespace cq {

class EventDispatcher : public BehaviourEx {
public:
    struct EventRecord {
        EventHandler evt;
        int priority;
    };
    struct EventRecordList {
        std::vector<EventRecord> list;  // ascending priority; equal priorities in registration order
        bool locked = false;            // true while this name is being dispatched
    };

    // Lower priorities run first under Call. Refused (and logged) while `key` is being dispatched, and when
    // the same handler is met among the records up to the insertion point.
    void Register(std::string_view key, const EventHandler& handler, int priority);
    // Removes the first record of `key` with the same handler; refused (and logged) while `key` is dispatched.
    void Unregister(std::string_view key, const EventHandler& handler);

    // The same record reaches every handler that runs; the first handler answering true ends the dispatch.
    void Call(std::string_view key, const EventArgs& args);
    void CallInversely(std::string_view key, const EventArgs& args);
    // For the events whose record is a plain EventArgs.
    void Call(std::string_view key);
    void CallInversely(std::string_view key);

    // The record list of `key`, or null when nothing was ever registered under it.
    const EventRecordList* Find(std::string_view key) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept;
    };

    std::unordered_map<std::string, EventRecordList, NameHash, std::equal_to<>> _events;
};

}  // namespace cq
