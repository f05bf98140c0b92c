// The bus handlers one component holds while it is set up: added together, removed together (also when
// the component goes away), so a component that wakes twice never registers twice.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/frame/EventHandler.h"

namespace cq {

class BusListeners final {
public:
    BusListeners() = default;
    BusListeners(const BusListeners&) = delete;
    BusListeners& operator=(const BusListeners&) = delete;
    ~BusListeners() { Clear(); }

    bool Empty() const { return _handlers.empty(); }
    // Registers `handler` for `event` on the bus now up; nothing without a bus.
    void Add(std::string_view event, const EventHandler& handler, int priority);
    void Clear();

private:
    std::vector<std::pair<std::string, EventHandler>> _handlers;
};

}  // namespace cq
