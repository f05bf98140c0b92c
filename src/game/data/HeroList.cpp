/*
 * Reads hero rows and builds their runtime records. The plain fields are copied through a shared
 * base, while the authored skills are converted one by one.
 */
#include "game/data/HeroList.h"

#include "game/data/RuleReaders.h"

namespace cq {

// The strings name the authored fields and the members receive them, so a renamed member can keep
// its string, but a changed string no longer matches existing rows.
void HeroFields::Read(RowReader& reader) {
    reader.Field("name", name);
    reader.Field("desc", desc);
    reader.Field("story", story);
    reader.Field("hp", hp);
    reader.Field("attack", attack);
    reader.Field("defence", defence);
    reader.Field("light", light);
    reader.Field("lightMax", lightMax);
    reader.Field("inventory", inventory);
    reader.Field("strength", strength);
    reader.Field("endurance", endurance);
    reader.Field("agile", agile);
    reader.Field("luck", luck);
    reader.Field("alchemy", alchemy);
    reader.Field("blacksmith", blacksmith);
    reader.Field("survival", survival);
    reader.Field("skillName", skillName);
    reader.Field("strengthFactor", strengthFactor);
    reader.Field("enduranceFactor", enduranceFactor);
    reader.Field("agileFactor", agileFactor);
    reader.Field("luckFactor", luckFactor);
    reader.Field("floorScoreFactor", floorScoreFactor);
    reader.Field("roomScoreFactor", roomScoreFactor);
    reader.Field("killScoreFactor", killScoreFactor);
    reader.Field("coinScoreFactor", coinScoreFactor);
}

void HeroItem::Read(RowReader& reader) {
    reader.Field("key", key);
    // Qualified because HeroItem's own Read hides this one; an unqualified call would recurse
    // without end.
    HeroFields::Read(reader);
    reader.Field("skills", skills);
}

std::unique_ptr<DataItemInfo> HeroItem::GetInfo(const DataQueryCenter*) const {
    auto info = std::make_unique<HeroInfo>();
    static_cast<HeroFields&>(*info) = *this;
    // Keeps the authored order. The skills sit outside HeroFields because the row and the record
    // hold them as different types.
    for (const auto& s : skills) info->skills.push_back(ReadHeroSkill(s));
    return info;
}

}  // namespace cq
