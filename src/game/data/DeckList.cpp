/*
 * Turns an authored deck row into a runtime record and draws card ids from it. GetInfo replaces
 * card-group keys by indices into groupRefs, and the draws follow those indices back to a pool
 * through GroupAt. A slot without a card holds -1.
 */
#include "game/data/DeckList.h"

#include "game/data/GroupLists.h"

namespace cq {

const Group* DeckInfo::GroupAt(int index) const {
    // An empty fillGroups draws -1, so an out-of-range index is an expected input here.
    if (index < 0 || index >= static_cast<int>(groupRefs.size())) return nullptr;
    return &groupRefs[static_cast<std::size_t>(index)];
}

int DeckInfo::PickFromGroup() const {
    const Group* g = GroupAt(fillGroups.RandomPick());
    return g ? g->RandomPick() : -1;
}

void DeckInfo::PickFromGroup(int count, std::vector<int>& buff, int start) const {
    if (count <= 0) return;
    if (buff.size() < static_cast<std::size_t>(start + count)) buff.resize(static_cast<std::size_t>(start + count));
    // Preset to -1 because fillGroups.RandomPick leaves the buffer untouched when it has no
    // entries; each slot then ends up as -1.
    std::vector<int> groups(static_cast<std::size_t>(count), -1);
    fillGroups.RandomPick(count, groups, 0);
    for (int i = 0; i < count; ++i) {
        const Group* g = GroupAt(groups[static_cast<std::size_t>(i)]);
        buff[static_cast<std::size_t>(start + i)] = g ? g->RandomPick() : -1;
    }
}

// Entries fill consecutive slots: with start 3, the entries (0, 2) and (1, 1) take slots 3-4 and
// 5, and the result is 3.
int DeckInfo::PickFrom(const std::vector<IntIntPair>& entries, std::vector<int>& buff, int start) const {
    int written = 0;
    for (const auto& e : entries) {
        if (e.val <= 0) continue;
        const Group* g = GroupAt(e.key);
        if (!g || g->Length() == 0) {
            // Nothing to draw: the slots still belong to this entry, holding no card.
            if (buff.size() < static_cast<std::size_t>(start + written + e.val))
                buff.resize(static_cast<std::size_t>(start + written + e.val));
            for (int i = 0; i < e.val; ++i) buff[static_cast<std::size_t>(start + written + i)] = -1;
        } else {
            g->RandomPick(e.val, buff, start + written);
        }
        written += e.val;
    }
    return written;
}

int DeckInfo::PickEntranceCards(std::vector<int>& buff, int start) const { return PickFrom(entranceCard, buff, start); }
int DeckInfo::PickSpecialCards(std::vector<int>& buff, int start) const { return PickFrom(specialCard, buff, start); }

// Matches what PickEntranceCards returns as long as no count is negative, since PickFrom skips
// those.
int DeckInfo::EntranceCount() const {
    int n = 0;
    for (const auto& e : entranceCard) n += e.val;
    return n;
}

int DeckInfo::SpecialCardCount() const {
    int n = 0;
    for (const auto& e : specialCard) n += e.val;
    return n;
}

void DeckItem::Read(RowReader& reader) {
    reader.Field("key", key);
    reader.Field("fillingGroups", fillingGroups);
    reader.Field("entranceCard", entranceCard);
    reader.Field("specialCard", specialCard);
}

std::unique_ptr<DataItemInfo> DeckItem::GetInfo(const DataQueryCenter* center) const {
    auto info = std::make_unique<DeckInfo>();
    std::vector<std::string> keys;
    // Gives a repeated key its first index. Filling groups a, b and entrance groups b, c leave
    // keys as a, b, c, with the entrance entries at 1 and 2.
    auto indexOf = [&keys](const std::string& k) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == k) return static_cast<int>(i);
        keys.push_back(k);
        return static_cast<int>(keys.size() - 1);
    };
    std::vector<IntIntPair> fill;
    for (const auto& p : fillingGroups) fill.emplace_back(indexOf(p.key), p.val);
    for (const auto& p : entranceCard) info->entranceCard.emplace_back(indexOf(p.key), p.val);
    for (const auto& p : specialCard) info->specialCard.emplace_back(indexOf(p.key), p.val);
    info->fillGroups = Group(fill);
    info->groupRefs.reserve(keys.size());
    for (const auto& k : keys) {
        // The lookup happens while the deck is built, so the card groups must be attached to the
        // center by then. An unresolved key still adds an empty pool, otherwise the indices after
        // it would point at the wrong groups.
        const CardGroupInfo* g = center ? center->GetData<CardGroupInfo>(center->GetId<CardGroupInfo>(k)) : nullptr;
        info->groupRefs.push_back(g ? g->group : Group());
    }
    return info;
}

}  // namespace cq
