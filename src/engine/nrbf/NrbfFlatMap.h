// The lookup tables of the remoting-format writers and readers (objects already written or made, strings
// already stored, class descriptions already announced): open addressing in one array, so that filling a
// table of a few hundred entries costs a few allocations rather than one per entry. Keys are small values
// (addresses, string views) that the caller keeps alive.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <typename K, typename V, typename Hash = std::hash<K>>
class NrbfFlatMap {
public:
    // The value stored under `key`, or null.
    V* Find(const K& key) {
        if (_slots.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
            Slot& s = _slots[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    // Stores `value` under `key` unless the key is there already; answers the stored value and whether
    // it was new.
    std::pair<V*, bool> Insert(const K& key, V value) {
        // At most three quarters full, so that probes stay short.
        if ((_size + 1) * 4 > _slots.size() * 3) Grow(_slots.empty() ? kFirst : _slots.size() * 2);
        for (std::size_t i = Home(key);; i = (i + 1) & (_slots.size() - 1)) {
            Slot& s = _slots[i];
            if (!s.used) {
                s = Slot{key, std::move(value), true};
                ++_size;
                return {&s.value, true};
            }
            if (s.key == key) return {&s.value, false};
        }
    }
    std::size_t Size() const { return _size; }
    // Makes room for `count` entries without growing again.
    void Reserve(std::size_t count) {
        std::size_t want = kFirst;
        while (want * 3 < count * 4) want *= 2;
        if (want > _slots.size()) Grow(want);
    }
    // Empties the map and keeps its room.
    void Clear() {
        for (Slot& s : _slots) s = Slot{};
        _size = 0;
    }

private:
    struct Slot {
        K key{};
        V value{};
        bool used = false;
    };
    static constexpr std::size_t kFirst = 16;
    std::vector<Slot> _slots;
    std::size_t _size = 0;

    std::size_t Home(const K& key) const {
        // Addresses share their low bits; mixing spreads them over the table.
        std::size_t h = Hash{}(key) * 0x9E3779B97F4A7C15ull;
        return (h >> 16) & (_slots.size() - 1);
    }
    void Grow(std::size_t slots) {
        std::vector<Slot> old = std::move(_slots);
        _slots.assign(slots, Slot{});
        _size = 0;
        for (Slot& s : old)
            if (s.used) Insert(s.key, std::move(s.value));
    }
};

}  // namespace eng
