// Small pieces the dungeon screen and its panels share: the run's managers, where a room is on the interface, the suit's own
// look of an equipment slot, whether a panel they opened is still on screen, the run's result panel, and
// a bench card's recipe list.
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "game/frame/SharedEnums.h"

namespace eng {
class GameObject;
class RectTransform;
}

namespace cq {

class LevelManager;
class MapManager;

// The run controller and the map of the game manager, or none.
LevelManager* RunLevel();
MapManager* RunMap();
// The "Suit" child (Image) of an equipment slot's anchor showing the suit icon `name`; none when the
// anchor has no such child or the archives no such icon.
eng::GameObject* ShowSuitVisual(eng::GameObject* anchor, const std::string& name);
// The centre of room (x, y) in the reference pixels of `root` (the interface root): from the floor on
// screen, else through the level view's placement; false without either.
bool RoomOnInterface(int x, int y, const eng::RectTransform& root, eng::Vec2& point);
// Whether the UI manager still holds `panel`, shown or hidden under a covering panel.
bool StillShown(const eng::GameObject* panel);
// Shows "taskresult" in a task run, "dead" otherwise; the panel shown, or none.
eng::GameObject* ShowRunResult();
// Shows a bench card's sheet and opens its list on every recipe of `skill`.
void OpenCraftList(eng::GameObject* list, PlayerSkill skill);

}  // namespace cq
