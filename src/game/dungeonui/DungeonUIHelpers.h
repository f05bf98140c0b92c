// Small pieces the dungeon screen and its panels share: what a pack slot shows, the suit's own look of
// an equipment slot, whether a panel they opened is still on screen, the run's result panel, and a
// bench card's recipe list.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "game/frame/SharedEnums.h"

namespace eng {
class GameObject;
}

namespace cq {

// A slot object's "Icon" (Image) shows `icon`, its "Count" (Text) "x" + count from 2 up; an empty slot
// (no icon, or count 0) shows neither.
void ShowItemInSlot(eng::GameObject* slot, eng::TexturePtr icon, int count);
// The "Suit" child (Image) of an equipment slot's anchor showing the suit icon `name`; none when the
// anchor has no such child or the archives no such icon.
eng::GameObject* ShowSuitVisual(eng::GameObject* anchor, const std::string& name);
// Whether the UI manager still holds `panel`, shown or hidden under a covering panel.
bool StillShown(const eng::GameObject* panel);
// Shows "taskresult" in a task run, "dead" otherwise; the panel shown, or none.
eng::GameObject* ShowRunResult();
// Shows a bench card's list of recipes of `skill`.
void OpenCraftList(eng::GameObject* list, PlayerSkill skill);

}  // namespace cq
