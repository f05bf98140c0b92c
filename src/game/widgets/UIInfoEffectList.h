// A queue of floating notices (a picture or an icon, a text, an extra line): each notice comes from the
// pool named by `effectPrefabName`, and notices raised in one frame leave one after another so that they
// do not overlap.
//
// UIInfoEffectList authored fields: "delay", "timeCollisionDelay" (seconds), "animParent" {"ref"} (where
// the notices play), "effectPrefabName" (the pool's lookup name).
// UIInfoEffect authored fields: "_animator" {"ref"} (state "start"; the notice goes back to its pool when
// a state ends), "_text", "_extra" {"ref"} (Texts), "_image" {"ref"} (Image, for a sprite by name),
// "_rawImage" {"ref"} (RawImage, for a picture). Each is optional.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/frame/BehaviourEx.h"

namespace eng {
class Animator;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace eng

namespace cq {

class UIInfoEffect final : public BehaviourEx {
public:
    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;

    // Shows what is given (a null picture, an empty name or text hides its part) and plays "start".
    void Play(eng::TexturePtr texture, const std::string& sprite, const std::string& text, const std::string& extra);

private:
    eng::Animator* _animator = nullptr;
    eng::Text* _text = nullptr;
    eng::Text* _extra = nullptr;
    eng::Image* _image = nullptr;
    eng::RawImage* _rawImage = nullptr;
    int _endListener = 0;
};

class UIInfoEffectList final : public BehaviourEx {
public:
    struct Anim {
        float delay = 0;
        std::string sprite;
        eng::TexturePtr texture;
        std::string text;
        std::string extra;
    };

    float delay = 0;
    float timeCollisionDelay = 0.3f;
    eng::GameObject* animParent = nullptr;
    std::string effectPrefabName;

    void ReadFields(eng::FieldReader& reader) override;
    void LocalUpdate(float deltaTime) override;

    void Play(eng::TexturePtr texture, const std::string& sprite, const std::string& text, const std::string& extra);

    const std::vector<Anim>& Pending() const { return _effectArray; }

private:
    std::vector<Anim> _effectArray;
};

}  // namespace cq
