/*
 * Samples the frame rate and memory on every update but rewrites the text only when its timer
 * fires. ReadFields has to come before Init, which builds both the checker and the timer from the
 * authored intervals.
 */
#include "game/systemui/UIDebug.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/DevFeatures.h"
#include "game/ui/UIManager.h"

namespace cq {

void UIDebug::ReadFields(eng::FieldReader& reader) {
    reader.Field("fpsUpdateTime", fpsUpdateTime);
    reader.Field("memUpdateTime", memUpdateTime);
    reader.Ref("info", info);
}

void UIDebug::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    _fpsMemChecker = FPSMemChecker(fpsUpdateTime, memUpdateTime);
    // The shorter interval drives the text, so with 1 and 5 seconds it is rewritten every second.
    _refreshTimer.Reset(std::min(fpsUpdateTime, memUpdateTime), [this] { Refresh(); });
    Object()->SetActive(DevFeatures());
}

void UIDebug::LocalUpdate(float deltaTime) {
    BehaviourEx::LocalUpdate(deltaTime);
    // Unscaled time keeps a slowed or paused game from distorting the measured frame rate.
    _fpsMemChecker.Update(eng::Time::UnscaledDeltaTime());
    _refreshTimer.Update(deltaTime);
    // Starting the stopped timer again is what makes it repeat.
    if (_refreshTimer.IsStop()) _refreshTimer.Reset();
}

void UIDebug::Refresh() {
    if (info) info->text = eng::Format(kFormat, _fpsMemChecker.FPS(), _fpsMemChecker.MEM());
}

bool UIDebug::AcceptsMessage(std::string_view message) const {
    return message == "OpenUI" || BehaviourEx::AcceptsMessage(message);
}

void UIDebug::HandleMessage(std::string_view message, std::string_view argument) {
    if (message == "OpenUI") OpenUI(std::string(argument));
    else BehaviourEx::HandleMessage(message, argument);
}

void UIDebug::OpenUI(const std::string& name) {
    if (UIManager* ui = UIManager::Instance()) ui->DisplayUI(name);
}

}  // namespace cq
