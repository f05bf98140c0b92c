/*
 * Prices a speed-up and sends the command for it, paid with coins or with a video. SetSpeedupMode
 * stores the target floor and cell and shows the price; CoinSpeedup and VideoSpeedup later act on
 * that stored target, so the mode has to be set before either is used. A cell of -1 stands for the
 * whole floor.
 */
#include "game/homeui/UISpeedup.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/Log.h"
#include "game/homeui/HomeUIParts.h"
#include "game/save/Account.h"

namespace cq {

void UISpeedup::ReadFields(eng::FieldReader& reader) {
    UIPanel::ReadFields(reader);
    reader.Ref("_coinSpeedup", _coinSpeedup);
    reader.Ref("_coinCnt", _coinCnt);
    reader.Ref("_videoSpeedup", _videoSpeedup);
}

void UISpeedup::Init(ElementPool* pool) {
    UIPanel::Init(pool);
    // Calling an empty std::function throws, so it is tested first; with no check installed the
    // video button is unusable. The answer is taken once per Init.
    homeui::SetUsable(_videoSpeedup, _videoReady && _videoReady());
}

bool UISpeedup::AcceptsMessage(std::string_view message) const {
    return message == "CoinSpeedup" || message == "VideoSpeedup" || UIPanel::AcceptsMessage(message);
}

void UISpeedup::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "CoinSpeedup") CoinSpeedup();
    else if (message == "VideoSpeedup") VideoSpeedup();
    else UIPanel::HandleMessage(message, argument);
}

void UISpeedup::SetSpeedupMode(int, int floor, int cell) {
    _building = floor;
    _cell = cell;
    DataManager* data = homeui::Data();
    const LayerInfo* layer = data ? data->GetData<LayerInfo>(floor) : nullptr;
    Show(layer ? layer->gridSpeedupCost : 0);
}

void UISpeedup::SetSpeedupMode(int, int floor) {
    _building = floor;
    // Replaces the cell left by an earlier room call, which would otherwise send the command to
    // that room.
    _cell = -1;
    DataManager* data = homeui::Data();
    const LayerInfo* layer = data ? data->GetData<LayerInfo>(floor) : nullptr;
    Show(layer ? layer->speedupCost : 0);
}

void UISpeedup::Show(int cost) {
    _cost = cost;
    homeui::SetText(_coinCnt, std::to_string(cost));
    const Account4* account = homeui::Account();
    // An exact match is enough: at a price of 50, 50 coins enable the button and 49 do not. This
    // is worked out only when a mode is set.
    homeui::SetUsable(_coinSpeedup, account && account->coin >= cost);
}

void UISpeedup::CoinSpeedup() {
    homeui::Issue(cmd::SpeedUp{_building, _cell, false});
    Close();
}

void UISpeedup::VideoSpeedup() {
    const int floor = _building;
    const int cell = _cell;
    if (GameManager* game = GameManager::Instance())
        // The answer comes after the dialog has gone, so it keeps the floor and room rather than the panel.
        game->PlayVideo([floor, cell](bool completed) {
            if (cell >= 0) Log::Info("calling video callback. building is {0}, cell is {1}", floor, cell);
            else Log::Info("calling video callback. building is {0}", floor);
            if (completed) homeui::Issue(cmd::SpeedUp{floor, cell, true});
        });
    Close();
}

}  // namespace cq
