// Decks: how the cards of one floor are drawn, from weighted filling groups for the ordinary tiles and
// fixed counts of entrance and special cards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/Group.h"
#include "game/data/Pairs.h"

namespace cq {

struct DeckInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "DeckInfo";

    // The card pools of the distinct card groups the deck names, in first-mention order over the filling,
    // entrance and special lists. They are copies of the card groups' pools, so a deck's draws never
    // reorder the pools that fixed layout nodes draw from.
    std::vector<Group> groupRefs;
    Group fillGroups;                       // indices into groupRefs, by weight
    std::vector<IntIntPair> entranceCard;   // (index into groupRefs, count)
    std::vector<IntIntPair> specialCard;    // (index into groupRefs, count)

    // One card id from a filling group drawn by weight; -1 when the deck has nothing to draw from.
    int PickFromGroup() const;
    // `count` filling-group draws at once (distinct pool entries while they last), one card from each.
    void PickFromGroup(int count, std::vector<int>& buff, int start) const;
    // The entrance (special) cards into buff[start...]; answers how many were written.
    int PickEntranceCards(std::vector<int>& buff, int start) const;
    int PickSpecialCards(std::vector<int>& buff, int start) const;
    int EntranceCount() const;
    int SpecialCardCount() const;

private:
    int PickFrom(const std::vector<IntIntPair>& entries, std::vector<int>& buff, int start) const;
    const Group* GroupAt(int index) const;
};

class DeckItem : public DataItem {
public:
    using InfoType = DeckInfo;
    std::vector<StrIntPair> fillingGroups;  // card-group key, weight
    std::vector<StrIntPair> entranceCard;   // card-group key, count
    std::vector<StrIntPair> specialCard;    // card-group key, count

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class DeckList final : public DataListObject<DeckItem> {
public:
    DeckList() : DataListObject("DeckList") {}
    std::string GetClassName() const override { return std::string(DeckInfo::kCategory); }
};

}  // namespace cq
