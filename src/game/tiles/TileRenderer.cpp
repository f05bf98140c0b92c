/*
 * Keeps the clocks behind one room's changing picture: the door's swing, the model's state, queued
 * notices and loot popups. The Play and text calls set or queue a clock, Update advances them all
 * by the frame's time, and the getters turn them into values for drawing.
 */
#include "game/tiles/TileRenderer.h"

#include <algorithm>

#include "game/tiles/LootController.h"

namespace cq {

void TileRenderer::PlayFlipAnim() {
    _flipped = true;
    _door = 0;
}

float TileRenderer::DoorClosed() const {
    if (!_flipped) return 1;
    return 1 - std::min(1.0f, _door / kDoorSeconds);
}

void TileRenderer::PlayAnimation(const std::string& name) {
    // Without a model the request is dropped, not kept for a model that comes later.
    if (!_model || name.empty()) return;
    _modelState = name;
    _modelTime = 0;
}

float TileRenderer::ModelStateTime() const { return std::min(1.0f, _modelTime / kModelStateSeconds); }

void TileRenderer::SetExplored() {
    _explored = true;
    _button = false;
    PlayAnimation("close");
}

void TileRenderer::TextureText(eng::TexturePtr icon, std::string text, std::string extra) {
    float start = 0;
    // A negative age is a wait: three notices added at once start at 0, minus one spacing and
    // minus two.
    if (!_notices.empty()) start = std::min(0.0f, _notices.back().age - kNoticeSpacing);
    _notices.push_back({std::move(icon), std::move(text), std::move(extra), start});
}

bool TileRenderer::Update(float dt) {
    if (_flipped && _door < kDoorSeconds) _door += dt;
    if (_modelTime < kModelStateSeconds) _modelTime += dt;
    // Ages never rise from front to back, so expired notices can be taken from the front alone.
    for (Notice& n : _notices) n.age += dt;
    while (!_notices.empty() && _notices.front().age >= kNoticeSeconds) _notices.pop_front();
    bool popping = false;
    // Update stands left of the || so that every loot advances; the other way round, the first one
    // popping would stop the rest.
    for (const LootObject& l : _loots) popping = l.loot->Update(dt) || popping;
    // A popup's final step counts through popping, as Animating no longer sees it.
    return Animating() || popping;
}

bool TileRenderer::Animating() const {
    if (_flipped && _door < kDoorSeconds) return true;
    if (_modelTime < kModelStateSeconds) return true;
    if (!_notices.empty()) return true;
    return std::any_of(_loots.begin(), _loots.end(), [](const LootObject& l) { return l.loot->Popping(); });
}

}  // namespace cq
