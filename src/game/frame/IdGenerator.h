// Process-unique ids for behaviours and models, handed out from 1001 upwards. Ids are never stored.
#pragma once

namespace cq {

class IdGenerator final {
public:
    static constexpr int kBase = 1001;
    // Past this the counter starts again from 0.
    static constexpr int kCounterLimit = 2147483631;

    static int NewID();

    // The id for `counter`, then the counter advanced by the wrap rule: NewID over a given counter.
    static int Take(int& counter);

private:
    static int _generator;
};

}  // namespace cq
