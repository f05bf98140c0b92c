// `cragmoor content check [DIR]`: the content pipeline's gate. Loads every table, layout, tile set, room
// template, panel template and scene of a content folder, resolves every key, reads every rule, checks
// every count and every text key in use (in all five languages); prints one line per fault and answers 1
// when there is any. Rows that nothing in play reaches are printed as warnings, which do not fail.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/ContentPlacement.h"
#include "app/GameSetup.h"
#include "app/IconCheck.h"
#include "app/RuleOwnerCheck.h"
#include "app/SoundCheck.h"
#include "engine/core/Console.h"
#include "engine/scene/ObjectBuilder.h"
#include "game/data/ContentCheck.h"
#include "game/data/ContentFiles.h"
#include "game/data/DataManager.h"
#include "game/dungeon/TileBuilder.h"
#include "game/dungeon/TileController.h"
#include "game/localization/TextKeyCheck.h"
#include "game/ui/PanelCheck.h"

namespace cqapp {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: cragmoor content check [DIR] [--sound MADE]   (DIR defaults to content; MADE: the build's sounds)\n";

// Open rooms show every part; blocked rooms only the edges and pillars.
const std::vector<std::string> kOpenRoomParts = {"back",         "front",         "floor",        "ceil",
                                                 "hornEdgeLeft", "hornEdgeRight", "verticalLeft", "verticalRight",
                                                 "leftSide",     "rightSide"};
const std::vector<std::string> kBlockedRoomParts = {"hornEdgeLeft", "hornEdgeRight", "verticalLeft", "verticalRight"};



// Builds a template's objects off-stage; engine faults (unknown types and fields, bad refs) become lines.
std::vector<std::unique_ptr<eng::GameObject>> BuildTemplate(const fs::path& path, cq::ContentReport& report,
                                                            std::vector<std::string>& engineFaults) {
    nlohmann::json data;
    if (!cq::ReadJson(path, data, &report)) return {};
    if (!data.is_object()) {
        report.Add(path.string(), "", "", "a template is one JSON object");
        return {};
    }
    return eng::ObjectBuilder::Build(data, path.string(), engineFaults);
}

std::map<std::string, cq::LayoutData> ReadLayouts(const fs::path& folder, cq::ContentReport& report,
                                                  std::vector<std::string>& engineFaults) {
    std::map<std::string, cq::LayoutData> layouts;
    for (const auto& file : cq::JsonFiles(folder)) {
        auto roots = BuildTemplate(file, report, engineFaults);
        cq::LayoutData layout;
        layout.file = file.string();
        for (const auto& root : roots) {
            std::vector<cq::TileController*> tiles;
            root->GetComponentsInChildren(tiles, true);
            for (const auto* t : tiles)
                layout.nodes.push_back({t->Object()->Path(), t->_x, t->_y, t->_blocked, t->_cardGroup, t->_entrance});
        }
        if (!roots.empty()) layouts[file.stem().string()] = std::move(layout);
    }
    return layouts;
}

std::map<std::string, cq::TileSetData> ReadTileSets(const fs::path& folder, cq::ContentReport& report,
                                                    std::vector<std::string>& engineFaults) {
    std::map<std::string, cq::TileSetData> sets;
    const std::string suffix = "_tiles";
    for (const auto& file : cq::JsonFiles(folder)) {
        std::string stem = file.stem().string();
        if (stem.size() <= suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        auto roots = BuildTemplate(file, report, engineFaults);
        const cq::TileBuilder* builder = nullptr;
        for (const auto& root : roots)
            if (!builder) builder = root->GetComponentInChildren<cq::TileBuilder>(true);
        if (roots.empty()) continue;
        if (!builder) {
            report.Add(file.string(), "", "", "holds no TileBuilder component");
            continue;
        }
        cq::TileSetData set;
        set.file = file.string();
        set.lists = {{"_walls", builder->_walls},       {"_frontdoors", builder->_frontdoors},
                     {"_floors", builder->_floors},     {"_ceilings", builder->_ceilings},
                     {"_verticals", builder->_verticals}, {"tiles", builder->tiles},
                     {"blockedTiles", builder->blockedTiles}};
        sets[stem.substr(0, stem.size() - suffix.size())] = std::move(set);
    }
    return sets;
}

std::set<std::string> ReadRooms(const fs::path& folder, const std::map<std::string, cq::TileSetData>& sets,
                                cq::ContentReport& report, std::vector<std::string>& engineFaults) {
    std::set<std::string> blocked;
    for (const auto& [name, set] : sets)
        for (const auto& r : set.lists.at("blockedTiles")) blocked.insert(r);
    std::set<std::string> rooms;
    for (const auto& file : cq::JsonFiles(folder)) {
        auto roots = BuildTemplate(file, report, engineFaults);
        if (roots.empty()) continue;
        const std::string name = file.stem().string();
        rooms.insert(name);
        const auto& parts = blocked.count(name) ? kBlockedRoomParts : kOpenRoomParts;
        for (const auto& part : parts)
            if (!roots.front()->FindChild(part))
                report.Add(file.string(), roots.front()->Name(), part, "the room has no part \"" + part + "\"");
    }
    return rooms;
}

int Check(const fs::path& dir, const fs::path& madeSounds) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "cragmoor content: %s is not a folder\n", dir.string().c_str());
        return 2;
    }
    RegisterComponents();
    cq::ContentReport report;
    std::vector<std::string> engineFaults;

