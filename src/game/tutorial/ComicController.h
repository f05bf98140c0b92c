// The intro comic of the tutorial's first step: its pages come one after another, each fading in and
// standing a while; a tap turns to the next page at once, the skip button ends the comic. Its end moves
// the tutorial on (with the save flag of the step in play). The page frame is scaled between a 4:3 and
// a 16:9 screen so the drawings fill tablets and tall phones alike.
//
// Authored fields: "size_4_3", "size_16_9" (the frame's size, in percent, on those screens; the long side
// over the short one is the screen's aspect), "cam" {"ref"} (the frame), "pages" [{"ref"}],
// "pageSeconds". Messages for buttons: "Next", "AnimationCompleted".
#pragma once

#include <string_view>
#include <vector>

#include "game/frame/BehaviourEx.h"

namespace eng {
class GameObject;
}

namespace cq {

class ComicController final : public BehaviourEx {
public:
    static constexpr float kFadeSeconds = 0.25f;

    void ReadFields(eng::FieldReader& reader) override;
    void Init(ElementPool* pool) override;
    void LocalUpdate(float deltaTime) override;
    bool AcceptsMessage(std::string_view message) const override;
    void HandleMessage(std::string_view message, std::string_view argument) override;

    // The next page, or the end after the last.
    void Next();
    // The comic is over: the tutorial moves on, once.
    void AnimationCompleted();

    // The frame's size for a screen of that aspect (long side over short), in percent.
    float CamSize(float aspect) const;
    int Page() const { return _page; }
    bool Completed() const { return _completed; }

    int size_4_3 = 100;
    int size_16_9 = 100;
    eng::GameObject* cam = nullptr;
    std::vector<eng::GameObject*> pages;
    float pageSeconds = 3.5f;

private:
    void ShowPage(int page);

    int _page = -1;
    float _timer = 0;
    bool _completed = false;
};

}  // namespace cq
