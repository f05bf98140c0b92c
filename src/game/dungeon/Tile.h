// The logical state of one open cell of a floor: the card lying on it and how far the hero has got with
// it (face down, face up, entered). A tile only moves forward, except that an entered tile whose card
// asked to stay can be put back to face up.
#pragma once

#include "engine/core/Vec2.h"
#include "game/frame/Model.h"

namespace cq {

class Tile final : public Model {
public:
    void Init() override;

    // True only when the tile was face down.
    bool Flip();
    // True only when the tile is face up and not yet entered.
    bool Explore();
    // Back to face up; a face-down tile stays as it is.
    void SetUnexplored();
    void SetPos(eng::Vec2 v) { _pos = v; }

    int Content() const { return _content; }
    void SetContent(int content) { _content = content; }
    bool Flipped() const { return _flipped; }
    bool Explored() const { return _explored; }
    eng::Vec2 Pos() const { return _pos; }

private:
    eng::Vec2 _pos;
    int _content = -1;
    bool _flipped = false;
    bool _explored = false;
};

}  // namespace cq
