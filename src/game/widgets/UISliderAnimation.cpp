/*
 * Steps a shown number towards a target and writes it to the bar and the text together. SetValue
 * moves only the target; LocalUpdate closes the gap by one unit at a time, at most one per update.
 */
#include "game/widgets/UISliderAnimation.h"

#include <string>

#include "engine/scene/FieldReader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace cq {

void UISliderAnimation::ReadFields(eng::FieldReader& reader) {
    reader.Ref("slider", slider);
    reader.Ref("text", text);
    reader.Field("updateTime", updateTime);
}

void UISliderAnimation::SetMax(int max) {
    if (!slider) return;
    slider->maxValue = static_cast<float>(max);
    slider->SetValue(static_cast<float>(cur), false);
}

void UISliderAnimation::Reset(int val) {
    value = cur = val;
    timer = 0;
    Show();
}

void UISliderAnimation::SetValue(int val) {
    value = val;
    // A full timer makes the first step fall on the next update instead of after a whole
    // updateTime.
    timer = updateTime;
}

void UISliderAnimation::LocalUpdate(float deltaTime) {
    if (cur == value) return;
    timer += deltaTime;
    if (timer < updateTime) return;
    cur += value > cur ? 1 : -1;
    timer = 0;
    Show();
}

void UISliderAnimation::Show() {
    if (slider) slider->SetValue(static_cast<float>(cur), false);
    if (text) text->text = std::to_string(cur);
}

}  // namespace cq
