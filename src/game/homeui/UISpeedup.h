// The speed-up dialog ("dialog_speedup") of a floor under construction or a room being cleared: finish
// it at once for coins (usable when the coins reach the price), or watch a video for 300 seconds off
// (usable when an advertisement can be shown now). The dialog closes as soon as either is chosen; the
// video's reward arrives later, and only a video watched to the end speeds anything up.
//
// Authored fields: those of UIPanel, "_coinSpeedup", "_videoSpeedup" {"ref"} (Button), "_coinCnt" {"ref"}
// (Text). Messages for buttons: "CoinSpeedup", "VideoSpeedup".
#pragma once

#include <functional>
#include <string_view>

#include "game/ui/UIPanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace cq {

class UISpeedup final : public UIPanel {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // A room of a floor, at the floor's room price; the cost handed in is not used.
    void SetSpeedupMode(int cost, int floor, int cell);
    // A whole floor, at its construction price.
    void SetSpeedupMode(int cost, int floor);
    void CoinSpeedup();
    void VideoSpeedup();

    int Building() const { return _building; }
    int CellIndex() const { return _cell; }
    int Cost() const { return _cost; }

    // Whether a rewarded video can be shown for the speed-up now; the services install the answer.
    static void SetVideoCheck(std::function<bool()> check) { _videoReady = std::move(check); }

private:
    void Show(int cost);

    eng::Button* _coinSpeedup = nullptr;
    eng::Text* _coinCnt = nullptr;
    eng::Button* _videoSpeedup = nullptr;
    int _building = 0;
    int _cell = -1;
    int _cost = 0;
    static inline std::function<bool()> _videoReady;
};

}  // namespace cq
