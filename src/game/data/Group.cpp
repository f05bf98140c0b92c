/*
 * Expands weights into a pool and draws by swapping entries within it, restoring the authored
 * order after a restart.
 */
#include "game/data/Group.h"

#include <utility>

#include "engine/core/Random.h"

namespace cq {

// The pairs (7, 2) and (9, 1) give the pool 7, 7, 9; a weight of zero or less adds nothing.
Group::Group(const std::vector<IntIntPair>& pairs) {
    for (const auto& p : pairs)
        for (int i = 0; i < p.val; ++i) _pool.push_back(p.key);
    _authored = _pool;
}

void Group::CatchUp() const {
    // RestartPickOrders only bumps the shared counter; each group notices at its next draw.
    if (_seenEpoch == _epoch) return;
    _seenEpoch = _epoch;
    _pool = _authored;
}

int Group::RandomPick() const {
    // Content checks keep empty groups out; an empty pool still answers "no row" instead of reading
    // past its end.
    if (_pool.empty()) return -1;
    CatchUp();
    int idx = eng::Random::Range(0, Length());
    std::swap(_pool[static_cast<std::size_t>(idx)], _pool[0]);
    return _pool[0];
}

void Group::RandomPick(int count, std::vector<int>& buff, int start) const {
    const int length = Length();
    if (count <= 0 || length == 0) return;
    CatchUp();
    if (buff.size() < static_cast<std::size_t>(start + count)) buff.resize(static_cast<std::size_t>(start + count));
    for (int i = 0; i < count; ++i) {
        // With 3 entries and 5 draws, j runs 0, 1, 2, 0, 1.
        int j = i % length;
        int k = eng::Random::Range(j, length);
        std::swap(_pool[static_cast<std::size_t>(k)], _pool[static_cast<std::size_t>(j)]);
        buff[static_cast<std::size_t>(start + i)] = _pool[static_cast<std::size_t>(j)];
    }
}

}  // namespace cq
