// Monster kinds: icon, species, death sound and the attributes by monster level ([HP, DEF, ATT]).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"
#include "game/data/EnumText.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct MonsterTypeFields {
    std::string icon;
    CharacterSpecie species{};
    std::string deadSfx;
    std::array<int, 3> baseAttributes{};
    std::array<int, 3> incrAttributes{};

    void Read(RowReader& reader);
};

struct MonsterTypeInfo : DataItemInfo, MonsterTypeFields {
    static constexpr std::string_view kCategory = "MonsterTypeInfo";
};

class MonsterTypeItem : public DataItem, public MonsterTypeFields {
public:
    using InfoType = MonsterTypeInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class MonsterTypeList final : public DataListObject<MonsterTypeItem> {
public:
    MonsterTypeList() : DataListObject("MonsterTypeList") {}
    std::string GetClassName() const override { return std::string(MonsterTypeInfo::kCategory); }
};

}  // namespace cq
