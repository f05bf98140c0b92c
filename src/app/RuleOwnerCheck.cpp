/*
 * Packs a content folder into a temporary place, opens a simulated world on it, starts a run and
 * lists the rules that GameAction then reports as unowned.
 */
#include "app/RuleOwnerCheck.h"

#include <filesystem>

#include "app/SimScratch.h"
#include "app/SimWorld.h"
#include "game/command/CommandSeam.h"
#include "game/rules/GameAction.h"

namespace cqapp {

std::vector<std::string> UnownedRulesNow() {
    std::vector<std::string> unowned;
    for (const cq::GameAction::RuleForm* r : cq::GameAction::Instance().Unowned())
        unowned.push_back(std::string(r->name) + (r->kind == cq::GameAction::RuleKind::Condition ? " (condition)" : " (action)"));
    return unowned;
}

// True means that the check could be made, not that all rules have an owner: the caller still has
// to look at unowned, which is filled only on success.
bool UnownedRules(const std::string& content, std::vector<std::string>& unowned, std::string& error) {
    Scratch scratch;
    if (scratch.Path().empty()) return error = "no temporary folder for the game", false;
    const std::filesystem::path root(scratch.Path());
    const std::string assets = (root / "assetbundles").string();
    if (!PackQuietly(content, assets)) return error = content + " can not be packed", false;
    SimSetup setup;
    setup.contentDir = content;
    setup.assetsDir = assets;
    setup.scratchDir = (root / "world").string();
    SimWorld world;
    bool usage = false;
    if (!world.Open(setup, error, usage)) return false;
    world.Seam().SetNextRunSeed(1);
    // An empty answer means the command was accepted; otherwise it is the reason.
    if (const std::string why = world.Seam().Issue(cq::cmd::StartRun{0, 0, 0}); !why.empty())
        return error = "a run does not start: " + why, false;
    // The list is read only with the first floor up.
    if (!world.Settle() || !world.Seam().InRun()) return error = "the run's first floor never came up", false;
    unowned = UnownedRulesNow();
    return true;
}

}  // namespace cqapp
