// One parsed rule of a content table: the name of an action, condition or skill, and its argument record.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/frame/EventArgs.h"

namespace cq {

struct EventInfo {
    std::string name;
    EventArgsPtr args;

    EventInfo() = default;
    EventInfo(std::string n, EventArgsPtr a) : name(std::move(n)), args(std::move(a)) {}
};

using EventInfoPtr = std::shared_ptr<const EventInfo>;

}  // namespace cq
