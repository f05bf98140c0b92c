/*
 * Builds the panel templates and scenes from their JSON and cross-checks the panel names between
 * them and the cards. ReadTemplates has to run first, because the other two look names up in the
 * table it fills, and CheckScenes has to precede CheckCards, which also needs the panels listed by
 * the UI managers. Faults of file shape and card content go to the report, while building faults
 * and listed panels without a template go to the engine fault list.
 */
#include "game/ui/PanelCheck.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/assets/BehaviourExPool.h"
#include "game/data/ContentFiles.h"
#include "game/ui/ActionDialog.h"
#include "game/ui/UIEventDialog.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

namespace fs = std::filesystem;



}  // namespace

// The fault count is noted before building to tell whether this file added any. A template with
// one root is kept whatever its faults, one with faults and no single root is left out, and one
// without faults is kept even if its root count leaves both dialog flags false. A later file with
// the same stem replaces the earlier entry.
void PanelCheck::ReadTemplates(const std::string& folder) {
    for (const auto& file : JsonFiles(folder)) {
        nlohmann::json data;
        if (!ReadJson(file, data, &_report)) continue;
        if (!data.is_object()) {
            _report.Add(file.string(), "", "", "a panel template is one JSON object");
            continue;
        }
        const std::size_t before = _engineFaults.size();
        auto roots = eng::ObjectBuilder::Build(data, file.string(), _engineFaults);
        const std::string name = file.stem().string();
        Panel panel;
        panel.file = file.string();
        if (roots.size() == 1) {
            if (roots.front()->Name() != name)
                _report.Add(file.string(), "", "name",
                            "the panel's root is named \"" + roots.front()->Name() + "\"; a panel is shown by its file's name \"" + name + "\"");
            panel.eventDialog = roots.front()->GetComponentInChildren<UIEventDialog>(true) != nullptr;
            panel.actionDialog = roots.front()->GetComponentInChildren<ActionDialog>(true) != nullptr;
        }
        // A template with faults still counts as existing, so its users are not reported twice.
        if (_engineFaults.size() == before || roots.size() == 1) _templates[name] = panel;
    }
}

void PanelCheck::CheckScenes(const std::string& folder) {
    // Scenes name one another (the start-up's list of game scenes), so they are read as one catalog.
    std::vector<std::string> catalogFaults;
    // The catalog is static, so it is emptied before loading, lest scenes from an earlier load
    // answer for ones absent from this folder, and emptied again at the end so that nothing of the
    // check remains in it.
    eng::SceneManager::ClearCatalog();
    eng::SceneManager::LoadCatalog(folder, catalogFaults);
    for (const auto& file : JsonFiles(folder)) {
        nlohmann::json data;
        if (!ReadJson(file, data, &_report)) continue;
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
            _report.Add(file.string(), "", "objects", "expected {\"objects\": [...]}");
            continue;
        }
        // An extra top-level key is reported, but the scene is still built, so its other faults
        // show in the same run.
        for (auto it = data.begin(); it != data.end(); ++it)
            if (it.key() != "objects") _report.Add(file.string(), "", it.key(), "unknown field");
        auto roots = eng::ObjectBuilder::Build(data["objects"], file.string(), _engineFaults);
        for (const auto& root : roots) {
            std::vector<BehaviourExPool*> pools;
            root->GetComponentsInChildren(pools, true);
            // The strings are copied out, so the records do not depend on the scene objects built
            // here.
            for (const BehaviourExPool* pool : pools)
                _pools.push_back({file.string(), pool->Object()->Path(), pool->assetbundle, pool->asset});
            std::vector<UIManager*> managers;
            root->GetComponentsInChildren(managers, true);
            for (const UIManager* ui : managers) {
                _sawManager = true;
                for (const auto& name : ui->ListedPanels()) {
                    // The name is recorded even when it has no template, so that CheckCards
                    // reports the missing template alone and not a missing table entry as well.
                    _listed.insert(name);
                    if (!_templates.count(name))
                        _engineFaults.push_back(file.string() + ": object " + ui->Object()->Path() +
                                                ": component UIManager: field _uiList: panel \"" + name +
                                                "\" has no template (ui/" + name + ".json)");
                }
            }
        }
    }
    eng::SceneManager::ClearCatalog();
}

void PanelCheck::CheckCards(const std::string& cardFile) {
    nlohmann::json rows;
    std::error_code ec;
    // A missing card file is passed over without a report.
    if (!fs::exists(cardFile, ec) || !ReadJson(cardFile, rows, &_report) || !rows.is_array()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!row.is_object()) continue;
        // A row without a text key is named by its zero-based position, so the fourth row becomes
        // "#3".
        const std::string key = row.contains("key") && row["key"].is_string() ? row["key"].get<std::string>() : "#" + std::to_string(i);
        // An empty name means no dialog is asked for. A missing template ends the check, but a
        // panel of the wrong kind that is also unlisted gets two reports. The table is consulted
        // only if some scene had a UI manager, as otherwise every name would be reported as
        // unlisted.
        auto check = [&](const std::string& field, const std::string& name, bool event) {
            if (name.empty()) return;
            auto it = _templates.find(name);
            if (it == _templates.end()) return _report.Add(cardFile, key, field, "panel \"" + name + "\" has no template (ui/" + name + ".json)");
            if (event && !it->second.eventDialog)
                _report.Add(cardFile, key, field, "panel \"" + name + "\" has no UIEventDialog");
            if (!event && !it->second.actionDialog)
                _report.Add(cardFile, key, field, "panel \"" + name + "\" has no ActionDialog");
            if (_sawManager && !_listed.count(name))
                _report.Add(cardFile, key, field, "panel \"" + name + "\" is not in the UI manager's _uiList");
        };
        for (const char* field : {"_dialog", "_succDialog", "_failDialog"})
            if (row.contains(field) && row[field].is_string()) check(field, row[field].get<std::string>(), true);
        // Entries are checked one by one and reported with their index, such as
        // "_succActionDialogs[1]"; those that are not text are skipped.
        for (const char* field : {"_succActionDialogs", "_failActionDialogs"}) {
            if (!row.contains(field) || !row[field].is_array()) continue;
            for (std::size_t j = 0; j < row[field].size(); ++j)
                if (row[field][j].is_string())
                    check(std::string(field) + "[" + std::to_string(j) + "]", row[field][j].get<std::string>(), false);
        }
    }
}

}  // namespace cq
