/*
 * Finds a speed-up's coin price in the floor's layer row, where a negative cell selects the whole
 * floor's price and any other the room's, and passes it to the installed screens.
 */
#include "game/home/HomeScreens.h"

#include "game/data/DataManager.h"
#include "game/frame/Log.h"

namespace cq {

void HomeScreens::RequestSpeedup(int floor, int cell) {
    const DataManager* data = DataManager::Instance();
    const LayerInfo* layer = data ? data->GetData<LayerInfo>(floor) : nullptr;
    if (!layer) return;
    const int cost = cell < 0 ? layer->speedupCost : layer->gridSpeedupCost;
    if (HomeScreens* screens = Current())
        screens->OpenSpeedupDialog(cost, floor, cell);
    else
        Log::Info("no screen shows the speed-up of floor {0} cell {1}", floor, cell);
}

}  // namespace cq
