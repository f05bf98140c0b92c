// Points on the interface in the UI root's reference pixels (from its top-left corner), the space in which
// floor positions reach the interface (UIManager::WorldPosToUI), so an effect can fly between a room and a
// widget whatever lies between them in the tree.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/GameObject.h"

namespace cq {

// The centre of the object's rectangle.
eng::Vec2 UiPointOf(const eng::GameObject* object);
// Moves the object (through its localPosition) so that the centre of its rectangle lies at `point`.
void PlaceAtUiPoint(eng::GameObject* object, eng::Vec2 point);

}  // namespace cq
