#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ContentPlacement.h"
#include "app/GameSetup.h"
#include "engine/scene/SceneManager.h"
#include "support/TempDir.h"

namespace {

// Every pool of the scenes names a template that the pack places: one packed by its folder's rule
// passes, a path nothing is packed as is a fault naming the scene, the object and the field.
TEST(PoolTemplateCheck, PoolsNameTemplatesThatArePacked) {
    cqapp::RegisterComponents();
    cqtest::TempDir dir;
    const auto content = dir / "content";
    cqtest::WriteFile(content / "ui_prefabs/Effects/pop.json", R"({"name": "pop", "components": []})");
    cqtest::WriteFile(content / "effects/smoke.json", R"({"name": "smoke", "components": []})");
    cqtest::WriteFile(content / "scenes/s.json", R"({"objects": [
      {"name": "Pools", "components": [{"type": "PoolManager"}], "children": [
        {"name": "pop", "components": [{"type": "BehaviourExPool", "assetbundle": "ui_prefabs",
          "asset": "Assets/UI/Prefabs/Effects/pop.json", "poolType": "pop"}]},
        {"name": "smoke", "components": [{"type": "BehaviourExPool", "assetbundle": "effects",
          "asset": "Assets/effects/smoke.json", "poolType": "smoke"}]},
        {"name": "typo", "components": [{"type": "BehaviourExPool", "assetbundle": "ui_prefabs",
          "asset": "Assets/UI/Prefabs/Effect/pop.json", "poolType": "typo"}]}]}]})");
    cq::ContentReport report;
    std::vector<std::string> engineFaults;
    cq::PanelCheck panels(report, engineFaults);
    panels.CheckScenes((content / "scenes").string());
    EXPECT_TRUE(engineFaults.empty()) << engineFaults.front();
    const std::string scene = (content / "scenes/s.json").string();
    EXPECT_EQ(cqapp::UnpackedPoolTemplates(content, panels.Pools()),
              (std::vector<std::string>{scene + ": object Pools/typo: component BehaviourExPool: field asset: no content file is packed as "
                                                "ui_prefabs Assets/UI/Prefabs/Effect/pop.json"}));
}

}  // namespace
