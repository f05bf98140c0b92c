/*
 * Runs a row of pages on one timer: Init scales the frame and shows page 0, LocalUpdate fades the
 * page in and calls Next when its time is up, and a "Next" message takes the same path early.
 * ShowPage restarts the timer, so a page gets its full time however it was reached. Once
 * _completed is set, later updates and messages do nothing.
 */
#include "game/tutorial/ComicController.h"

#include <algorithm>

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPreferences.h"
#include "game/tutorial/TutorialSteps.h"
#include "game/ui/PanelFields.h"

namespace cq {

void ComicController::ReadFields(eng::FieldReader& reader) {
    reader.Field("size_4_3", size_4_3);
    reader.Field("size_16_9", size_16_9);
    reader.RefObject("cam", cam);
    ReadObjectRefs(reader, "pages", pages);
    reader.Field("pageSeconds", pageSeconds);
}

void ComicController::Init(ElementPool* pool) {
    BehaviourEx::Init(pool);
    const eng::Vec2 screen = eng::RectTransform::ScreenSize();
    const float longSide = std::max(screen.x, screen.y), shortSide = std::min(screen.x, screen.y);
    // The test on the short side keeps a screen of zero size from dividing by zero; the frame then
    // keeps its authored scale.
    if (cam && shortSide > 0) {
        const float scale = CamSize(longSide / shortSide) / 100.0f;
        cam->localScale = {scale, scale};
    }
    ShowPage(0);
}

// Linear between the two sizes and held at the ends: with sizes 100 and 120, an aspect of 1.556 is
// halfway (t = 0.5) and gives 110, while 2.17 is clamped to 120.
float ComicController::CamSize(float aspect) const {
    const float t = std::clamp((aspect - 4.0f / 3.0f) / (16.0f / 9.0f - 4.0f / 3.0f), 0.0f, 1.0f);
    return static_cast<float>(size_4_3) + (static_cast<float>(size_16_9 - size_4_3)) * t;
}

void ComicController::LocalUpdate(float deltaTime) {
    if (_completed || _page < 0 || _page >= static_cast<int>(pages.size())) return;
    _timer += deltaTime;
    const float fade = eng::UiPreferences::ReduceMotion() ? 0.1f : kFadeSeconds;
    if (auto* group = pages[_page] ? pages[_page]->GetComponent<eng::CanvasGroup>() : nullptr)
        group->alpha = std::min(1.0f, _timer / fade);
    if (_timer >= pageSeconds) Next();
}

bool ComicController::AcceptsMessage(std::string_view message) const {
    return message == "Next" || message == "AnimationCompleted";
}

void ComicController::HandleMessage(std::string_view message, std::string_view) {
    if (message == "Next") Next();
    else if (message == "AnimationCompleted") AnimationCompleted();
}

void ComicController::Next() {
    if (_completed) return;
    if (_page + 1 < static_cast<int>(pages.size())) ShowPage(_page + 1);
    else AnimationCompleted();
}

void ComicController::AnimationCompleted() {
    if (_completed) return;
    // Set before the step is completed, so that a call coming back here from that completion
    // cannot complete the following step too.
    _completed = true;
    tutorial::CompleteCurrent();
}

void ComicController::ShowPage(int page) {
    _page = page;
    _timer = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        if (!pages[i]) continue;
        pages[i]->SetActive(i == page);
        if (auto* group = pages[i]->GetComponent<eng::CanvasGroup>()) group->alpha = i == page ? 0.0f : 1.0f;
    }
}

}  // namespace cq
