// The home scene's controller: the tower of floors built from the account (one floor controller per
// floor, stacked floorHeight apart), the build-next-floor control with its price, the best-floor figure,
// the three marks of the home buttons (shards to use, a new hero, tasks left), and the home's own
// buttons (play, tutorial play, build, any panel).
#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class Account4;
class HomeFloorController;

class HomeSceneController final : public SceneSingleton<HomeSceneController> {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void Release() override;

    // ---- the home's buttons ----
    // The entrance when some checkpoint is reached, else a run from the top.
    void ClickGame();
    // A run into the current tutorial step's level.
    void ClickTutorialGame();
    // Buys the next floor, or opens the shop when coins are short.
    void OnClickBuild();
    void OpenDisplayUI(const std::string& uiName);

    // The floor's controller; none when out of range.
    HomeFloorController* GetFloorController(int floor) const;
    int FloorCount() const { return static_cast<int>(_floors.size()); }
    // Makes a controller for every floor of the account that has none (all anew with `destroyAll`),
    // places the roof and the build control.
    void Rebuild(bool destroyAll);

    // ---- what the tower and the home buttons show ----
    float FloorHeight() const { return floorHeight; }
    bool BuildShown() const { return _buildShown; }
    // The next floor's price, and whether the coins reach it (the text is red when not).
    int BuildCost() const { return _buildCost; }
    bool BuildAffordable() const { return _buildAffordable; }
    // The best floor reached, counted from 1.
    int BestFloors() const { return _bestFloors; }
    bool ShardWarning() const { return _shardWarning; }
    bool CallWarning() const { return _callWarning; }
    bool TaskWarning() const { return _taskWarning; }

    // ---- bus handlers ----
    bool OnAddFloor(const EventArgs& args);
    bool OnCellCompleted(const EventArgs& args);
    bool OnEquipArtifact(const EventArgs& args);
    bool OnPlayerCoinChanged(const EventArgs& args);
    bool OnShardChanged(const EventArgs& args);
    bool OnArtifactSetComplete(const EventArgs& args);
    bool OnHideCallWarning(const EventArgs& args);
    bool OnRefreshAllTasks(const EventArgs& args);
    bool OnEscapeKey(const EventArgs& args);

    // Authored: the rise from one floor to the next, in reference pixels.
    float floorHeight = 132.0f;

private:
    Account4* Account() const;
    void UpdateBuildControl();
    void UpdateMarks();

    std::vector<HomeFloorController*> _floors;
    bool _buildShown = false;
    int _buildCost = 0;
    bool _buildAffordable = false;
    int _bestFloors = 1;
    bool _shardWarning = false;
    bool _callWarning = false;
    bool _taskWarning = false;
    BusListeners _listeners;
};

}  // namespace cq
