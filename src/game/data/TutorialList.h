// Tutorial steps, in order: whether completing a step writes the save file, and the tutorial dungeon and
// floor a step plays in.
#pragma once

#include <memory>
#include <string>

#include "game/data/DataListObject.h"

namespace cq {

struct TutorialInfo : DataItemInfo {
    static constexpr std::string_view kCategory = "TutorialInfo";
    bool save = false;
    int tutorialLevel = -1;  // level id; -1 when the step has no dungeon
    int levelDepth = 0;
};

class TutorialItem : public DataItem {
public:
    using InfoType = TutorialInfo;
    bool save = false;
    std::string tutorialLevel;  // level key, or empty
    int levelDepth = 0;

    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class TutorialList final : public DataListObject<TutorialItem> {
public:
    TutorialList() : DataListObject("TutorialList") {}
    std::string GetClassName() const override { return std::string(TutorialInfo::kCategory); }
};

}  // namespace cq
