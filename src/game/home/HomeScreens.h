// What the home's controls ask of the screens above them: the panels they open (the shop when coins are
// short, the artifact picker of a room, the speed-up dialog, the entrance). The interface layer installs
// its answer; without one a request is only logged, so the home plays on with no panels at all.
#pragma once

#include <memory>
#include <string>

namespace cq {

class HomeScreens {
public:
    virtual ~HomeScreens() = default;
    // Any panel by name ("dialog_to_shop", "selectLevel", "Heroes", ...).
    virtual void OpenDisplayUI(const std::string& uiName) = 0;
    // "select_artifact" for a room: the artifact standing there (if any) offered for taking off, and
    // every completed artifact placed nowhere offered for placing.
    virtual void OpenArtifactList(int floor, int cell) = 0;
    // "dialog_speedup" for a room (cell >= 0) or a whole floor (cell -1), at that coin price.
    virtual void OpenSpeedupDialog(int cost, int floor, int cell) = 0;

    // The screens in place, or none.
    static HomeScreens* Current() { return _current.get(); }
    // The speed-up dialog for a floor's or a room's timer at the layer row's price; nothing when the
    // floor has no row or no screen is up.
    static void RequestSpeedup(int floor, int cell);
    static void Install(std::unique_ptr<HomeScreens> screens) { _current = std::move(screens); }

private:
    static inline std::unique_ptr<HomeScreens> _current;
};

}  // namespace cq
