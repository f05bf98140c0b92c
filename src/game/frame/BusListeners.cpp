/*
 * Remembers each event and handler it registers so that Clear can unregister the same pairs.
 */
#include "game/frame/BusListeners.h"

#include "game/frame/GameEventDispatcher.h"

namespace cq {

void BusListeners::Add(std::string_view event, const EventHandler& handler, int priority) {
    EventDispatcher* bus = GameEventDispatcher::Instance();
    // Nothing is recorded either, so Empty stays true and a later set-up can try again.
    if (!bus) return;
    bus->Register(event, handler, priority);
    _handlers.emplace_back(std::string(event), handler);
}

void BusListeners::Clear() {
    if (EventDispatcher* bus = GameEventDispatcher::Instance())
        for (const auto& [event, handler] : _handlers) bus->Unregister(event, handler);
    _handlers.clear();
}

}  // namespace cq
