// A bot that keeps the home between runs through the command seam, as a thrifty player would: shards go
// into artifacts, the newest hero unlocked is chosen, completed artifacts go into empty finished rooms,
// the next room or floor is bought as soon as it may be, one video a visit hurries what is being built,
// and spare coins upgrade recipes.
#pragma once

#include <optional>

#include "game/command/Command.h"

namespace cq {

class CommandSeam;

class HomeBot final {
public:
    explicit HomeBot(const CommandSeam& seam) : _seam(seam) {}

    // The next thing to do at home; none when nothing is left to do this visit.
    std::optional<cmd::Command> Next();
    // The index of a task on the board that can be taken now, or none.
    std::optional<cmd::Command> Task() const;

private:
    bool Accepted(const cmd::Command& command) const;
    std::optional<cmd::Command> Hero() const;
    std::optional<cmd::Command> Placement() const;
    std::optional<cmd::Command> Video() const;

    const CommandSeam& _seam;
    bool _videoWatched = false;
};

}  // namespace cq
