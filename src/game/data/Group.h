// A weighted pick pool: each value appears in the pool as often as its weight, so a uniform draw over
// the pool is a weighted draw over the values.
#pragma once

#include <string>
#include <vector>

#include "game/data/Pairs.h"

namespace cq {

class DataQueryCenter;

class Group {
public:
    Group() = default;
    explicit Group(const std::vector<IntIntPair>& pairs);
    explicit Group(std::vector<int> pool) : _pool(std::move(pool)), _authored(_pool) {}

    // Like the pair constructor, with each key turned into the id of that row of the T table; an unknown
    // key contributes -1 entries.
    template <typename T>
    static Group GetGroupFromStrIntPairArray(const std::vector<StrIntPair>& pairs, const DataQueryCenter* center);

    int Length() const { return static_cast<int>(_pool.size()); }
    int operator[](int idx) const { return _pool[static_cast<std::size_t>(idx)]; }
    const std::vector<int>& Pool() const { return _pool; }

    // The draws reorder the pool (never change its content), which is why they work on const groups:
    // a shared runtime record keeps its weights while its pick order moves on.
    int RandomPick() const;
    // `count` draws into buff[start...]: distinct pool entries for the first Length() draws, then a
    // new pass over the already shuffled pool. `buff` grows when it is too short.
    void RandomPick(int count, std::vector<int>& buff, int start) const;

    // Every group's next draw starts again from its authored order, so that a run's draws follow from
    // its seed alone and not from the runs played before it in the same process.
    static void RestartPickOrders() { ++_epoch; }

private:
    void CatchUp() const;

    mutable std::vector<int> _pool;
    std::vector<int> _authored;
    mutable unsigned _seenEpoch = 0;
    static inline unsigned _epoch = 0;
};

}  // namespace cq

#include "game/data/DataQueryCenter.h"

namespace cq {

template <typename T>
Group Group::GetGroupFromStrIntPairArray(const std::vector<StrIntPair>& pairs, const DataQueryCenter* center) {
    std::vector<IntIntPair> ids;
    ids.reserve(pairs.size());
    for (const auto& p : pairs) ids.emplace_back(center ? center->GetId<T>(p.key) : -1, p.val);
    return Group(ids);
}

}  // namespace cq
