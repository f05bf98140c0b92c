// The event bus: handlers registered under an event name run in ascending priority (or descending, for
// CallInversely) until one of them answers true. A name being dispatched is locked against registration
// changes, so handlers never see their list change under them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    void Call(std::string_view key, const EventArgs& args) { Dispatch(Lookup(key, Hash(key)), args); }
    void CallInversely(std::string_view key, const EventArgs& args) {
        DispatchInversely(Lookup(key, Hash(key)), args);
    }
    // For the events whose record is a plain EventArgs.
    void Call(std::string_view key);
    void CallInversely(std::string_view key);

    // The record list of `key`, or null when nothing was ever registered under it.
    const EventRecordList* Find(std::string_view key) const;
    // How many handlers are registered, under every name (a restart must not leave more behind).
    std::size_t HandlerCount() const;

private:
    // The record lists by name: an open-addressed table (power-of-two size, at most half full, never
    // shrinking, since a list lives for the rest of the run once made). Lists are held by pointer so that
    // growing the table while a handler registers a new name moves no list that is being walked.
    struct Slot {
        std::uint64_t hash = 0;
        std::string key;
        std::unique_ptr<EventRecordList> records;
    };
    // Event names are short: mixed eight bytes at a time (the last word overlapping the one before).
    // Inline and constexpr, so that the hash of a name known at compile time folds away.
    static constexpr std::uint64_t Hash(std::string_view key) noexcept {
        constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
        const std::size_t n = key.size();
        auto load = [key](std::size_t at, std::size_t bytes) {
            std::uint64_t word = 0;
            if (std::is_constant_evaluated()) {
                for (std::size_t i = 0; i < bytes; ++i)
                    word |= static_cast<std::uint64_t>(static_cast<unsigned char>(key[at + i])) << (8 * i);
            } else if (bytes == 8) {
                std::memcpy(&word, key.data() + at, 8);
            } else if (bytes == 4) {
                std::uint32_t half;
                std::memcpy(&half, key.data() + at, 4);
                word = half;
            } else {
                word = static_cast<unsigned char>(key[at]);
            }
            return word;
        };
        std::uint64_t h = n * kMul;
        auto mix = [&h](std::uint64_t word) {
            h = (h ^ word) * kMul;
            h ^= h >> 29;
        };
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8) mix(load(i, 8));
            mix(load(n - 8, 8));
        } else if (n >= 4) {
            mix((load(0, 4) << 32) | load(n - 4, 4));
        } else if (n > 0) {
            mix(load(0, 1) | (load(n / 2, 1) << 8) | (load(n - 1, 1) << 16));
        }
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
    EventRecordList* Lookup(std::string_view key, std::uint64_t hash) const;
    static void Dispatch(EventRecordList* records, const EventArgs& args);
    static void DispatchInversely(EventRecordList* records, const EventArgs& args);
    EventRecordList& Obtain(std::string_view key);

    std::vector<Slot> _events;
    std::size_t _eventCount = 0;
};

}  // namespace cq
