/*
 * Queues notices and plays each one on a pooled object when its delay runs out. The list's Play
 * only stores the request; LocalUpdate counts every delay down, takes an effect from the pool,
 * places it and calls the effect's own Play. The effect then goes back by itself when its animator
 * reports the end of a state.
 */
#include "game/widgets/UIInfoEffectList.h"

#include "engine/scene/FieldReader.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/assets/PoolManager.h"

namespace cq {

namespace {

void ShowText(eng::Text* widget, const std::string& value) {
    if (!widget) return;
    widget->text = value;
    widget->Object()->SetActive(!value.empty());
}

}  // namespace

void UIInfoEffect::ReadFields(eng::FieldReader& reader) {
    reader.Ref("_animator", _animator);
    reader.Ref("_text", _text);
    reader.Ref("_extra", _extra);
    reader.Ref("_image", _image);
    reader.Ref("_rawImage", _rawImage);
}

void UIInfoEffect::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    // Init may run again on a reused object; a second listener would recycle the notice twice.
    if (_animator && !_endListener)
        _endListener = _animator->AddStateEndListener([this](const std::string&) { RecycleOrDestroy(); });
}

void UIInfoEffect::Play(eng::TexturePtr texture, const std::string& sprite, const std::string& text, const std::string& extra) {
    if (_image) {
        _image->SetSprite(sprite);
        // Checked after SetSprite, so a name that yields no picture hides the image as an empty
        // name does.
        _image->Object()->SetActive(!sprite.empty() && _image->sprite);
    }
    if (_rawImage) {
        _rawImage->texture = std::move(texture);
        _rawImage->Object()->SetActive(_rawImage->texture != nullptr);
    }
    ShowText(_text, text);
    ShowText(_extra, extra);
    if (_animator) _animator->Play("start");
}

void UIInfoEffectList::ReadFields(eng::FieldReader& reader) {
    reader.Field("delay", delay);
    reader.Field("timeCollisionDelay", timeCollisionDelay);
    reader.RefObject("animParent", animParent);
    reader.Field("effectPrefabName", effectPrefabName);
}

void UIInfoEffectList::Play(eng::TexturePtr texture, const std::string& sprite, const std::string& text,
                            const std::string& extra) {
    // Each notice still waiting adds one gap: with `delay` 0 and a gap of 0.3, three notices
    // raised together wait 0, 0.3 and 0.6 seconds.
    _effectArray.push_back({delay + timeCollisionDelay * static_cast<float>(_effectArray.size()), sprite,
                            std::move(texture), text, extra});
}

void UIInfoEffectList::LocalUpdate(float deltaTime) {
    for (std::size_t i = 0; i < _effectArray.size();) {
        Anim& a = _effectArray[i];
        a.delay -= deltaTime;
        if (a.delay > 0) {
            ++i;
            continue;
        }
        // Moved out before the erase, which invalidates `a`. The index stays, as the next notice
        // slides into this place.
        Anim due = std::move(a);
        _effectArray.erase(_effectArray.begin() + static_cast<std::ptrdiff_t>(i));
        PoolManager* pools = PoolManager::Instance();
        auto* effect = pools ? pools->GetBehaviour<UIInfoEffect>(effectPrefabName) : nullptr;
        // The entry is already erased, so a notice without a pooled effect is dropped, not
        // retried.
        if (!effect) continue;
        eng::GameObject* o = effect->Object();
        o->SetParent(animParent ? animParent : Object());
        // A pooled object may still carry the transform of its last use, so it is reset under the
        // new parent.
        o->localPosition = {};
        o->localRotation = 0;
        o->localScale = {1, 1};
        effect->Play(std::move(due.texture), due.sprite, due.text, due.extra);
    }
}

}  // namespace cq