    const fs::path tables = dir / "tables";
    cq::DataManager data;
    data.LoadFolder(tables, report);
    data.AttachTables();

    // Building every runtime record runs every reader; the check below reports what they would log, with
    // the file, row and field, so their own log lines are not repeated here.
    eng::Console::SetMuted(true);
    data.BuildAllRecords();
    cq::ContentCheck check(data, report, tables.string());
    check.CheckTables();
    auto layouts = ReadLayouts(dir / "layouts", report, engineFaults);
    check.CheckLayouts(layouts);
    check.CheckPaths(layouts);
    auto tileSets = ReadTileSets(dir / "tiles", report, engineFaults);
    auto rooms = ReadRooms(dir / "rooms", tileSets, report, engineFaults);
    check.CheckTileSets(tileSets, rooms);
    cq::TextKeyCheck texts(report);
    texts.ReadContent(dir);
    texts.Check();
    // Panels before scenes, so the scenes' panel tables can be held against the templates.
    cq::PanelCheck panels(report, engineFaults);
    panels.ReadTemplates((dir / "ui").string());
    // The pools' effect templates are checked like panels: every component, field and reference.
    panels.ReadTemplates((dir / "ui_prefabs" / "Effects").string());
    panels.CheckScenes((dir / "scenes").string());
    // A pool whose template is not packed would only say so when its first effect is wanted.
    for (auto& line : UnpackedPoolTemplates(dir, panels.Pools())) engineFaults.push_back(std::move(line));
    panels.CheckCards((tables / "CardList.json").string());
    CheckSounds(dir, SoundFolders(dir, madeSounds), report);
    CheckIcons(dir, report);
    eng::Console::SetMuted(false);

    // The rules table against the assembled game, on content whose every file reads.
    if (engineFaults.empty() && report.Size() == 0) {
        std::vector<std::string> unowned;
        std::string error;
        if (!UnownedRules(dir.string(), unowned, error))
            engineFaults.push_back(dir.string() + ": the game does not come up on this content to hold the rules against: " + error);
        for (const std::string& rule : unowned)
            engineFaults.push_back(dir.string() + ": rule " + rule + ": nothing in the game registers it once a run is on its floor");
    }
    for (const auto& line : engineFaults) std::printf("%s\n", line.c_str());
    for (const auto& f : report.Faults()) std::printf("%s\n", f.Line().c_str());
    const std::size_t faults = engineFaults.size() + report.Size();
    if (faults == 0) {
        std::fprintf(stderr, "content check %s: no faults\n", dir.string().c_str());
        return 0;
    }
    std::fprintf(stderr, "content check %s: %zu fault(s)\n", dir.string().c_str(), faults);
    return 1;
}

}  // namespace

int RunContent(const Args& args) {
    fs::path dir = "content", madeSounds;
    bool usage = args.empty() || args[0] != "check";
    for (size_t i = 1; !usage && i < args.size(); ++i) {
        if (args[i] == "--sound" && i + 1 < args.size()) madeSounds = args[++i];
        else if (i == 1) dir = args[i];
        else usage = true;
    }
    if (usage) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return Check(dir, madeSounds);
}

}  // namespace cqapp
