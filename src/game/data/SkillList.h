// Monster skills: each skill's kind and how its user's and its target's parts are presented.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataListObject.h"

namespace cq {

// The fields the authored row and its runtime record share (copied as they are).
struct SkillFields {
    std::string action;
    std::string animation;
    std::string effect;
    std::string icon;
    std::string text;
    float time = 0.0f;
    std::string sfx;
    std::string targetAnim;
    std::string targetEffect;
    std::string targetIcon;
    std::string targetText;
    float targetTime = 0.0f;
    std::string targetSfx;

    void Read(RowReader& reader);
};

struct SkillInfo : DataItemInfo, SkillFields {
    static constexpr std::string_view kCategory = "SkillInfo";
    // Nothing fills it; kept because presentation code reads it.
    std::string name;
};

class SkillItem : public DataItem, public SkillFields {
public:
    using InfoType = SkillInfo;
    void Read(RowReader& reader);
    std::unique_ptr<DataItemInfo> GetInfo(const DataQueryCenter* center) const override;
};

class SkillList final : public DataListObject<SkillItem> {
public:
    SkillList() : DataListObject("SkillList") {}
    std::string GetClassName() const override { return std::string(SkillInfo::kCategory); }
};

}  // namespace cq
