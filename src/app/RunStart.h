// A run started straight from the title, without the home: for reviewing the dungeon screens and for
// people trying the game until the home offers the way down. It waits for the title to show, goes home
// as the title's button does, and once the screen's command seam takes a start, issues it there as the
// home's button would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cq {
class DataManager;
}

namespace cqapp {

// The overall floor index of world `world`'s first floor, on the road down from the start world (which
// sets the monsters' strength there); a world off that road, such as a task world, begins at 0.
int WorldFirstFloor(cq::DataManager& data, int world);

struct RunRequest {
    std::string world;                 // world key; empty: the first world of the table
    int floor = 0;                     // floor of that world to start on (0: its first)
    std::optional<std::uint32_t> seed; // the run's seed; none: drawn from the game's seed
    bool homeOnly = false;             // only into the home, as the title's button goes (for review)
};

class RunStart final {
public:
    enum class State { Waiting, Started, Failed };

    explicit RunStart(RunRequest request) : _request(std::move(request)) {}

    // Called after every frame until it answers Started or Failed; `error` names the option at fault.
    State Poll(std::string& error);

private:
    RunRequest _request;
    State _state = State::Waiting;
    bool _homeEntered = false;
};

}  // namespace cqapp
