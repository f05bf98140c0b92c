/*
 * Converts between an object's place on screen and the UI root's reference pixels. Both public
 * functions go through screen pixels: UiPointOf converts a centre out of them, while
 * PlaceAtUiPoint converts its target into them and shifts the object by the difference. When the
 * root or its RectTransform is not found, a plain division or multiplication by UiScale takes the
 * place of the root's own mapping.
 */
#include "game/widgets/UiPoint.h"

#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace cq {

namespace {

const eng::RectTransform* RootRect() {
    UIManager* ui = UIManager::Instance();
    eng::GameObject* root = ui && ui->UIRoot() ? ui->UIRoot() : eng::GameObject::Find("UIRoot");
    return root ? root->GetComponent<eng::RectTransform>() : nullptr;
}

eng::Vec2 CentreOnScreen(const eng::GameObject* object, eng::Vec2 screen) {
    const eng::Rect r = eng::RectTransform::RectOf(object, screen);
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Screen pixels per reference pixel of the space the object's localPosition moves in (its parent's).
float ParentScale(const eng::GameObject* object, eng::Vec2 screen) {
    // Starts at the parent and takes the nearest RectTransform above the object, passing over
    // ancestors that have none.
    for (const eng::GameObject* p = object->Parent(); p; p = p->Parent())
        if (auto* rect = p->GetComponent<eng::RectTransform>()) return rect->PixelScale(screen);
    return eng::UiScale(screen);
}

}  // namespace

eng::Vec2 UiPointOf(const eng::GameObject* object) {
    if (!object) return {};
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    const eng::Vec2 centre = CentreOnScreen(object, screen);
    const eng::RectTransform* root = RootRect();
    if (!root) {
        const float s = eng::UiScale(screen);
        return {centre.x / s, centre.y / s};
    }
    return root->FromScreen(centre, screen);
}

void PlaceAtUiPoint(eng::GameObject* object, eng::Vec2 point) {
    if (!object) return;
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    const eng::RectTransform* root = RootRect();
    const float s = eng::UiScale(screen);
    const eng::Vec2 target = root ? root->ToScreen(point, screen) : eng::Vec2{point.x * s, point.y * s};
    const eng::Vec2 now = CentreOnScreen(object, screen);
    const float scale = ParentScale(object, screen);
    if (scale <= 0) return;
    // The gap is in screen pixels, so it is divided by the parent's scale: 30 pixels at a scale of
    // 1.5 move localPosition by 20.
    object->localPosition = object->localPosition + eng::Vec2{(target.x - now.x) / scale, (target.y - now.y) / scale};
}

}  // namespace cq
