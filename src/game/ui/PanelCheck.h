// The content check of the interface: every panel template and every scene is built off-stage (an unknown
// component, field, reference, animator state or button message is a fault naming the file and the node
// path), and every panel name the content uses (the UI manager's table, the card dialogs) must have a
// template of the right kind.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/data/ContentReport.h"

namespace cq {

class PanelCheck final {
public:
    PanelCheck(ContentReport& report, std::vector<std::string>& engineFaults)
        : _report(report), _engineFaults(engineFaults) {}

    // content/ui/<name>.json: one panel each, its root object named <name>.
    void ReadTemplates(const std::string& folder);
    // content/scenes/<name>.json: built like the game builds them; the panel table of each UI manager
    // names templates that exist.
    void CheckScenes(const std::string& folder);
    // The dialogs a card opens: event dialogs need a UIEventDialog, action dialogs an ActionDialog, and
    // both must be in a UI manager's table.
    void CheckCards(const std::string& cardFile);

    // What one template holds, for the checks above.
    struct Panel {
        std::string file;
        bool eventDialog = false;
        bool actionDialog = false;
    };
    const std::map<std::string, Panel>& Templates() const { return _templates; }

    // An object pool of a scene, with the template it loads: the caller holds it to the packed assets.
    struct PoolTemplate {
        std::string file;
        std::string object;
        std::string assetbundle;
        std::string asset;
    };
    const std::vector<PoolTemplate>& Pools() const { return _pools; }

private:
    ContentReport& _report;
    std::vector<std::string>& _engineFaults;
    std::map<std::string, Panel> _templates;
    std::vector<PoolTemplate> _pools;
    std::set<std::string> _listed;  // panel names of every UI manager's table
    bool _sawManager = false;
};

}  // namespace cq
