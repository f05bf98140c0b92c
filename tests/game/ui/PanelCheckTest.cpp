/*
 * Runs the built cragmoor program as a child process on broken content and judges it by its exit
 * status and the lines it prints. Each test copies the content tree into a temporary directory,
 * damages or adds JSON files there, and only then starts the program, so the source tree is left
 * as it was. The same path strings serve for the edits and for the expected lines, because a
 * reported fault begins with its file's path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A status of -1 stands for a pipe that did not open or a process that did not exit normally;
// output holds stdout and stderr together.
struct Outcome {
    int status = -1;
    std::string output;
};

// The shell splits both strings at spaces, which is how one env string can carry several
// NAME=value pairs; a single value must therefore hold no space.
Outcome Cragmoor(const std::string& args, const std::string& env = "") {
    // The assignments come before the program's name, so they apply to this one command. popen
    // reads only stdout, hence the redirection.
    const std::string cmd = env + " SDL_VIDEODRIVER=dummy " + (cqtest::BinaryDir() / "cragmoor").string() + " " + args + " 2>&1";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    // The pipe is read to its end first, so the child can't block on a full pipe while pclose
    // waits for it.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The target doesn't exist yet, so the files land directly in it. A failed copy throws and ends
// the test.
fs::path CopyContent(const cqtest::TempDir& tmp) {
    const fs::path dir = tmp / "content";
    fs::copy(cqtest::SourceDir() / "content", dir, fs::copy_options::recursive);
    return dir;
}

// The file is written last: if the change throws, for instance because a node isn't found, the
// file keeps its old content.
void Edit(const fs::path& file, const std::function<void(json&)>& change) {
    json j = json::parse(cqtest::ReadFile(file));
    change(j);
    cqtest::WriteFile(file, j.dump(1));
}

// Returns a reference into the tree, so edits through it reach the file that Edit writes. Adding
// to the same children array may invalidate it.
json& Child(json& node, const std::string& name) {
    for (auto& c : node["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error("no child " + name);
}

json& Component(json& node, const std::string& type) {
    for (auto& c : node["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no component " + type);
}

// An object tree `depth` levels deep: "deep/n/n/...".
std::string DeepTree(int depth) {
    std::string open, close;
    // The outer object and the leaf come on top of these depth - 1 rounds: depth 63 gives "deep",
    // 62 times "n" and "leaf", which makes 64 levels.
    for (int i = 1; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"name": "deep", "children": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// Panel templates and scenes are checked alike: each fault names the file and the node's path, and a
// panel name that card data or the UI manager's table uses needs a template of the right kind.
TEST(PanelCheck, TemplateAndSceneFaultsNameTheFileAndTheNode) {
    cqtest::TempDir tmp;
    const fs::path dir = CopyContent(tmp);
    const std::string confirm = (dir / "ui/dialog_confirm.json").string();
    Edit(confirm, [](json& p) {
        json& box = Child(p, "Box");
        // Done before Fill and Ok are looked up, since growing the array may move its elements.
        box["children"].push_back({{"name", "Odd"}, {"components", {{{"type", "NoSuchWidget"}}}}});
        Component(Child(box, "Fill"), "Image")["colour"] = "#ffffff";
        Component(p, "UIPanel")["_animator"] = {{"ref", "dialog_confirm/Nope"}};
        Component(Child(box, "Ok"), "Button")["onClick"][0]["message"] = "Launch";
    });
    const std::string full = (dir / "ui/dialog_inventory_full.json").string();
    // The fault is expected at the UIPanel, whose _animator refers to this animator, and not at
    // the Animator component.
    Edit(full, [](json& p) { Component(p, "Animator")["states"].erase("fadeout"); });
    const std::string cards = (dir / "tables/CardList.json").string();
    std::string eventCard, actionCard;
    Edit(cards, [&](json& rows) {
        for (auto& r : rows) {
            // Only the first matching row is damaged, and its key is kept because the expected
            // line names the row.
            if (eventCard.empty() && r["_dialog"] == "dialog_event") {
                eventCard = r["key"];
                r["_dialog"] = "dialog_missing";
            } else if (actionCard.empty() && !r["_succActionDialogs"].empty() && r["_succActionDialogs"][0] != "") {
                actionCard = r["key"];
                // This template exists but has no ActionDialog, so it tests the wrong kind of
                // panel, where dialog_missing tests an absent one.
                r["_succActionDialogs"][0] = "dialog_confirm";
            }
        }
    });
    const std::string game = (dir / "scenes/game.json").string();
    Edit(game, [](json& s) {
        for (auto& o : s["objects"])
            if (o["name"] == "UI") Component(o, "UIManager")["_uiList"].push_back({{"ui", "ghost"}});
    });
    const std::string base = (dir / "scenes/base.json").string();
    Edit(base, [](json& s) { s["objects"].push_back({{"name", "Odd"}, {"components", {{{"type", "NoSuchThing"}}}}}); });

    // One run has to report the faults of all five edited files, so the check may not stop at the
    // first.
    const Outcome r = Cragmoor("content check " + dir.string());
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string expected[] = {
        confirm + ": object dialog_confirm/Box/Odd: component NoSuchWidget: field type: unknown component type",
        confirm + ": object dialog_confirm/Box/Fill: component Image: field colour: unknown field",
        confirm + ": object dialog_confirm: component UIPanel: field _animator: no object at dialog_confirm/Nope",
        full + ": object dialog_inventory_full: component UIPanel: field _animator: dialog_inventory_full: the animator has no state \"fadeout\"",
        cards + ": row " + eventCard + ": field _dialog: panel \"dialog_missing\" has no template (ui/dialog_missing.json)",
        cards + ": row " + actionCard + ": field _succActionDialogs[0]: panel \"dialog_confirm\" has no ActionDialog",
        game + ": object UI: component UIManager: field _uiList: panel \"ghost\" has no template (ui/ghost.json)",
        base + ": object Odd: component NoSuchThing: field type: unknown component type",
    };
    // The added newline makes the message match to its very end.
    for (const auto& line : expected) EXPECT_NE(r.output.find(line + "\n"), std::string::npos) << line << "\n" << r.output;
    // The button's binding: its file, its node and the message nobody takes.
    const auto at = r.output.find(confirm + ": object dialog_confirm/Box/Ok: component Button: field onClick[0]");
    // Must stop the test here, as substr would throw on npos.
    ASSERT_NE(at, std::string::npos) << r.output;
    // The search is cut to that one line, so "Launch" printed elsewhere doesn't count.
    EXPECT_NE(r.output.substr(at, r.output.find('\n', at) - at).find("Launch"), std::string::npos) << r.output;
}

// Trees nested beyond 64 levels are refused with the file and the path, in a room template and in a
// scene alike, by the check and by the start of the game; 64 levels still build.
TEST(PanelCheck, DeepTreesAreRefusedWithTheirPath) {
    cqtest::TempDir tmp;
    const fs::path dir = CopyContent(tmp);
    cqtest::WriteFile(dir / "rooms/room_deep.json", DeepTree(12000));
    cqtest::WriteFile(dir / "rooms/room_tall.json", DeepTree(63));
    cqtest::WriteFile(dir / "scenes/deep.json", R"({"objects": [)" + DeepTree(12000) + "]}");
    std::string path = "deep";
    // Adds 64 names to "deep", giving the 65th level, the first one refused.
    for (int i = 1; i < 65; ++i) path += "/n";
    const std::string refused = ": object " + path + ": nested deeper than 64 levels\n";

    Outcome r = Cragmoor("content check " + dir.string());
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find((dir / "rooms/room_deep.json").string() + refused), std::string::npos) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find((dir / "scenes/deep.json").string() + refused), std::string::npos) << r.output.substr(0, 2000);
    // An object fault in the 64-level room would contain this text, so its absence shows the tree
    // was accepted.
    EXPECT_EQ(r.output.find("room_tall.json: object"), std::string::npos) << r.output.substr(0, 2000);

    r = Cragmoor("play --headless --frames 1", "CRAGMOOR_CONTENT_DIR=" + dir.string() + " CRAGMOOR_CACHE_DIR=" +
                                                   tmp.Path().string() + " CRAGMOOR_CONFIG_DIR=" + tmp.Path().string());
    // A refused start exits with 2, where the check exits with 1.
    EXPECT_EQ(r.status, 2) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find((dir / "scenes/deep.json").string() + refused), std::string::npos) << r.output.substr(0, 2000);
}

}  // namespace
