#include "app/IconCheck.h"

#include <string>

#include <nlohmann/json.hpp>

#include "game/data/ContentFiles.h"

namespace cqapp {

namespace fs = std::filesystem;

namespace {

// Table fields that name an icon (or one per slot), with the icons.json group (archive) the key must be
// in; a task's group goes by its kind.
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
    {"SuitList", "button", "ui_suit"},         {"SuitList", "icons", "ui_suit"},
    {"LevelBuffList", "type", "buff_types"},   {"BattleBuffList", "type", "buff_types"},
    {"TaskList", "targetImage", nullptr},
};

// A task's picture is an item's icon for an item task, else an event model (events and monsters).
const char* TaskGroup(const nlohmann::json& row) { return row.value("targetType", 0) == 0 ? "ui_items" : "events"; }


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
        for (const auto& row : rows) {
            if (!row.is_object() || !row.contains(f.field)) continue;
            const char* groupName = f.group ? f.group : TaskGroup(row);
            const auto group = icons.find(groupName);
            // One name, or one per slot ("icons[2]").
            const nlohmann::json& value = row[f.field];
            const bool many = value.is_array();
            for (size_t i = 0; i < (many ? value.size() : 1); ++i) {
                const nlohmann::json& name = many ? value[i] : value;
                if (!name.is_string()) continue;
                const std::string key = name.get<std::string>();
                if (key.empty() || (group != icons.end() && group->is_object() && group->contains(key))) continue;
                report.Add(file.string(), row.value("key", ""), many ? std::string(f.field) + "[" + std::to_string(i) + "]" : f.field,
                           "icon \"" + key + "\" is not in " + listFile.string() + " (group " + groupName + ")");
            }
        }
    }
}

}  // namespace cqapp
