#include "app/IconCheck.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/data/ContentFiles.h"

namespace cqapp {

namespace fs = std::filesystem;

namespace {

// Table fields that name an icon, with the icons.json group (archive) the key must be in.
struct IconField {
    const char* table;
    const char* field;
    const char* group;
};
constexpr IconField kIconFields[] = {
    {"InventoryItemList", "icon", "ui_items"}, {"EquipmentList", "icon", "ui_items"},
    {"SkillList", "icon", "skills"},           {"SkillList", "targetIcon", "skills"},
    {"MonsterTypeList", "icon", "events"},     {"CardList", "_modelPath", "events"},
    {"ArtifactList", "texture", "ui_artifacts"}, {"ShardList", "texture", "ui_shards"},
    {"SuitList", "button", "ui_suit"},         {"LevelBuffList", "type", "buff_types"},
    {"BattleBuffList", "type", "buff_types"},
};


}  // namespace

void CheckIcons(const fs::path& content, cq::ContentReport& report) {
    const fs::path listFile = content / "authoring/icons.json";
    nlohmann::json icons;
    if (!cq::ReadJson(listFile, icons) || !icons.is_object()) {
        report.Add(listFile.string(), "", "", "missing or not a JSON object of group to key to emoji");
        return;
    }
    for (const auto& f : kIconFields) {
        const fs::path file = content / "tables" / (std::string(f.table) + ".json");
        nlohmann::json rows;
        if (!cq::ReadJson(file, rows) || !rows.is_array()) continue;  // the table check reports these
        const auto group = icons.find(f.group);
        for (const auto& row : rows) {
            if (!row.is_object() || !row.contains(f.field) || !row[f.field].is_string()) continue;
            const std::string key = row[f.field].get<std::string>();
            if (key.empty() || (group != icons.end() && group->is_object() && group->contains(key))) continue;
            report.Add(file.string(), row.value("key", ""), f.field,
                       "icon \"" + key + "\" is not in " + listFile.string() + " (group " + f.group + ")");
        }
    }
}

}  // namespace cqapp
