// One loot model: an item's icon lying on a room's floor, popping up when the item arrives (again).
// Made from the loot template of the "loot" archive; the floor view draws it in its room.
#pragma once

#include "engine/render/Texture.h"
#include "game/frame/BehaviourEx.h"

namespace cq {

class LootController final : public BehaviourEx {
public:
    static constexpr float kPopupSeconds = 0.35f;

    void ReadFields(eng::FieldReader& reader) override;

    void SetTexture(eng::TexturePtr texture) { _texture = std::move(texture); }
    const eng::TexturePtr& Texture() const { return _texture; }
    // Plays "popup" from its start.
    void PlayAnimation() { _popup = 0; }

    // Advances the popup; true while it plays.
    bool Update(float dt);
    bool Popping() const { return _popup < kPopupSeconds; }
    // The model's size now, 1 at rest: it springs up past its size and settles.
    float Scale() const;
    // Its size against the room's side (authored).
    float Size() const { return _size; }

private:
    eng::TexturePtr _texture;
    float _popup = kPopupSeconds;
    float _size = 0.26f;
};

}  // namespace cq
