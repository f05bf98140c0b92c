// The one global event bus of the game, reached through Instance(). It lives in the first scene for the
// whole run. Instance() is null before it is created and after it is destroyed (a restart tears every
// object down), so code that may run then, such as a Release during teardown, checks it.
#pragma once

#include "game/frame/EventDispatcher.h"
#include "game/frame/SceneSingleton.h"

namespace cq {

class GameEventDispatcher final : public SceneSingleton<GameEventDispatcher, EventDispatcher> {};

}  // namespace cq
