/*
 * Repairs a loaded account in place in three passes: floors with their rooms, then artifact
 * records, then tasks. Each pass reports whether it changed something, and RepairHome joins the
 * answers. The floor pass works from the outside in, so a room is judged only after its floor's
 * own moment has been filled in and checked. The timer clamp also serves the room controller while
 * the game runs.
 */
#include "game/home/HomeDataCheck.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/frame/GameConstant.h"
#include "game/frame/Log.h"
#include "game/home/HomeClock.h"
#include "game/save/Account.h"

namespace cq {

namespace {

std::string Floor(std::size_t f) { return "buildInfos[" + std::to_string(f) + "]"; }
std::string Room(std::size_t f, std::size_t c) { return Floor(f) + ".cells[" + std::to_string(c) + "]"; }

const LayerInfo* Layer(std::size_t floor) {
    const DataManager* data = DataManager::Instance();
    return data ? data->GetData<LayerInfo>(static_cast<int>(floor)) : nullptr;
}

bool RepairFloors(Account4& a) {
    bool changed = false;
    if (!a.buildInfos || a.buildInfos->empty()) {
        Log::Warn("account: buildInfos holds no floor; floor 0 is put back");
        if (!a.buildInfos) a.buildInfos = NewRecordList<Account::BuildInfo>();
        a.AddFloor(0);
        changed = true;
    }
    for (std::size_t f = 0; f < a.buildInfos->size(); ++f) {
        auto& floor = (*a.buildInfos)[f];
        if (!floor) {
            Log::Warn("account: {0} is missing; it is put back built, with room 0 open", Floor(f));
            floor = std::make_shared<Account::BuildInfo>();
            changed = true;
        }
        if (!floor->timeToComplete) {
            Log::Warn("account: {0}.timeToComplete is missing; the floor counts as built", Floor(f));
            floor->timeToComplete = SerializableTime::Now();
            changed = true;
        }
        // A null list becomes an empty one, so the size check below handles both cases. Growing
        // the list adds null entries, which the room loop then turns into real records.
        if (!floor->cells) floor->cells = std::make_shared<std::vector<std::shared_ptr<Account::CellInfo>>>();
        if (floor->cells->size() != static_cast<std::size_t>(GameConstant::CellCount)) {
            Log::Warn("account: {0}.cells holds {1} rooms instead of {2}; the list is made {2} long", Floor(f),
                      floor->cells->size(), GameConstant::CellCount);
            floor->cells->resize(static_cast<std::size_t>(GameConstant::CellCount));
            changed = true;
        }
        // A floor without a row has no known durations, so its timers and those of its rooms are
        // not clamped.
        const LayerInfo* layer = Layer(f);
        if (!layer && f > 0)
            Log::Warn("account: {0} lies beyond the {1} floors of the layer table; it is kept as it is", Floor(f),
                      DataManager::Instance() ? DataManager::Instance()->MaxBuildLayer() : 0);
        if (layer) changed |= ClampHomeTimer(floor->timeToComplete, layer->time, Floor(f));
        // Read after the clamp, so it reflects the corrected end; a floor whose missing moment was
        // just set to now is not building.
        const bool building = floor->timeToComplete->SecondsFromNow() > 0;
        for (std::size_t c = 0; c < floor->cells->size(); ++c) {
            auto& cell = (*floor->cells)[c];
            if (!cell) {
                // Room 0 gets no warning of its own here, because the check for a closed first
                // room below reports it.
                cell = std::make_shared<Account::CellInfo>();
                if (c > 0) Log::Warn("account: {0} is missing; the room is put back locked", Room(f, c));
                changed = true;
            }
            if (c == 0 && !cell->opened) {
                // Every floor comes with its first room open.
                Log::Warn("account: {0}.opened is false; a floor's first room is always open", Room(f, c));
                cell->opened = true;
                cell->timeToComplete = SerializableTime::Now();
                changed = true;
            } else if (c > 0 && cell->opened && building) {
                // The player paid the floor's room price to open it: that price comes back with the lock.
                const int refund = layer ? layer->gridCost : 0;
                Log::Warn("account: {0}.opened, but {1} is still being built; the room is locked again and its {2} coin(s) given back",
                          Room(f, c), Floor(f), refund);
                // Given back per room: with a price of 50, two such rooms return 100 coins.
                // Without a layer row the price is unknown and the refund is 0.
                a.coin += refund;
                cell->opened = false;
                cell->timeToComplete.reset();
                changed = true;
            }
            if (cell->opened && !cell->timeToComplete) {
                Log::Warn("account: {0}.timeToComplete is missing; the room counts as cleared", Room(f, c));
                cell->timeToComplete = SerializableTime::Now();
                changed = true;
            }
            if (cell->opened && layer) changed |= ClampHomeTimer(cell->timeToComplete, layer->gridTime, Room(f, c));
        }
    }
    return changed;
}

// Compares each record with those before it, so the earliest holder of an artifact or of a room is
// the one that stays.
bool RepairArtifacts(Account4& a) {
    if (!a.artifacts) return false;
    bool changed = false;
    auto& records = *a.artifacts;
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto& r = records[i];
        if (!r || !r->artifact || r->artifact->keyAbsent) continue;
        for (std::size_t j = 0; j < i; ++j) {
            auto& first = records[j];
            if (!first || !first->artifact || first->artifact->keyAbsent) continue;
            if (first->artifact->key == r->artifact->key) {
                // Only the first record of an artifact is ever read: the shards of this one join it.
                Log::Warn("account: artifacts[{0}] keeps artifact {1} a second time; its {2} shard(s) join artifacts[{3}]",
                          i, r->artifact->key, r->artifact->val, j);
                first->artifact->val += r->artifact->val;
                // The emptied record stays in the list, and its 0 keeps the shards from being
                // counted twice. If records 0 and 3 share a key with 4 and 2 shards, record 0 ends
                // with 6 and record 3 with 0, placed nowhere.
                r->artifact->val = 0;
                r->floor = r->cell = -1;
                changed = true;
                break;
            }
            // Unplaced artifacts all carry -1 for floor and cell, so without the range test any
            // two of them would count as sharing a room.
            if (r->floor >= 0 && r->cell >= 0 && first->floor == r->floor && first->cell == r->cell) {
                Log::Warn("account: artifacts[{0}] stands on floor {1} cell {2}, which holds artifacts[{3}]; it is taken off",
                          i, r->floor, r->cell, j);
                r->floor = r->cell = -1;
                changed = true;
                break;
            }
        }
    }
    return changed;
}

bool RepairTasks(Account4& a) {
    const auto& tasks = a.TaskList();
    if (!tasks) return false;
    bool changed = false;
    // Walks from the end, so an erase shifts only entries already looked at. The test comes before
    // the decrement, which ends the loop at 0 without the unsigned index being used after it
    // wraps, and covers an empty list.
    for (std::size_t i = tasks->size(); i-- > 0;)
        if (!(*tasks)[i]) {
            Log::Warn("account: _taskList[{0}] is missing; it is dropped", i);
            tasks->erase(tasks->begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    return changed;
}

}  // namespace

bool ClampHomeTimer(TimePtr& moment, int duration, const std::string& member) {
    if (!moment) return false;
    const std::int64_t left = moment->SecondsFromNow();
    // Remaining forces the value into 0 to duration, so it falls below left only when left is too
    // large. For a 600 s timer, 900 gives 600 and the end is moved; 300 stays 300 and -50 gives 0,
    // so both are left alone.
    if (HomeClock::Remaining(left, duration) >= left) return false;
    Log::Warn("account: {0}.timeToComplete lies {1} s ahead, more than the whole {2} s; it ends in {2} s", member, left,
              duration);
    // The caller's own pointer is replaced, so the account's record holds the new end.
    moment = SerializableTime::FromNow(duration);
    return true;
}

bool RepairHome(Account4& account) {
    bool changed = RepairFloors(account);
    // Joined with |= and not ||, so each pass runs even when an earlier one has already changed
    // something.
    changed |= RepairArtifacts(account);
    changed |= RepairTasks(account);
    return changed;
}

}  // namespace cq
