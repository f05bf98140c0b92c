/*
 * Answers opacity and input questions for an object by walking from it up through its ancestors,
 * and applies a group's own alpha around the drawing of its subtree.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// Stops at the first enabled group that fails the test; disabled groups are skipped. A null
// object, or one with no groups above it, passes.
template <typename F>
bool AllGroups(const GameObject* object, F test) {
    for (const GameObject* o = object; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && !test(*g)) return false;
    return true;
}

}  // namespace

void CanvasGroup::ReadFields(FieldReader& reader) {
    reader.Field("alpha", alpha);
    if (alpha < 0 || alpha > 1) reader.Fail("alpha", "expected a number from 0 to 1");
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    reader.Field("blocksRaycasts", blocksRaycasts);
    reader.Field("interactable", interactable);
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float a = 1;
    AllGroups(object, [&a](const CanvasGroup& g) {
        // Returning true for each group keeps the walk going to the root: two nested groups at 0.5
        // give 0.25.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::Interactable(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::BeginDrawTree(Canvas& canvas) { canvas.PushAlpha(alpha); }

void CanvasGroup::EndDrawTree(Canvas& canvas) { canvas.PopAlpha(); }

}  // namespace eng
