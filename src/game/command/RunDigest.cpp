/*
 * Boils the state of the run in progress down to one 64-bit number by feeding its values into a
 * running hash in a fixed order. The order and the placeholders for missing things are part of the
 * result: adding, dropping or moving a value changes the digests, which then no longer compare
 * with ones stored earlier. The state is only read.
 */
#include "game/command/RunDigest.h"

#include <cstdio>

#include "game/battle/BattleManager.h"
#include "game/battle/EnemyUnit.h"
#include "game/battle/PlayerUnit.h"
#include "game/character/Character.h"
#include "game/character/Equipment.h"
#include "game/character/Inventory.h"
#include "game/data/DataManager.h"
#include "game/dungeon/LevelManager.h"
#include "game/dungeon/MapManager.h"
#include "game/frame/GameManager.h"

namespace cq {

namespace {

// FNV-1a taken a 64-bit word at a time, with a shift to fold the high bits back: small, stable, and
// enough to tell two runs apart.
class Fnv {
public:
    // The result depends on order as well as values, so 1 then 2 ends elsewhere than 2 then 1.
    // Negative values are welcome and enter as their 64-bit two's complement.
    void Add(std::int64_t v) {
        _h = (_h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ull;
        _h ^= _h >> 29;
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 0xCBF29CE484222325ull;
};

constexpr AttributeType kAttributes[] = {AttributeType::HP, AttributeType::ATT, AttributeType::DEF};

void AddCharacter(Fnv& h, const Character& c) {
    for (AttributeType a : kAttributes) {
        h.Add(c[a]);
        h.Add(c.Source(a));
    }
}

}  // namespace

std::uint64_t RunDigest::Of() {
    Fnv h;
    GameManager* gm = GameManager::Instance();
    LevelManager* run = gm ? gm->LevelManager() : nullptr;
    // With no run nothing has been added, so this is the hash's starting value.
    if (!run || !run->Player()) return h.Value();
    h.Add(run->CurrentLevel());
    h.Add(run->LevelInCurrentWorld());
    h.Add(run->GetLevelInfo() ? run->GetLevelInfo()->id : -1);
    AddCharacter(h, *run->Player());
    h.Add(run->Coin());
    h.Add(run->Light());
    h.Add(run->LightMax());
    for (const IntIntPair& s : run->ShardLoots()) {
        h.Add(s.key);
        h.Add(s.val);
    }
    if (const Inventory* pack = run->Inventory())
        for (int i = 0; i < pack->Capacity(); ++i) {
            const auto cell = (*pack)[i];
            // An empty cell still adds two values, so the same item in slot 0 and in slot 1 gives
            // different digests.
            h.Add(cell ? cell->id : -1);
            h.Add(cell ? cell->cnt : 0);
        }
    if (const Equipment* gear = run->Equipment())
        for (int s = 0; s < 4; ++s) h.Add(gear->GetDuraiblity(static_cast<EquipSlot>(s)));
    for (const auto& b : run->LevelBuffs()) {
        h.Add(b->Id());
        h.Add(b->Cost());
    }
    if (const PlayerUnit* hero = run->BattleUnit())
        for (const auto& b : hero->BattleBuff()) {
            h.Add(b->Id());
            h.Add(b->Cost());
        }
    if (MapManager* map = gm->MapManager()) {
        h.Add(map->ExploredTile());
        const auto& grid = map->Grid();
        for (int y = 0; y < grid.Rows(); ++y) {
            int start = 0, end = 0;
            grid.GetEnds(y, start, end);
            // The ends of the row go in too, so maps of different shape are told apart even where
            // their tiles agree.
            h.Add(start);
            h.Add(end);
            for (int x = start; x <= end; ++x) {
                const Tile* t = grid.Get(x, y);
                h.Add(t ? t->Content() : -2);
                // The two flags are packed into 0 to 3, for example 3 for a tile both flipped and
                // explored. The -1 of a missing tile lies outside that range.
                h.Add(t ? (t->Flipped() ? 1 : 0) + (t->Explored() ? 2 : 0) : -1);
            }
        }
    }
    if (BattleManager* battle = gm->BattleManager()) {
        h.Add(battle->KilledCnt());
        // Enemies are added in list order, so the same monsters listed differently give another
        // digest.
        for (const auto& e : battle->Enemies()) {
            h.Add(e->X());
            h.Add(e->Y());
            h.Add(e->MonsterId());
            AddCharacter(h, e->Character());
        }
    }
    return h.Value();
}

std::string RunDigest::Hex(std::uint64_t digest) {
    // Sixteen hex digits and the closing zero. The padding keeps the width fixed: 255 becomes
    // 00000000000000ff.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
    return buf;
}

}  // namespace cq
