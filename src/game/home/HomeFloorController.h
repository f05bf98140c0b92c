// One floor of the home: while it is being built, a countdown from the account's moment with its
// progress and time text; once built, its six rooms. A speed-up advances the countdown or ends it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/frame/BehaviourEx.h"
#include "game/frame/BusListeners.h"
#include "game/frame/EventArgs.h"
#include "game/frame/Timer.h"

namespace cq {

class Account4;
class HomeCellController;

class HomeFloorController final : public BehaviourEx {
public:
    static constexpr int kCells = 6;

    void Init(ElementPool* pool) override;
    void Release() override;
    void LocalUpdate(float deltaTime) override;

    // Shows the floor as the account has it: built, or building with the time left.
    void ReadFloorInfo(int floor, Account4* account);
    // The floor is built: its rooms are shown, the decorations go, FloorCompleted is raised when a
    // running build timer ended here.
    void BuildComplete();
    // Opens the speed-up dialog for the floor's construction.
    void OpenSpeedupDialog();
    // Advances the running build timer.
    void Speedup(float seconds);

    int Floor() const { return _floor; }
    bool IsBuilding() const { return _buildTimer.has_value(); }
    // Whole seconds left of the construction; 0 once built.
    int TimeLeft() const;
    // The bar's fill, 0 to 1, and the time text ("01:02:03").
    float Progress() const;
    std::string TimeText() const;
    HomeCellController* Cell(int cell) const;

    bool OnSpeedupBuilding(const EventArgs& args);

    // The six room controllers, made when the floor is built.
    std::array<HomeCellController*, kCells> cellControllers{};

private:
    int _floor = -1;
    Account4* _account = nullptr;
    std::optional<Timer> _buildTimer;
    float _buildTime = 0;
    BusListeners _listeners;
};

}  // namespace cq
